// A hold on a shared file: its lock file (path + ".lock"), created
// exclusively and removed when the hold ends.
#pragma once

#include <memory>
#include <string>

#include "components/sharevault/sharedFileMgr.h"

class CsharedFolderLock : public CsharedFileMgr::OpenLocker {
  public:
    // Null when another client holds the file or the lock cannot be made.
    static std::unique_ptr<CsharedFolderLock> Take(const std::string& file);
    static bool IsHeld(const std::string& file);
    ~CsharedFolderLock() override;

  private:
    explicit CsharedFolderLock(std::string lockFile) : lockFile_(std::move(lockFile)) {}
    std::string lockFile_;
};
