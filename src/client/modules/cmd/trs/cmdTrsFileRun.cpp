// CcmdTrs: the batch file translation. 36139 asks for the files in the
// batch dialog and opens the first into the batch window, whose run then
// translates it whole; the run's end posts the batch's end command (36153
// E->J, 36154 J->E), which saves the translation and opens the next file in
// the same window, until the last file or a stop. Failed opens and saves are
// passed over and counted; the end message names them.
#include "client/modules/cmd/trs/cmdTrsFileRun.h"

#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/cmdDocumentApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/cmd/trs/toolTrsFileRunDlgCore.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/uiStatus.h"

namespace {

constexpr unsigned kMsgBatchDone = 40441;
constexpr unsigned kMsgBatchStopped = 40442;
constexpr unsigned kMsgTooManyTranslating = 42005;
// Failed files named in the end message; the rest are counted.
constexpr size_t kNamedFailures = 10;

// A bilingual text or CSV file of a batch is translated as plain text.
int BatchFileKind(int kind) {
    return kind == 13 || kind == 1 ? 2 : kind;
}

void WaitCursor(plat::UiStatus* status, int delta) {
    if (status != nullptr) {
        status->WaitCursor(delta);
    }
}

void TraceFileRun(int line, const std::string& text) {
    CtraceApi::TraceInfo(__FILE__, line, 3);
    CtraceApi::TraceFile("%s", text);
}

std::string FailureLines(const char* heading, const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return "";
    }
    std::string text = "\n" + plat::Sjis(heading) + std::to_string(paths.size());
    for (size_t i = 0; i < paths.size() && i < kNamedFailures; ++i) {
        text += "\n  " + paths[i];
    }
    if (paths.size() > kNamedFailures) {
        text += "\n  ...";
    }
    return text;
}

// The files whose text did not come in as it was, each with its caution.
std::string ChangedLines(const std::vector<CtoolTrsFileRunState::Changed>& files) {
    if (files.empty()) {
        return "";
    }
    std::string text =
        "\n" + plat::Sjis("文字を置き換えたファイル: ") + std::to_string(files.size());
    for (size_t i = 0; i < files.size() && i < kNamedFailures; ++i) {
        text += "\n  " + files[i].path + "\n" + files[i].caution;
        if (text.back() == '\n') {
            text.pop_back();
        }
    }
    if (files.size() > kNamedFailures) {
        text += "\n  ...";
    }
    return text;
}

// What the end message adds to its text: how many files were saved, which
// could not be opened or saved, and which changed on the way in.
std::string Summary(const CtoolTrsFileRunState& state) {
    return "\n\n" + plat::Sjis("保存したファイル: ") + std::to_string(state.GetSavedCount()) +
           " / " + std::to_string(state.GetTotal()) +
           FailureLines("開けなかったファイル: ", state.GetOpenFailures()) +
           FailureLines("保存できなかったファイル: ", state.GetSaveFailures()) +
           ChangedLines(state.GetChangedFiles());
}

CcmdDocumentApi* DocumentOf(CquorinChildFrameApi* frame) {
    return frame != nullptr ? frame->GetCommandDocument() : nullptr;
}

void ClearDocument(CcmdDocumentApi* doc) {
    if (doc != nullptr && doc->ClearContents()) {
        doc->SetModifiedFlag(false);
    }
}

}  // namespace

CcmdTrsFileRuns& CcmdTrsFileRuns::Instance() {
    static CcmdTrsFileRuns runs;
    return runs;
}

DcmdTrsFileRun* CcmdTrsFileRuns::Of(int direction) {
    return direction == 0 || direction == 1 ? runs_[static_cast<size_t>(direction)].get() : nullptr;
}

DcmdTrsFileRun* CcmdTrsFileRuns::OfFrame(const CquorinChildFrameApi* frame) {
    for (auto& run : runs_) {
        if (run != nullptr && frame != nullptr && run->frame == frame) {
            return run.get();
        }
    }
    return nullptr;
}

DcmdTrsFileRun& CcmdTrsFileRuns::Begin(int direction, CquorinChildFrameApi* frame) {
    auto& run = runs_[static_cast<size_t>(direction)];
    run = std::make_unique<DcmdTrsFileRun>();
    run->frame = frame;
    run->state = std::make_unique<CtoolTrsFileRunState>(direction);
    return *run;
}

void CcmdTrsFileRuns::End(int direction) {
    if (direction == 0 || direction == 1) {
        runs_[static_cast<size_t>(direction)].reset();
    }
}

void CcmdTrsFileRuns::Clear() {
    for (auto& run : runs_) {
        run.reset();
    }
}

bool IsTrsFileRunning(int direction) {
    return CcmdTrsFileRuns::Instance().Of(direction) != nullptr;
}

bool IsTrsFileRunPending(const CquorinChildFrameApi* frame) {
    const DcmdTrsFileRun* run = CcmdTrsFileRuns::Instance().OfFrame(frame);
    return run != nullptr && run->state->HasCurrentFile();
}

CtoolTrsFileRunState* CcmdTrs::FileRunState() const {
    DcmdTrsFileRun* run = CcmdTrsFileRuns::Instance().OfFrame(m_pRun->frame);
    return run != nullptr && run->state->IsFileInProgress() ? run->state.get() : nullptr;
}

void CcmdTrs::EndFileOfRun(bool stopped) {
    CtoolTrsFileRunState* state = FileRunState();
    if (state == nullptr) {
        return;
    }
    if (stopped) {
        state->SetStop();
    }
    state->SetFileInProgress(false);
    m_pHost->Poster().PostCommand(FrameTarget(), state->GetCompletionCommand());
}

int CcmdTrs::execTrsFileRun(int direction) {
    CcmdDocumentApi* doc = GetActiveDocument();
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = services != nullptr ? services->GetAppParam() : nullptr;
    CcmdTrsHost* host = Services().trs;
    if (doc == nullptr || direction < 0 || direction > 1 || app == nullptr || host == nullptr) {
        return kCmdDone;
    }
    // The batch stays with the window it was started from, whatever window
    // is active when the dialog closes.
    PinFrame();
    CmsgApi& msg = Msg();
    if (IsMultiServer() && !host->CanStartTranslation(direction)) {
        msg.Display(kMsgStyleWarning, kMsgTooManyTranslating, direction == 0 ? "EJ" : "JE");
        return kCmdDone;
    }
    // A batch goes on from file to file by itself; starting it again would
    // open its current file a second time.
    if (IsTrsFileRunning(direction)) {
        msg.Display(
            kMsgStyleCaution,
            plat::Sjis("ファイル翻訳を実行中です。終了するか中止してから開始してください。"));
        return kCmdDone;
    }
    CdataNBase* store = doc->GetStore();
    const bool reuse = doc->GetDirection() == direction && store != nullptr && store->IsEmpty();
    CcmdFile files(ActiveFrameContext());
    if (!reuse && !files.CanOpenWindow(direction)) {
        return kCmdDone;
    }
    CcmdDialogHost* dialogs = Services().dialogs;
    if (dialogs == nullptr) {
        return Unavailable(EcmdFamily::kTrs, kCmdBatchTranslate);
    }
    CtoolTrsFileRunDlgCore dialog(direction, *app, &msg, Services().fileScripts);
    dialog.Load();
    if (!dialogs->RunTrsFileRunDlg(dialog)) {
        return kCmdDone;
    }
    const DtoolTrsFileRunChoice& choice = dialog.GetChoice();

    CquorinChildFrameApi* frame = GetFrame();
    if (!reuse) {
        CcmdDocumentApi* created = files.execNewWindow(direction, nullptr);
        frame = IsMultiServer()      ? services->GetActiveChildFrame()
                : created != nullptr ? created->GetChildFrame()
                                     : nullptr;
        doc = DocumentOf(frame);
        if (doc == nullptr) {
            return kCmdDone;
        }
    }
    DcmdTrsFileRun& run = CcmdTrsFileRuns::Instance().Begin(direction, frame);
    run.ownWindow = !reuse;
    run.state->Start(choice.files, choice.codePage, choice.outputType, choice.outputFolder,
                     doc->GetTitle(), doc->GetPathName(), !choice.showConfirmations,
                     choice.filters);
    ClearDocument(doc);
    if (run.state->IsNoConfirmations()) {
        msg.ControlConfirm(true);
        run.unattended = true;
    }
    return ContinueFileRun(direction);
}

int CcmdTrs::ContinueFileRun(int direction) {
    DcmdTrsFileRun* run = CcmdTrsFileRuns::Instance().Of(direction);
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = services != nullptr ? services->GetAppParam() : nullptr;
    CcmdTrsHost* host = Services().trs;
    if (run == nullptr || app == nullptr || host == nullptr) {
        return kCmdDone;
    }
    m_pFrame = run->frame;
    CtoolTrsFileRunState& state = *run->state;
    const std::string path = state.GetCurrentFile();
    WaitCursor(Services().status, 1);
    int detectedDirection = -1;
    int contentKind = 0;
    const int kind = BatchFileKind(app->DetectFileKind(path, detectedDirection, contentKind));
    app->SetBatchFileKind(kind);
    state.SetOutputTypeForKind(kind);
    state.SetSkip(false);

    bool opened = false;
    if (kind == 0) {
        TraceFileRun(__LINE__, "CcmdTrs::execTrsFileRun() unknown file kind: " + path);
    } else {
        // What an earlier conversion left is not this file's.
        app->TakeConversionCaution();
        int codePage = state.GetCodePage();
        int japanese = -1;
        const bool prepared = CdataAppParam::IsSourceTextKind(kind) == 0 ||
                              CdataAppParam::IsDocbridgeKind(kind) != 0 ||
                              app->PrepareInputFile(path, kind, codePage, japanese) != 0;
        if (prepared) {
            // Each file is read with the batch's encoding choice, not with
            // whatever the last open of another file left in the settings.
            app->SetEightBitForChosenPage(direction, state.GetCodePage());
            CfileCommandParam param;
            param.open.path = path;
            param.open.kind = kind;
            param.open.direction = direction;
            param.open.codePage = state.GetCodePage();
            param.open.filter = state.GetFilter(kTrsFileInFilter);
            param.open.filterScript = state.GetFilter(kTrsFileInFilterScript);
            param.open.script = state.GetFilter(kTrsFileInScript);
            param.frame = run->frame;
            DfileCommandArgs args;
            args.file = &param;
            CcmdFileFactory(ActiveFrameContext()).Execute(kCmdOpenProcess, &args);
            // A file found open in another window was not opened here.
            opened = args.result == 1 && param.alreadyOpen == 0;
        }
    }
    // The open may have shown a message and let other commands run.
    run = CcmdTrsFileRuns::Instance().Of(direction);
    if (run == nullptr) {
        WaitCursor(Services().status, -1);
        return kCmdDone;
    }
    if (!opened) {
        run->state->CountOpenFailed(path);
        run->state->SetSkip(true);
        TraceFileRun(__LINE__, plat::Sjis("CcmdTrs::execTrsFileRun() エラー終了 ") + path);
        host->Poster().PostCommand(CmdTrsFrameTarget(run->frame),
                                   run->state->GetCompletionCommand());
        WaitCursor(Services().status, -1);
        return kCmdDone;
    }
    run->state->CountOpened();
    if (std::string caution = app->TakeConversionCaution(); !caution.empty()) {
        TraceFileRun(__LINE__, path + "\n" + caution);
        run->state->NoteChanged(path, std::move(caution));
    }
    run->state->SetFileInProgress(true);
    m_pFrame = run->frame;
    DispatchOwn(DcmdTrsFrameRun::kOpConduct, kCmdTranslateAll);
    run = CcmdTrsFileRuns::Instance().Of(direction);
    DcmdTrsRunInfo* info = GetRunInfo();
    if (run != nullptr && run->state->IsFileInProgress() && (info == nullptr || !info->IsBusy())) {
        // No run started: an empty file has nothing to translate and is
        // saved as it is; otherwise the engine refused (its message was
        // shown) and the batch cannot go on.
        CdataNBase* store = Store();
        if (store == nullptr || !store->IsEmpty()) {
            run->state->SetStop();
        }
        run->state->SetFileInProgress(false);
        host->Poster().PostCommand(CmdTrsFrameTarget(run->frame),
                                   run->state->GetCompletionCommand());
    }
    WaitCursor(Services().status, -1);
    return kCmdDone;
}

int CcmdTrs::FileRunEnd(int commandId) {
    const int direction = commandId == kCmdFileRunEndFirst ? 0 : 1;
    DcmdTrsFileRun* run = CcmdTrsFileRuns::Instance().Of(direction);
    CquorinAppServices* services = Services().app;
    CdataAppParam* app = services != nullptr ? services->GetAppParam() : nullptr;
    // A run of the file still going (a stale end command) is left alone.
    if (run == nullptr || app == nullptr || run->state->IsFileInProgress()) {
        return kCmdDone;
    }
    m_pFrame = run->frame;
    CtoolTrsFileRunState& state = *run->state;
    WaitCursor(Services().status, 1);
    if (!state.IsSkipped() && !state.IsStopped()) {
        const std::string output = state.MakeOutputPath(*app);
        const std::string kindWord = app->GetFileKindForOutput(state.GetOutputType());
        CfileCommandParam param;
        param.words = {static_cast<std::uint16_t>(direction)};
        param.texts = {output, state.GetFilter(kTrsFileOutFilter),
                       state.GetFilter(kTrsFileOutFilterScript), state.GetFilter(kTrsFileOutScript),
                       kindWord};
        param.frame = run->frame;
        DfileCommandArgs args;
        args.file = &param;
        CcmdFileFactory(ActiveFrameContext()).Execute(kCmdSaveProcess, &args);
        run = CcmdTrsFileRuns::Instance().Of(direction);
        if (run == nullptr) {
            app->SetBatchFileKind(0);
            WaitCursor(Services().status, -1);
            return kCmdDone;
        }
        if (args.result == 1) {
            run->state->CountSaved();
        } else {
            run->state->CountSaveFailed(output);
        }
    }
    app->SetBatchFileKind(0);
    if (run->state->IsStopped() || !run->state->Next()) {
        FinishFileRun(direction, true);
    } else {
        ClearDocument(DocumentOf(run->frame));
        ContinueFileRun(direction);
    }
    WaitCursor(Services().status, -1);
    return kCmdDone;
}

void CcmdTrs::FinishFileRun(int direction, bool restoreDocument) {
    DcmdTrsFileRun* run = CcmdTrsFileRuns::Instance().Of(direction);
    if (run == nullptr) {
        return;
    }
    const bool stopped = run->state->IsStopped();
    // A file passed over or changed must reach the user: a status line shows
    // only the message's first line, not the names of the files.
    const bool failures = !run->state->GetOpenFailures().empty() ||
                          !run->state->GetSaveFailures().empty() ||
                          !run->state->GetChangedFiles().empty();
    const std::string summary = Summary(*run->state);
    CcmdDocumentApi* doc = restoreDocument ? DocumentOf(run->frame) : nullptr;
    if (doc != nullptr) {
        ClearDocument(doc);
        // An untitled document stays untitled: its title never becomes a
        // path that a later save would write to.
        doc->SetPathName(run->state->GetDocumentPath(), false);
        if (run->state->GetDocumentPath().empty()) {
            doc->SetTitle(run->state->GetDocumentTitle());
        }
        // The backup name goes back with the document: held beside the last
        // input, it stayed in that folder for as long as the window lived.
        doc->SetBackupTimer(doc->GetPathName(), false);
    }
    const bool unattended = run->unattended;
    // The empty window the batch opened for itself goes with it; a window
    // the user had stays.
    CquorinChildFrameApi* const ownWindow = doc != nullptr && run->ownWindow ? run->frame : nullptr;
    CcmdTrsFileRuns::Instance().End(direction);
    CmsgApi& msg = Msg();
    if (unattended) {
        msg.ControlConfirm(false);
    }
    if (stopped) {
        msg.Display(kMsgStyleCaution, kMsgBatchStopped, summary);
    } else {
        msg.Display(failures ? kMsgStyleCaution : kMsgStyleStatus, kMsgBatchDone, summary);
    }
    if (CcmdTrsHost* host = Services().trs; host != nullptr && ownWindow != nullptr) {
        host->Poster().PostCommand(CmdTrsFrameTarget(ownWindow), kCmdFileClose);
    }
}

void CcmdTrs::StopFileRunOfClosingFrame() {
    if (DcmdTrsFileRun* run = CcmdTrsFileRuns::Instance().OfFrame(GetFrame())) {
        run->state->SetStop();
        run->state->SetFileInProgress(false);
        FinishFileRun(run->state->GetKind(), false);
    }
}
