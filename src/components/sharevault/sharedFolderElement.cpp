#include "components/sharevault/sharedFolderElement.h"

#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

CsharedFolderElement::CsharedFolderElement(CsharedFolderMgr& mgr, DsharedFileInfo info)
    : mgr_(mgr), info_(std::move(info)) {}

CsharedFolderElement::~CsharedFolderElement() {
    if (havePrevious_) {
        plat::RemoveFile(PreviousFile());
    }
}

std::string CsharedFolderElement::PreviousFile() const {
    return DownloadFile() + ".previous";
}

std::string CsharedFolderElement::NetFile() const {
    return CsharedFolderMgr::FileOf(info_.m_nType, info_.m_strNetPath);
}

std::string CsharedFolderElement::DownloadFile() const {
    return CsharedFolderMgr::FileOf(info_.m_nType, info_.m_strDownloadPath);
}

DsharedFileInfo* CsharedFolderElement::Record() {
    return mgr_.ElementInfoFromDownloadPath(info_.m_nType, info_.m_strDownloadPath);
}

bool CsharedFolderElement::IsExistNetFile() {
    return plat::FileExists(NetFile());
}

int CsharedFolderElement::CheckWritePermission() {
    return mgr_.CheckWritePermission(info_.m_nType, info_.m_strNetPath);
}

std::string CsharedFolderElement::GetWritePermissionErrorMessage(int status) {
    return mgr_.GetWritePermissionErrorMessage(status);
}

bool CsharedFolderElement::IsChangedModTimeWithDB() {
    DsharedFileInfo* record = Record();
    return record == nullptr || !CsharedFolderMgr::SameTime(*record, 0, NetFile());
}

int CsharedFolderElement::DownSync(int) {
    int status = mgr_.FetchCopy(info_.m_nType, info_.m_strNetPath, info_.m_strDownloadPath);
    if (status == 0) {
        UpdateModTime();
        RecordModTimeForDLFile();
    }
    return status;
}

bool CsharedFolderElement::SharedExclusiveForNetFile(int hold, int* status) {
    *status = 0;
    if (hold == 0) {
        hold_.reset();
        return true;
    }
    if (hold_ == nullptr) {
        hold_ = CsharedFolderLock::Take(NetFile());
    }
    if (hold_ == nullptr) {
        *status = CsharedFolderMgr::kStatusInUse;
        return false;
    }
    return true;
}

bool CsharedFolderElement::IsChangedModTimeForDLFile(int* status) {
    *status = 0;
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        *status = CsharedFolderMgr::kStatusNoRecord;
        return false;
    }
    return !CsharedFolderMgr::SameTime(*record, 1, DownloadFile());
}

int CsharedFolderElement::UpSync() {
    // A copy that is the network file itself was written in place.
    if (info_.m_strDownloadPath == info_.m_strNetPath) {
        return 0;
    }
    if (!mgr_.Guard().IsNetPathAllowed(info_.m_nType, info_.m_strNetPath)) {
        return CsharedFolderMgr::kStatusIo;
    }
    // The previous network file is kept beside the copy (streamed, as it
    // may be large) for RescueUpSync.
    havePrevious_ = plat::ReplaceFileWithCopy(PreviousFile(), NetFile()) == 0;
    return plat::ReplaceFileWithCopy(NetFile(), DownloadFile()) == 0 ? 0
                                                                     : CsharedFolderMgr::kStatusIo;
}

int CsharedFolderElement::RescueUpSync(int) {
    if (!havePrevious_ || !mgr_.Guard().IsNetPathAllowed(info_.m_nType, info_.m_strNetPath)) {
        return CsharedFolderMgr::kStatusIo;
    }
    return plat::ReplaceFileWithCopy(NetFile(), PreviousFile()) == 0 ? 0
                                                                     : CsharedFolderMgr::kStatusIo;
}

bool CsharedFolderElement::UpdateModTime() {
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    CsharedFolderMgr::KeepTime(record, 0, NetFile());
    return mgr_.SaveToDBIni();
}

bool CsharedFolderElement::RecordModTimeForDLFile() {
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    CsharedFolderMgr::KeepTime(record, 1, DownloadFile());
    return mgr_.SaveToDBIni();
}

bool CsharedFolderElement::ClearModTime() {
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    record->m_reserved[0] = 0;
    record->m_reserved[2] = 0;
    return mgr_.SaveToDBIni();
}

bool CsharedFolderElement::RemoveFromDB() {
    return mgr_.RemoveInfoFromDownloadPath(info_.m_nType, info_.m_strDownloadPath);
}

bool CsharedFolderElement::Rename(const std::string& title) {
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    record->m_strTitle = title;
    info_.m_strTitle = title;
    return mgr_.SaveToDBIni();
}
