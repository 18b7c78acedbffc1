// The automatic backup of a document and the recovery of one left behind.
#include <chrono>
#include <future>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/doc/quorinLeftoverQuestion.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNativeFileDocument.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/fileByteStream.h"

void CquorinDoc::SetBackupTimer(std::string_view path, bool writeNow) {
    const int interval = app_.File().backupInterval;
    if (interval < 1) {
        if (view_ != nullptr) {
            view_->StopBackupTimer();
        }
        deleteBackupFile();
        return;
    }
    MakeBackupPath(path);
    if (writeNow) {
        DoBackup();
    } else {
        // Nothing is written yet under the new name: unsaved changes go
        // there at the next pause.
        backedUpChanges_.reset();
    }
    if (view_ != nullptr) {
        view_->StartBackupTimer(interval * 60000);
    }
}

std::string CquorinDoc::MakeBackupPath(std::string_view path) {
    FinishBackupWrite();
    const std::string title = title_.empty() ? std::string("untitled") : title_;
    return backup_.MakePath(path, title, app_.GetWorkPath(), app_.GetNativeExtension(direction_),
                            Msg());
}

int CquorinDoc::DoBackup() {
    FinishBackupWrite();
    if (GetEditPane() == nullptr || backupRunning_ || backup_.GetPath().empty()) {
        return -1;
    }
    // An unchanged document is kept by its file, or holds nothing yet: its
    // backup stays an empty name, and a crash leaves no work to offer back.
    if (!IsModified()) {
        return 0;
    }
    const std::unique_ptr<CdataNativeFileDocument> file = NativeFile();
    if (file == nullptr) {
        return -1;
    }
    backupRunning_ = true;
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CquorinDoc::DoBackup() start ... %s \n", backup_.GetPath());
    // Written as it is made: a sentence of megabytes makes a backup four
    // times its size, which an end from outside must not first copy whole.
    // A copy of the path: a name someone replaced moves the backup, and
    // its path, during the write.
    const std::string path = backup_.GetPath();
    const int rc = file->WriteNativeFileThrough(
        path.c_str(),
        [this](const plat::ByteProducer& produce) { return backup_.WriteOrMove(produce); });
    if (rc == 0) {
        NoteChangesKept();
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CquorinDoc::DoBackup() Result = %d end\n", rc);
    backupRunning_ = false;
    return rc;
}

bool CquorinDoc::BackupWriteUnderWay() {
    if (backupWrite_.has_value() &&
        backupWrite_->error.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishBackupWrite();
    }
    return backupWrite_.has_value();
}

void CquorinDoc::BackupChanges() {
    if (BackupWriteUnderWay()) {
        return;
    }
    const CdataNBase* store = GetStore();
    if (store == nullptr) {
        return;
    }
    const uint32_t changes = store->GetChangeCount();
    const bool still = changes == seenChanges_;
    seenChanges_ = changes;
    if (still && IsModified() && backedUpChanges_ != changes) {
        BackUpInBackground();
    }
}

int CquorinDoc::BackUpInBackground() {
    const std::unique_ptr<CdataNativeFileDocument> file = NativeFile();
    if (BackupWriteUnderWay() || GetEditPane() == nullptr || backupRunning_ ||
        backup_.GetPath().empty() || file == nullptr) {
        return -1;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CquorinDoc::BackUpInBackground() %s \n", backup_.GetPath());
    std::string bytes;
    const int rc = file->BuildNativeFile(backup_.GetPath().c_str(), bytes);
    if (rc != 0) {
        return rc;
    }
    // Writing thousands of sentences and waiting for the disk takes seconds;
    // the window thread goes on answering clicks and keys meanwhile.
    auto write = [this, bytes = std::move(bytes)]() { return backup_.Write(bytes); };
    backupWrite_.emplace(BackupWrite{std::async(std::launch::async, std::move(write)),
                                     GetStore()->GetChangeCount()});
    return 0;
}

int CquorinDoc::FinishBackupWrite() {
    if (!backupWrite_.has_value()) {
        return 0;
    }
    const int error = backupWrite_->error.get();
    const uint32_t changes = backupWrite_->changes;
    backupWrite_.reset();
    // A name someone replaced since the backup took it is left as it is,
    // as the direct backup leaves it: the backup moves to a free name
    // beside it, which the next pause writes, and nothing is shown.
    if (backup_.MoveAside(error)) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinDoc::FinishBackupWrite() error %d, moved to %s\n", error,
                             backup_.GetPath());
        return error;
    }
    const std::unique_ptr<CdataNativeFileDocument> file = NativeFile();
    const int rc =
        file != nullptr ? file->ReportNativeWrite(backup_.GetPath().c_str(), error) : error;
    if (rc == 0) {
        backedUpChanges_ = changes;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CquorinDoc::FinishBackupWrite() Result = %d\n", rc);
    return rc;
}

void CquorinDoc::NoteChangesKept() {
    if (const CdataNBase* store = GetStore()) {
        backedUpChanges_ = store->GetChangeCount();
        seenChanges_ = store->GetChangeCount();
    }
}

void CquorinDoc::deleteBackupFile() {
    FinishBackupWrite();
    if (!keepBackup_) {
        backup_.Delete();
    }
}

bool CquorinDoc::KeepChangesInBackup() {
    if (backup_.GetPath().empty()) {
        MakeBackupPath(GetPathName());
    }
    if (DoBackup() != 0) {
        return false;
    }
    keepBackup_ = true;
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinDoc::KeepChangesInBackup %s\n", backup_.GetPath());
    return true;
}

int CquorinDoc::RecoverBackup(const CquorinBackupFile::Leftover& leftover) {
    FinishBackupWrite();
    // Read through the descriptor that finds it a plain file of the user's,
    // in the folder it was found in: a link put in its place, or another
    // folder put in its folder's place, since it was offered is not
    // followed. One that is no plain file of the user's any more leaves the
    // stream closed, and the read says that it cannot be opened.
    const std::unique_ptr<CdataNativeFileDocument> file = NativeFile();
    if (file == nullptr) {
        return 0;
    }
    plat::FileByteStream stream;
    CquorinBackupFile::OpenLeftover(leftover, &stream);
    if (file->ReadNativeFile(stream, leftover.path.c_str()) != 0) {
        return 0;
    }
    backup_.Delete();
    backup_.Adopt(leftover);
    modified_ = true;
    if (CdataNBase* store = GetStore()) {
        store->SetModified();
    }
    NoteChangesKept();
    // Both panes show the recovered contents from the start, as after an
    // open of a bilingual file.
    if (view_ != nullptr) {
        view_->ShowFromStart();
    }
    return 1;
}

std::vector<CquorinBackupFile::Leftover> CquorinDoc::LeftoverBackups(std::string_view path) const {
    std::vector<CquorinBackupFile::Leftover> found = CquorinBackupFile::LeftoversOf(
        path, app_.GetWorkPath(), app_.GetNativeExtension(direction_));
    std::erase_if(found, [this](const CquorinBackupFile::Leftover& leftover) {
        return leftover.path == backup_.GetPath();
    });
    return found;
}

int CquorinDoc::OfferLeftoverBackups(std::string_view path) {
    const std::string extension = app_.GetNativeExtension(direction_);
    for (const CquorinBackupFile::Leftover& leftover : LeftoverBackups(path)) {
        const EquorinLeftoverAnswer answer = AskAboutLeftover(
            Msg(), path.empty() ? std::string_view(title_) : path, leftover, extension);
        if (answer == EquorinLeftoverAnswer::kRecover) {
            return RecoverBackup(leftover);
        }
        if (answer == EquorinLeftoverAnswer::kCancelled) {
            return 0;
        }
    }
    return 0;
}
