#include "client/doc/quorinDoc.h"

#include "client/doc/quorinDocHostApi.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/modules/cmd/cmdArgs.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"

namespace {

constexpr std::string_view kStopTranslation = "翻訳実行中です。処理を中断しますか？";
constexpr std::string_view kStopVerify = "逆翻訳実行中です。処理を中断しますか？";

// The name part of a path: what follows its last folder separator.
std::string FileNameOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool IsBackupOrTempName(std::string_view path) {
    const std::string name = FileNameOf(path);
    std::string ext = GetPathExt(name);
    for (char& c : ext) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return name.starts_with("$") && (ext == ".tmp" || ext == "tmp");
}

}  // namespace

CquorinDoc::CquorinDoc(CdataAppParam& app, int direction) : app_(app), direction_(direction) {}

CquorinDoc::~CquorinDoc() {
    // A backup write under way ends first (the future waits for it); the
    // view it would report through may already be gone.
    backupWrite_.reset();
    deleteBackupFile();
}

CmsgApi& CquorinDoc::Msg() const {
    return MsgApiOrMainFrame(msg_);
}

CquorinChildFrameApi* CquorinDoc::GetChildFrame() const {
    return view_ != nullptr ? view_->GetChildFrame() : nullptr;
}

bool CquorinDoc::ClearContents() {
    if (view_ == nullptr) {
        return false;
    }
    view_->ClearDocument();
    return true;
}

CeditNEditBase* CquorinDoc::GetEditPane() const {
    if (view_ == nullptr || view_->IsPrintPreview()) {
        return nullptr;
    }
    return view_->GetEditPane();
}

CdataNBase* CquorinDoc::GetStore() const {
    CeditNEditBase* pane = GetEditPane();
    return pane != nullptr ? pane->GetStore() : nullptr;
}

CdataDocParam* CquorinDoc::GetDocParam() const {
    CquorinChildFrameApi* frame = GetChildFrame();
    return frame != nullptr ? app_.GetDocParam(frame) : nullptr;
}

void CquorinDoc::SetPathName(std::string_view path, bool addToRecent) {
    path_ = path;
    title_ = FileNameOf(path);
    if (addToRecent && host_ != nullptr && !IsBackupOrTempName(path) && plat::IsRegularFile(path)) {
        host_->AddToRecentFiles(path_);
    }
}

bool CquorinDoc::IsModified() const {
    const CdataNBase* store = GetStore();
    return modified_ || (store != nullptr && store->IsModified());
}

void CquorinDoc::SetModifiedFlag(bool modified) {
    modified_ = modified;
    CdataNBase* store = GetStore();
    // The store tells its pane, whose view tells this document again; the
    // store's own flag is already clear by then.
    if (!modified && store != nullptr && store->IsModified()) {
        store->ResetModified();
    }
}

bool CquorinDoc::SaveModified() {
    // Closed from outside, nobody answers: a running job stops, and the
    // document goes on to keep its changes in the backup.
    const bool fromOutside = host_ != nullptr && host_->IsClosingFromOutside();
    const auto stopAsked = [&](std::string_view question) {
        if (fromOutside) {
            return true;
        }
        Msg().Display(kMsgStyleQuestion, plat::Sjis(question));
        return Msg().GetResultCode() == kMsgAnswerYes;
    };
    bool stopped = false;
    if (view_ != nullptr && view_->IsTranslating()) {
        if (stopAsked(kStopTranslation)) {
            view_->ExecutePaneCommand(kCmdTranslateStop, {});
        }
        stopped = true;
    } else if (host_ != nullptr && host_->IsVerifyRunningOn(this)) {
        if (stopAsked(kStopVerify)) {
            host_->CancelVerify();
        }
        stopped = true;
    }
    // The user closes again once the job has stopped.
    if (stopped && !fromOutside) {
        return false;
    }
    if (!IsModified() || host_ == nullptr) {
        return true;
    }
    if (fromOutside) {
        // Nothing is discarded without a backup: the changes wait there for
        // the next open; without one the window stays.
        return KeepChangesInBackup();
    }
    switch (host_->AskSaveChanges(title_)) {
        case EquorinSaveAnswer::kYes:
            return Save() == 1 && !IsModified();
        case EquorinSaveAnswer::kNo:
            return true;
        case EquorinSaveAnswer::kCancel:
            break;
    }
    return false;
}

void CquorinDoc::OnCloseDocument() {
    if (host_ != nullptr) {
        host_->ForgetWebDocument(this);
    }
    if (view_ != nullptr && GetEditPane() != nullptr) {
        ReleaseRunSlot();
        // What every window of the direction searched for, not only this
        // one's.
        app_.SaveFindHistory(direction_, FindHistoryTable(direction_), FindFlagsTable(direction_),
                             nullptr);
        view_->StopBackupTimer();
    }
    if (host_ != nullptr && app_.CountVisibleFrames(-1) <= 1 && !host_->IsWebDocumentOpen()) {
        host_->OnLastTranslationFrameClosing();
    }
    deleteBackupFile();
}

void CquorinDoc::ReleaseRunSlot() {
    // Clearing a run that is gone already does nothing.
    if (view_ != nullptr && GetEditPane() != nullptr) {
        view_->ExecutePaneCommand(kCmdTrsClearState, {});
    }
}

void CquorinDoc::ConnectEngine() {
    CquorinChildFrameApi* frame = GetChildFrame();
    CmtBridgeManage* manage = host_ != nullptr ? host_->GetEngineManage() : nullptr;
    if (frame == nullptr || manage == nullptr) {
        return;
    }
    const int visibleOnly = app_.CountVisibleFrames(direction_) <= 1 ? 1 : 0;
    // The manager keeps one connection per frame: connecting again makes
    // the frame's own connection the engine's active client.
    CmtBridgeBase* engine = manage->Connect(direction_, static_cast<plat::CommandTarget>(frame),
                                            app_.Engine().timeOut, visibleOnly);
    frame->SetEngine(engine);
    if (CdataDocParam* param = GetDocParam()) {
        host_->SetupEquivalentsPane(view_, engine, param->DictInfo());
    }
    host_->SetSharedDocumentTitle(title_);
}

void CquorinDoc::SyncSetupName(bool apply) {
    CdataDocParam* param = GetDocParam();
    if (param == nullptr) {
        return;
    }
    if (apply) {
        param->SelectStyle(app_.GetStyleName(direction_), true);
    } else if (view_ != nullptr && view_->CanRecordSetupName()) {
        app_.SetStyleName(direction_, param->GetStyleName());
    }
}

void CquorinDoc::LookupWord(std::string_view word) {
    const DcmdTdicArgs lookup{.activateTab = 1, .showPane = 1, .word = gloss::TrimmedWord(word)};
    if (GetEditPane() != nullptr) {
        view_->ExecutePaneCommand(kCmdDictLookup, lookup);
    }
}

void CquorinDoc::LookupWordSelected(std::string_view word) {
    const DcmdTdicArgs registration{.word = gloss::TrimmedWord(word)};
    if (!registration.word.empty() && GetEditPane() != nullptr) {
        view_->ExecutePaneCommand(kCmdDictRegister, registration);
    }
}

void CquorinDoc::ActivateFrame() {
    CquorinChildFrameApi* frame = GetChildFrame();
    if (frame != nullptr && host_ != nullptr) {
        host_->ActivateFrame(frame);
        app_.SetActiveFrame(frame);
    }
}
