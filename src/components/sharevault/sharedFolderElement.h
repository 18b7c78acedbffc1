// One shared file of the folder service: its network file, its download copy
// and its record, worked on as CsharedFileElement describes. UpSync writes
// the network file through a temporary file renamed over it and keeps the
// previous file beside the copy (removed with the element), which
// RescueUpSync puts back.
#pragma once

#include <memory>
#include <string>

#include "components/sharevault/sharedFolderLock.h"
#include "components/sharevault/sharedFolderMgr.h"

class CsharedFolderElement : public CsharedFileElement {
  public:
    CsharedFolderElement(CsharedFolderMgr& mgr, DsharedFileInfo info);
    ~CsharedFolderElement() override;
    CsharedFolderElement(const CsharedFolderElement&) = delete;
    CsharedFolderElement& operator=(const CsharedFolderElement&) = delete;

    const DsharedFileInfo& Info() const override { return info_; }
    bool IsExistNetFile() override;
    int CheckWritePermission() override;
    std::string GetWritePermissionErrorMessage(int status) override;
    bool IsChangedModTimeWithDB() override;
    int DownSync(int flag) override;
    bool SharedExclusiveForNetFile(int hold, int* status) override;
    bool IsChangedModTimeForDLFile(int* status) override;
    int UpSync() override;
    int RescueUpSync(int status) override;
    bool UpdateModTime() override;
    bool RecordModTimeForDLFile() override;
    bool ClearModTime() override;
    bool RemoveFromDB() override;
    bool Rename(const std::string& title) override;

  private:
    std::string NetFile() const;
    std::string DownloadFile() const;
    std::string PreviousFile() const;
    // The record the manager keeps for this element, or null.
    DsharedFileInfo* Record();

    CsharedFolderMgr& mgr_;
    DsharedFileInfo info_;
    std::unique_ptr<CsharedFolderLock> hold_;
    bool havePrevious_ = false;
};
