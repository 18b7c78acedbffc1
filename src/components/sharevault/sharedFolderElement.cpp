#include "components/sharevault/sharedFolderElement.h"

#include "platform/fileSystem.h"

namespace {

// Copies one file over another through a temporary file; a failure leaves
// the target as it was.
int CopyOver(const std::string& from, const std::string& to) {
    std::string bytes;
    if (plat::ReadWholeFile(from, &bytes) != 0 || plat::ReplaceFileContents(to, bytes) != 0) {
        return CsharedFolderMgr::kStatusIo;
    }
    return 0;
}

}  // namespace

CsharedFolderElement::CsharedFolderElement(CsharedFolderMgr& mgr, DsharedFileInfo info)
    : mgr_(mgr), info_(std::move(info)) {}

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
    int status = CopyOver(NetFile(), DownloadFile());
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
    havePrevious_ = plat::ReadWholeFile(NetFile(), &previousNetContent_) == 0;
    return CopyOver(DownloadFile(), NetFile());
}

int CsharedFolderElement::RescueUpSync(int) {
    if (!havePrevious_) {
        return CsharedFolderMgr::kStatusIo;
    }
    return plat::ReplaceFileContents(NetFile(), previousNetContent_) == 0
               ? 0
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
