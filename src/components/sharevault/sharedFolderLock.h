// A hold on a shared file: its lock file (path + ".lock"), created
// exclusively and removed when the hold ends. The lock file is made and
// removed inside its folder held open (a share's folder that another user
// may swap for a link meanwhile).
#pragma once

#include <memory>
#include <string>

#include "components/sharevault/sharedFileMgr.h"
#include "platform/heldFolder.h"

class CsharedFolderLock : public CsharedFileMgr::OpenLocker {
  public:
    // Null when another client holds the file or the lock cannot be made.
    static std::unique_ptr<CsharedFolderLock> Take(const std::string& file);
    static bool IsHeld(const std::string& file);
    ~CsharedFolderLock() override;

  private:
    CsharedFolderLock(plat::HeldFolder folder, std::string name)
        : folder_(std::move(folder)), name_(std::move(name)) {}
    plat::HeldFolder folder_;
    std::string name_;
};
