// CquorinApp: what the lower modules and the main frame ask of the
// application, and the application's own commands.
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "client/app/quorinOpenDocument.h"
#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinAboutDlg.h"
#include "client/wx/app/quorinAddinLink.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinSharedFilesWx.h"
#include "client/wx/app/quorinTrmHost.h"
#include "client/wx/app/quorinWebWindows.h"
#include "client/wx/app/quorinWindowList.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/textEditor.h"

namespace {

// The trace carries this helper's source position and not the caller's, so the format text has to
// name the calling method.
template <class... Args>
void TraceText(std::string_view format, const Args&... args) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, args...);
}

}  // namespace

// The settings object knows the active frame, so the answer is null before the settings are made
// and after they are deleted. The active view, document and direction are all found through this
// method.
CquorinChildFrameApi* CquorinApp::GetActiveChildFrame() {
    return appParam_ != nullptr ? AsChildFrame(appParam_->GetActiveFrame()) : nullptr;
}

CquorinView* CquorinApp::GetActiveView() {
    CquorinDocWindow* window =
        documents_ != nullptr ? documents_->WindowOf(GetActiveChildFrame()) : nullptr;
    return window != nullptr ? &window->Page().View()->Core() : nullptr;
}

// A translation memory that is not loaded gives null in both cases. One that is loaded but not
// ready is given only when "always" is true: FillAppState asks that way, while the options sheet
// passes false and then skips it.
CtrmAccessManage* CquorinApp::GetTrmAccessManage(bool always) {
    if (!trmAccess_ || !trmAccess_->IsLoaded()) {
        return nullptr;
    }
    return always || trmAccess_->IsReady() != 0 ? trmAccess_.get() : nullptr;
}

std::string CquorinApp::GetHelpFilePath() {
    // The two parts are joined without a separator, so the settings have to supply it. The empty
    // answer without settings is tested by ShowHelp.
    return appParam_ != nullptr ? appParam_->GetSystemPath() + appParam_->File().helpPath
                                : std::string();
}

void CquorinApp::ResetBackupTimers() {
    if (documents_ != nullptr) {
        documents_->ResetBackupTimers();
    }
}

CquorinDoc* CquorinApp::OpenDocumentOfKind(int templateIndex) {
    // The template index serves as the direction of the run slot; the application template has
    // none and skips the test. This comes first, so a full direction is reported to the user,
    // while a missing window below is only traced. Both give null.
    if (templateIndex != kDocTemplateApp && !HasFreeRunSlot(templateIndex)) {
        MsgApiOrMainFrame(nullptr).Display(kMsgStyleCaution,
                                           static_cast<unsigned>(kMsgWindowLimit));
        return nullptr;
    }
    if (templateIndex == kDocTemplateApp || documents_ == nullptr) {
        // There is no web view.
        TraceText("CquorinApp::OpenDocumentOfKind %d: no such window\n", templateIndex);
        return nullptr;
    }
    return documents_->Open(templateIndex, nullptr, true);
}

CquorinDoc* CquorinApp::FindOpenDocument(int direction, const std::string& path, int kind) {
    return documents_ != nullptr ? documents_->FindOpenDocument(direction, path, kind) : nullptr;
}

int CquorinApp::CountDocuments(int templateIndex) {
    return documents_ != nullptr ? documents_->Count(templateIndex) : 0;
}

bool CquorinApp::OpenEditor(const std::string& path) {
    int pid = 0;
    const int error = plat::OpenInTextEditor(path, &pid);
    // Set once for both outcomes: exactly one of the two trace lines below follows it. The process
    // number is logged only after a successful start.
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    if (error != 0) {
        CtraceApi::TraceFile("CquorinApp::OpenEditor errno=%d\n", error);
        return false;
    }
    CtraceApi::TraceFile("CquorinApp::OpenEditor pid=%d\n", pid);
    return true;
}

// Handles the events already waiting and returns when none is left. Their handlers run inside this
// call, so the caller has to expect that windows and documents have changed afterwards.
void CquorinApp::PumpMessages() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop == nullptr) {
        return;
    }
    // Dispatch's false is not always a request to end the program: a modal
    // dialog closed earlier in the same command ends by asking its enclosing
    // loop to look again, and that loop only runs again once the command has
    // returned. A real end request is kept by the loop itself.
    while (loop->Pending()) {
        loop->Dispatch();
    }
}

// Collects what the main frame needs to know to enable its commands. Without a child frame the
// direction, engine, translating and editor fields are not written, so the caller has to pass a
// state with its defaults set.
void CquorinApp::FillAppState(DquorinAppState* state) {
    state->settingsExist = appParam_ != nullptr;
    state->scriptStepRunning = IsScriptStepRunning();
    state->tmOutputFlags = appParam_ != nullptr ? appParam_->GetTmSearchFlags() : 0;
    state->multiServer = engine_.IsMultiServer();
    CtrmAccessManage* binding = GetTrmAccessManage(true);
    state->tmBinding = binding != nullptr;
    if (binding != nullptr) {
        // The function keeps a plain pointer to the translation memory, so the state must not be
        // used after that object is deleted.
        state->tmAllows = [binding](int bindingState) {
            return binding->TMEnableUpdateCmdUI(bindingState) != 0;
        };
    }
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    state->hasChildFrame = frame != nullptr;
    if (frame != nullptr) {
        state->activeDirection = frame->GetTranKind();
        int acting = 0;
        // A frame without a direction (-1) counts as usable without asking the engine; for 0 or 1
        // the engine decides. The second value IsUse takes is not used here.
        state->engineUsable =
            state->activeDirection < 0 || engine_.IsUse(state->activeDirection, acting);
        state->translating = frame->IsTranslating();
        state->hasEditPane = frame->GetActiveEditor() != nullptr;
        state->editorView = state->hasEditPane;
    }
    // Unlike the fields above, this one looks at all frames, so a run in a window that is not
    // active counts too.
    state->anyFrameRunning = appParam_ != nullptr && appParam_->IsAnyFrameRunning() != 0;
}

// True means that the id was taken, not that something was done: the support page command answers
// true even while automation is busy and no window opens.
bool CquorinApp::OnAppCommand(int id) {
    // The add-in is asked first; an id it takes does not reach the switch.
    if (addin_ != nullptr && addin_->OnCommand(id)) {
        return true;
    }
    switch (id) {
        case kCmdAppAbout:
            ShowAbout();
            return true;
        case kCmdHelpContents:
        case kCmdHelpIndex:
        case kCmdHelpSearch:
            ShowHelp();
            return true;
        case kCmdCheckUpdates:
            RunUpnotice(false, true, true);
            return true;
        case kCmdSupportPage:
            if (appParam_ != nullptr && !docServices_.IsAutomationBusy()) {
                DfileCommandArgs args;
                args.address = appParam_->GetSupportPage().c_str();
                CcmdFileFactory(CommandContext()).Execute(kCmdNewWebWindow, &args);
            }
            return true;
        case kCmdFileOpen:
            CcmdFileFactory(CommandContext()).Execute(id);
            // Requests of second instances that waited for the command's dialogs to close run now.
            ServeHandOvers();
            return true;
        case kCmdFileNew:
        case kCmdNewWindowEJ:
        case kCmdNewWindowJE:
        case kCmdNewWebWindow:
            RunNewWindowCommand(id);
            return true;
        case kCmdModeEJ:
        case kCmdModeJE:
            // Direction 0 belongs to kCmdModeEJ and 1 to kCmdModeJE; nothing happens when the
            // active frame already has that direction.
            SwitchToDirection(id == kCmdModeEJ ? 0 : 1);
            return true;
        case kCmdSharedReloadAll:
            ReloadAllSharedFiles();
            return true;
        case kCmdSharedFiles:
            ShowSharedFiles();
            return true;
        case kCmdEnvironmentSettings:
            ShowEnvironmentSettings();
            return true;
        case kCmdAdministratorKey:
            ShowAdministratorKey();
            return true;
        case kCmdToolScript:
            CcmdToolFactory(CommandContext()).Execute(id);
            return true;
        default:
            // The frame's route table sends the application only the ids
            // above; another one is a route without a handler here.
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile("CquorinApp::OnAppCommand no handler for %d\n", id);
            return false;
    }
}

void CquorinApp::RunNewWindowCommand(int id) {
    // No window is opened under a running script, and the user is not told.
    if (docServices_.IsAutomationBusy()) {
        return;
    }
    CcmdFileFactory factory(CommandContext());
    if (id == kCmdFileNew) {
        // The windows the settings name, and which of them comes to the front.
        DfileCommandArgs args;
        if (appParam_ != nullptr) {
            // The casts keep the low 16 bits, so -1 in the settings would be passed as 65535.
            // Without settings the arguments keep their defaults.
            args.first = static_cast<std::uint16_t>(appParam_->Frame().newType);
            args.second = static_cast<std::uint16_t>(appParam_->Frame().activeType);
        }
        factory.Execute(id, &args);
    } else {
        factory.Execute(id);
    }
    // The new window's view takes the keyboard.
    if (CquorinView* view = GetActiveView()) {
        // The view is looked up after the command has run, so it is the new window's. When no
        // window was made, the view that was active before takes the keyboard again.
        if (CquorinEdit* pane = view->GetActivePane()) {
            pane->ActivatePane();
        }
    }
}

void CquorinApp::ShowAbout() {
    DquorinAboutInfo info;
    plat::GetProgramFolder(&info.programFolder);
    if (CquorinChildFrameApi* frame = GetActiveChildFrame()) {
        // Without a child frame the dialog gets the default direction of its info structure.
        info.direction = frame->GetTranKind();
    }
    info.userName = wxGetUserId().utf8_string();
    info.userFolder = appParam_ != nullptr ? appParam_->GetUserPath() : std::string();
    info.startTime = startup_.GetStartTime();
    CquorinAboutDlg dialog(mainFrame_, info);
    dialog.ShowModal();
    // The dialog is closed, so requests of second instances that waited for it can run.
    ServeHandOvers();
}

// Tests for the file before starting the browser, so that a missing help file and a browser that
// does not start get different messages. Both show the path, which stays in Shift-JIS for the
// message and is converted only for the toolkit's calls.
void CquorinApp::ShowHelp() {
    std::string page = GetHelpFilePath();
    if (page.empty() || !wxFileName::FileExists(wxString::FromUTF8(plat::Utf8FromSjis(page)))) {
        mainFrame_->MsgApi().Display(kMsgStyleCaution,
                                     plat::Sjis("ヘルプが見つかりません。") + "\n" + page);
        return;
    }
    bool opened = false;
    {
        // Its own message below says what to do; the toolkit's says only
        // that it failed.
        wxLogNull quiet;
        opened = wxLaunchDefaultBrowser(
            wxFileName::FileNameToURL(wxString::FromUTF8(plat::Utf8FromSjis(page))));
    }
    if (!opened) {
        mainFrame_->MsgApi().Display(
            kMsgStyleCaution,
            plat::Sjis("ヘルプを表示するブラウザーを起動できませんでした。\n"
                       "次のファイルをブラウザーで開いてください。\n") +
                page +
                plat::Sjis("\n\nこのコマンドでヘルプを開くには、デスクトップの設定で既定の"
                           "ブラウザーを選んでください。"));
    }
}

bool CquorinApp::CloseAllDocuments() {
    // Once closing begins, no web document is made again.
    if (webWindows_ != nullptr) {
        webWindows_->WebDocuments().SetCreateAllowed(false);
    }
    // Without documents there is nothing to close and the answer is true; otherwise it is false
    // when CloseAll did not succeed.
    return documents_ == nullptr || documents_->CloseAll();
}

std::string CquorinApp::ActiveDocumentTitle() {
    return quorin::ActiveWindowTitle(Workbook());
}

void CquorinApp::OpenChosenFile(const std::string& path) {
    // Passing the plain character pointer chooses the overload that returns the document, not the
    // start-up one that takes a string. The document is not needed here.
    OpenDocumentFile(path.c_str());
}

std::vector<std::string> CquorinApp::DocumentTitles() {
    return quorin::WindowListTitles(Workbook());
}

int CquorinApp::ActiveDocumentIndex() {
    return quorin::ActiveWindowIndex(Workbook());
}

void CquorinApp::ActivateDocument(int index) {
    quorin::ActivateListedWindow(Workbook(), index);
}

// The title and window list methods above pass this answer on untested, so the list functions they
// call have to accept null.
CexpWorkbook* CquorinApp::Workbook() const {
    return mainFrame_ != nullptr ? mainFrame_->GetWorkbook() : nullptr;
}

std::string CquorinApp::GetSharedTitle() {
    return addin_ != nullptr ? addin_->GetSharedTitle() : std::string();
}

// Takes the frame, its message service and its workbook away from the objects that would otherwise
// keep pointers into a destroyed window. The tests are needed because a start that ended early may
// not have made all of them.
void CquorinApp::OnMainFrameDestroyed() {
    // Nothing of the add-in can reach a window any more.
    if (addin_ != nullptr) {
        addin_->Close();
    }
    if (sharedFiles_) {
        sharedFiles_->SetMessages(nullptr);
    }
    // The commands lose the windows' services while the application still holds the frame pointer.
    UnregisterWindowServices();
    poster_.SetMainWindow(nullptr);
    if (documents_ != nullptr) {
        documents_->SetWorkbook(nullptr);
    }
    if (webWindows_ != nullptr) {
        webWindows_->SetWorkbook(nullptr);
    }
    if (trmHost_) {
        trmHost_->SetMainFrame(nullptr);
    }
    // Cleared last, so the steps above still see the pointer; from here on MainFrame() and
    // Workbook() give null.
    mainFrame_ = nullptr;
}
