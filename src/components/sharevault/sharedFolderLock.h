// A hold on a shared file: its lock file (path + ".lock"), created
// exclusively with its holder in it, and removed when the hold ends. The
// lock file is made, read and removed inside its folder held open (a share's
// folder that another user may swap for a link meanwhile). Its holder is
// named by host name and pid, as earlier versions read it, and by what tells
// the process from any other: its start time, the boot, the computer and the
// pid namespace. A lock file whose holder is gone (a process of this boot
// that ended, even when its pid is now another process's; any process of an
// earlier boot of this computer; an empty file of a program stopped between
// making and writing it) is stale and taken over. A holder of another
// computer, or one named by host and pid alone, is never judged: a host name
// may be another computer's too. A lock file of another user is never taken
// over nor read: it refuses the file until its owner removes it. Only the
// user's own lock file is read, and at most 1 KiB of it; a larger one is
// held.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "components/sharevault/sharedFileMgr.h"
#include "platform/heldFolder.h"

class CsharedFolderLock : public CsharedFileMgr::OpenLocker {
  public:
    enum class State { kFree, kHeld, kForeign };

    using Age = std::chrono::system_clock::duration;

    // Null when the file is held (*state kHeld), another user's lock file
    // is there (kForeign), or the lock cannot be made (kFree). A lock of a
    // kind its holders keep only a moment gives heldAtMost: a lock file of
    // the user's own that is older is stale, whoever its holder (one of
    // another computer that stopped cannot be judged otherwise).
    static std::unique_ptr<CsharedFolderLock> Take(const std::string& file, State* state = nullptr,
                                                   Age heldAtMost = Age::max());
    // The state of the file's lock; a stale lock file is removed. owner, when
    // given, is set to the user who owns a foreign lock file.
    static State Inspect(const std::string& file, std::string* owner = nullptr,
                         Age heldAtMost = Age::max());
    static bool IsHeld(const std::string& file) { return Inspect(file) != State::kFree; }
    // The same for the lock file of that name in a folder already held (the
    // folder the work on the file goes through).
    static std::unique_ptr<CsharedFolderLock> TakeIn(const plat::HeldFolder& folder,
                                                     const std::string& name,
                                                     State* state = nullptr,
                                                     Age heldAtMost = Age::max());
    static State InspectIn(const plat::HeldFolder& folder, const std::string& name,
                           std::string* owner = nullptr, Age heldAtMost = Age::max());
    ~CsharedFolderLock() override;

  private:
    CsharedFolderLock(plat::HeldFolder folder, std::string name)
        : folder_(std::move(folder)), name_(std::move(name)) {}
    plat::HeldFolder folder_;
    std::string name_;
};
