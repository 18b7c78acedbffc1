// One shared file of the folder service: its network file, its download copy
// and its record, worked on as CsharedFileElement describes. UpSync writes
// the network file through a temporary file renamed over it and keeps the
// previous file beside the copy (removed with the element), which
// RescueUpSync puts back. The hold on the network file is taken in its
// folder held and judged once, and the upload and rescue after it go
// through that folder: a folder exchanged for another meanwhile is neither
// the one locked nor the one written.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "components/sharevault/sharedFolderLock.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/fileSystem.h"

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
    // The copy's status as the upload after it reads the copy: opened in its
    // folder held, never through a link; a copy that is the network file
    // itself in that file's folder as the last hold took it (else held and
    // judged now). False when the copy cannot be read so.
    bool CopyStatus(plat::FileStatus* status);
    // Keeps in the record's slot 1 the copy's time as CopyStatus takes it.
    void KeepCopyTime(DsharedFileInfo* record);
    // The record the manager keeps for this element, or null.
    DsharedFileInfo* Record();
    // The network file's folder for an upload or its rescue: the one the
    // last hold took, else fresh held and judged now. 0 or the status of
    // CsharedFolderMgr::HoldNetFolder.
    int NetFolderForWork(CsharedPathGuard::NetFolder* fresh,
                         const CsharedPathGuard::NetFolder** net);

    CsharedFolderMgr& mgr_;
    DsharedFileInfo info_;
    std::unique_ptr<CsharedFolderLock> hold_;
    // The folder the last hold was taken in, kept past its release for the
    // upload and the rescue that follow it.
    CsharedPathGuard::NetFolder held_;
    bool havePrevious_ = false;
    // The network file as the last upload wrote it and the copy as it read
    // it, for the times UpdateModTime keeps after it.
    struct Uploaded {
        plat::FileStatus net;
        plat::FileStatus copy;
    };
    std::optional<Uploaded> uploaded_;
};
