#include "components/sharevault/sharedFolderElement.h"

#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

namespace {

// The previous network file, kept beside the copy.
constexpr const char* kPreviousSuffix = ".previous";

}  // namespace

CsharedFolderElement::CsharedFolderElement(CsharedFolderMgr& mgr, DsharedFileInfo info)
    : mgr_(mgr), info_(std::move(info)) {}

CsharedFolderElement::~CsharedFolderElement() {
    if (havePrevious_) {
        plat::RemoveFile(PreviousFile());
    }
}

std::string CsharedFolderElement::PreviousFile() const {
    return DownloadFile() + kPreviousSuffix;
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
    // The network file's folder is held and judged once, and both copies go
    // through it: a folder exchanged for another meanwhile is not the one
    // written.
    CsharedPathGuard::NetFolder net;
    plat::HeldFolder copies;
    std::string copy;
    if (mgr_.Guard().HoldNetFolder(info_.m_nType, info_.m_strNetPath, &net) != 0 ||
        plat::HoldFolderOf(DownloadFile(), &copies, &copy) != 0) {
        return CsharedFolderMgr::kStatusIo;
    }
    // The previous network file is kept beside the copy (streamed, as it
    // may be large, and within a copy's bounds) for RescueUpSync.
    havePrevious_ = mgr_.CopyFromShare(info_.m_nType, info_.m_strNetPath, net, copies,
                                       copy + kPreviousSuffix) == 0;
    // Published with the mode the team's file had.
    return net.folder.ReplaceWithCopyOf(net.file, copies, copy, {}) == 0
               ? 0
               : CsharedFolderMgr::kStatusIo;
}

int CsharedFolderElement::RescueUpSync(int) {
    CsharedPathGuard::NetFolder net;
    plat::HeldFolder copies;
    std::string copy;
    if (!havePrevious_ ||
        mgr_.Guard().HoldNetFolder(info_.m_nType, info_.m_strNetPath, &net) != 0 ||
        plat::HoldFolderOf(DownloadFile(), &copies, &copy) != 0 ||
        net.folder.ReplaceWithCopyOf(net.file, copies, copy + kPreviousSuffix, {}) != 0) {
        return CsharedFolderMgr::kStatusIo;
    }
    return 0;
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
