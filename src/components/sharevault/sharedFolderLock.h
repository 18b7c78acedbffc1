// A hold on a shared file: its lock file (path + ".lock"), created
// exclusively with its holder's computer and process in it, and removed when
// the hold ends. The lock file is made, read and removed inside its folder
// held open (a share's folder that another user may swap for a link
// meanwhile). A lock file whose holder is gone (a process of this computer
// that ended, or an empty one of a program stopped between making and
// writing it) is stale and taken over; a lock file of another user is
// never taken over: it refuses the file until its owner removes it.
#pragma once

#include <memory>
#include <string>

#include "components/sharevault/sharedFileMgr.h"
#include "platform/heldFolder.h"

class CsharedFolderLock : public CsharedFileMgr::OpenLocker {
  public:
    enum class State { kFree, kHeld, kForeign };

    // Null when the file is held (*state kHeld), another user's lock file
    // is there (kForeign), or the lock cannot be made (kFree).
    static std::unique_ptr<CsharedFolderLock> Take(const std::string& file, State* state = nullptr);
    // The state of the file's lock; a stale lock file is removed. owner, when
    // given, is set to the user who owns a foreign lock file.
    static State Inspect(const std::string& file, std::string* owner = nullptr);
    static bool IsHeld(const std::string& file) { return Inspect(file) != State::kFree; }
    ~CsharedFolderLock() override;

  private:
    CsharedFolderLock(plat::HeldFolder folder, std::string name)
        : folder_(std::move(folder)), name_(std::move(name)) {}
    plat::HeldFolder folder_;
    std::string name_;
};
