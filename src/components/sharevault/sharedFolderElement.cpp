#include "components/sharevault/sharedFolderElement.h"

#include <unistd.h>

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
    plat::FileStatus net;
    return record == nullptr ||
           !CsharedFolderMgr::SameTime(*record, 0,
                                       mgr_.NetFileStatus(*record, &held_, &net) ? &net : nullptr);
}

bool CsharedFolderElement::CopyStatus(plat::FileStatus* status) {
    if (info_.m_strDownloadPath == info_.m_strNetPath) {
        return mgr_.NetFileStatus(info_, &held_, status);
    }
    plat::HeldFolder copies;
    std::string copy;
    int fd = -1;
    const bool taken = plat::HoldFolderOf(DownloadFile(), &copies, &copy) == 0 &&
                       copies.OpenForReading(copy, &fd) == 0 &&
                       plat::DescriptorStatus(fd, status) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return taken;
}

void CsharedFolderElement::KeepCopyTime(DsharedFileInfo* record) {
    plat::FileStatus copy;
    CsharedFolderMgr::KeepTime(record, 1, CopyStatus(&copy) ? &copy : nullptr);
}

int CsharedFolderElement::DownSync(int) {
    plat::FileStatus fetched;
    const int status = mgr_.FetchCopy(info_.m_nType, info_.m_strNetPath, info_.m_strDownloadPath,
                                      nullptr, &fetched);
    if (DsharedFileInfo* record = Record(); status == 0 && record != nullptr) {
        CsharedFolderMgr::KeepTime(record, 0, &fetched);
        KeepCopyTime(record);
        mgr_.SaveToDBIni();
    }
    return status;
}

bool CsharedFolderElement::SharedExclusiveForNetFile(int hold, int* status) {
    *status = 0;
    if (hold == 0) {
        hold_.reset();
        return true;
    }
    if (hold_ != nullptr) {
        return true;
    }
    held_ = {};
    CsharedPathGuard::NetFolder net;
    *status = mgr_.HoldNetFolder(info_.m_nType, info_.m_strNetPath, &net);
    if (*status == 0) {
        hold_ = CsharedFolderLock::TakeIn(net.folder, net.file + ".lock");
        *status = hold_ == nullptr ? CsharedFolderMgr::kStatusInUse : 0;
    }
    if (*status != 0) {
        return false;
    }
    held_ = std::move(net);
    return true;
}

bool CsharedFolderElement::IsChangedModTimeForDLFile(int* status) {
    *status = 0;
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        *status = CsharedFolderMgr::kStatusNoRecord;
        return false;
    }
    plat::FileStatus copy;
    return !CsharedFolderMgr::SameTime(*record, 1, CopyStatus(&copy) ? &copy : nullptr);
}

int CsharedFolderElement::NetFolderForWork(CsharedPathGuard::NetFolder* fresh,
                                           const CsharedPathGuard::NetFolder** net) {
    *net = &held_;
    if (held_.folder.IsOpen()) {
        return 0;
    }
    *net = fresh;
    return mgr_.HoldNetFolder(info_.m_nType, info_.m_strNetPath, fresh);
}

int CsharedFolderElement::UpSync() {
    uploaded_.reset();
    // A copy that is the network file itself was written in place.
    if (info_.m_strDownloadPath == info_.m_strNetPath) {
        return 0;
    }
    // Both copies go through the network file's folder as the hold took it
    // (or as held and judged now, without a hold).
    CsharedPathGuard::NetFolder fresh;
    const CsharedPathGuard::NetFolder* net = nullptr;
    plat::HeldFolder copies;
    std::string copy;
    if (NetFolderForWork(&fresh, &net) != 0 ||
        plat::HoldFolderOf(DownloadFile(), &copies, &copy) != 0) {
        return CsharedFolderMgr::kStatusIo;
    }
    // The previous network file is kept beside the copy (streamed, as it
    // may be large, and within a copy's bounds) for RescueUpSync, read
    // through the descriptor it is judged on: one that is no file of its
    // own (a link, a fifo, a second name of a file of the user's) is
    // neither kept nor replaced. A file gone has nothing to keep.
    int source = -1;
    const int opened = mgr_.OpenNetFile(info_.m_nType, info_.m_strNetPath, *net, &source);
    if (opened != 0 && opened != CsharedFolderMgr::kStatusNetFileGone) {
        return opened;
    }
    havePrevious_ = opened == 0 && mgr_.CopyFromShare(info_.m_nType, info_.m_strNetPath, source,
                                                      copies, copy + kPreviousSuffix) == 0;
    if (opened == 0) {
        close(source);
    }
    // Published with the mode the team's file had. The times UpdateModTime
    // keeps are those of the copy as read and of the file as written, taken
    // on their descriptors: a member's file put in the name's place, or a
    // save of the copy, after the upload is then seen by the next sync.
    int read = -1;
    if (copies.OpenForReading(copy, &read) != 0) {
        return CsharedFolderMgr::kStatusIo;
    }
    Uploaded uploaded;
    const bool published = plat::DescriptorStatus(read, &uploaded.copy) == 0 &&
                           net->folder.ReplaceWithCopyFrom(net->file, read, {}, &uploaded.net) == 0;
    close(read);
    if (!published) {
        return CsharedFolderMgr::kStatusIo;
    }
    uploaded_ = uploaded;
    return 0;
}

int CsharedFolderElement::RescueUpSync(int) {
    CsharedPathGuard::NetFolder fresh;
    const CsharedPathGuard::NetFolder* net = nullptr;
    plat::HeldFolder copies;
    std::string copy;
    if (!havePrevious_ || NetFolderForWork(&fresh, &net) != 0 ||
        plat::HoldFolderOf(DownloadFile(), &copies, &copy) != 0 ||
        net->folder.ReplaceWithCopyOf(net->file, copies, copy + kPreviousSuffix, {}) != 0) {
        return CsharedFolderMgr::kStatusIo;
    }
    return 0;
}

bool CsharedFolderElement::UpdateModTime() {
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    if (uploaded_) {
        CsharedFolderMgr::KeepTime(record, 0, &uploaded_->net);
        CsharedFolderMgr::KeepTime(record, 1, &uploaded_->copy);
        uploaded_.reset();
    } else {
        mgr_.KeepNetTime(record, &held_);
    }
    return mgr_.SaveToDBIni();
}

bool CsharedFolderElement::RecordModTimeForDLFile() {
    DsharedFileInfo* record = Record();
    if (record == nullptr) {
        return false;
    }
    KeepCopyTime(record);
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
