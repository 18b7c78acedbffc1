#include "client/wx/app/quorinApp.h"

#include <sys/utsname.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "client/app/quorinEngineSet.h"
#include "client/app/quorinLeftoverWork.h"
#include "client/app/quorinMissingFiles.h"
#include "client/app/quorinOpenDocument.h"
#include "client/app/quorinSameFile.h"
#include "client/automation/dbus/quorinDbusServer.h"
#include "client/automation/quorinAutomationServer.h"
#include "client/doc/quorinBackupFile.h"
#include "client/doc/quorinDoc.h"
#include "client/doc/quorinLeftoverQuestion.h"
#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/edit/cmdEditWindowApi.h"
#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/cmd/tdic/cmdTdicWindowsApi.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsRegistry.h"
#include "client/modules/cmd/wx/cmdEditWxWindow.h"
#include "client/modules/cmd/wx/cmdWxDialogHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/appParam/dataConversionStop.h"
#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/file/wx/fileDialogsWx.h"
#include "client/modules/find/findDialogHost.h"
#include "client/modules/find/wx/findWxDialogHost.h"
#include "client/modules/gramcheck/gcBinding.h"
#include "client/modules/gramcheck/wx/gcWindowsWx.h"
#include "client/modules/opt/wx/optDictPage.h"
#include "client/modules/opt/wx/optDictRenameDlg.h"
#include "client/modules/opt/wx/optOptionPropertySheetRunner.h"
#include "client/modules/tool/script/toolScriptManager.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/util/fontProbe.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEngineLink.h"
#include "client/view/quorinView.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinAboutDlg.h"
#include "client/wx/app/quorinAddinLink.h"
#include "client/wx/app/quorinAutomationHostWx.h"
#include "client/wx/app/quorinDictOperationDialog.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinEquivPane.h"
#include "client/wx/app/quorinFileWindows.h"
#include "client/wx/app/quorinInputMethodHold.h"
#include "client/wx/app/quorinKeyboardShortcuts.h"
#include "client/wx/app/quorinModalWatch.h"
#include "client/wx/app/quorinSharedFilesWx.h"
#include "client/wx/app/quorinTdicWindows.h"
#include "client/wx/app/quorinToolWindows.h"
#include "client/wx/app/quorinToolkitAssert.h"
#include "client/wx/app/quorinToolkitLabels.h"
#include "client/wx/app/quorinToolkitLog.h"
#include "client/wx/app/quorinTrmHost.h"
#include "client/wx/app/quorinWebWindows.h"
#include "client/wx/app/splashWnd.h"
#include "client/wx/print/quorinPageSetupHost.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/synodlg/thes.h"
#include "components/synodlg/wx/thesDlg.h"
#include "components/wordtagej/wordtagej.h"
#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/pathUtil.h"
#include "platform/threadPriority.h"
#include "platform/wx/idlePassWx.h"
#include "platform/wx/messageButtonsWx.h"
#include "platform/wx/openMenusWx.h"
#include "platform/wx/printDialogsWx.h"

namespace {

// Failure until the application has run: the toolkit may refuse to start
// (no display) before OnInit.
int g_exitCode = 1;
// The command line kept before the toolkit started (KeepArguments).
std::vector<const char*> g_arguments;
// Set by SIGTERM and SIGINT: the program then closes as if the user closed it.
volatile std::sig_atomic_t g_closeRequested = 0;

extern "C" void RequestClose(int) {
    g_closeRequested = 1;
}

// The translation memory's own settings file in the user folder.
constexpr const char* kTmSettingsFile = "TransMem.ini";
// How long a second instance waits for the first to listen, and then for
// its answer (the running instance may ask the user about the file first).
constexpr int kHandOverConnectSeconds = 15;
constexpr int kHandOverAnswerSeconds = 60;
// How often the first instance looks for second instances and close requests.
constexpr int kInstancePollMs = 100;
// Said when a document with work left was not opened at the start.
constexpr std::string_view kLeftoverKept =
    "次の文書の保存されていなかった変更は、バックアップファイルに残してあります。"
    "次回の起動時に、もう一度復元するか尋ねます。%s";
// How long the files named on the command line wait for the main window to
// become active.
constexpr int kCommandLineFallbackMs = 2000;
constexpr int kSplashOptions =
    CsplashWnd::kFadeIn | CsplashWnd::kFadeOut | CsplashWnd::kShadow | CsplashWnd::kCentreScreen;

std::string ProgramFolder() {
    std::string folder;
    plat::GetProgramFolder(&folder);
    return folder;
}

void TraceLine(const char* format, const std::string& text) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, text);
}

}  // namespace

CquorinApp::CquorinApp()
    : startup_(*this),
      engine_(CmtBridgeGlossEngine::Factory()),
      instanceTimer_(this),
      modalWatch_(std::make_unique<CquorinModalWatch>()) {}

CquorinApp::~CquorinApp() {
    CdefwordAssignor::InstallTables(nullptr);
    SetFontProbe(nullptr);
}

int CquorinApp::ExitCode() {
    return g_exitCode;
}

void CquorinApp::KeepArguments(int argc, char** argv) {
    g_arguments.assign(argv, argv + argc);
}

bool CquorinApp::OnInit() {
    InstallToolkitAssertHandler();
    InstallToolkitLog();
    std::signal(SIGTERM, RequestClose);
    std::signal(SIGINT, RequestClose);
    // A long conversion of a document holds the window: the signal ends it.
    SetDocumentConversionStop(&g_closeRequested);
    Bind(wxEVT_TIMER, &CquorinApp::OnInstanceTimer, this);
    // The toolkit's own parser would refuse the program's switches.
    if (g_arguments.empty()) {
        commandLine_.Parse(argc, argv);
    } else {
        commandLine_.Parse(static_cast<int>(g_arguments.size()), g_arguments.data());
    }
    SetAppName("tolvane");
    SetAppDisplayName("Tolvane");
    // The toolkit's catalogue is for its dialogs, not the main window: it is
    // read at the first idle, after the window's first paint, or before a
    // box shown earlier (CquorinModalWatch::Enter).
    CallAfter([] { UseJapaneseToolkitLabels(); });
    // The main window's text boxes take the desktop's input method from
    // the first idle on, or from a box shown earlier (CquorinModalWatch).
    HoldDesktopInputMethod();
    CallAfter([] { ReleaseDesktopInputMethod(); });
    // The dictionaries load once the window takes input: loading meanwhile
    // took processors from the start. Pending calls run at the first idle,
    // after the window's first paint.
    plat::HoldBackgroundWork();
    CallAfter([] { plat::ReleaseBackgroundWork(); });
    // Close requests are served from the start on: a box of the start (or of
    // its failure) that nobody answers must not keep the program.
    instanceTimer_.Start(kInstancePollMs);
    if (startup_.InitInstance(commandLine_)) {
        started_ = true;
        StartAutomationServer();
        OpenCommandLineFilesWhenShown();
        return true;
    }
    plat::EndBackgroundWork();
    // The toolkit skips OnExit after a failed start, so shut down here; the
    // add-in's channel closes first, as the frame is destroyed only later.
    if (addin_ != nullptr) {
        addin_->Close();
    }
    if (mainFrame_ != nullptr) {
        mainFrame_->Destroy();
        mainFrame_ = nullptr;
    }
    g_exitCode = startup_.ExitInstance();
    instanceTimer_.Stop();
    return false;
}

bool CquorinApp::ProcessIdle() {
    platwx::IdlePassScope pass;
    return DestructionHoldApp::ProcessIdle();
}

int CquorinApp::OnExit() {
    plat::EndBackgroundWork();
    instanceTimer_.Stop();
    StopAutomationServer();
    g_exitCode = startup_.ExitInstance();
    DestructionHoldApp::OnExit();
    return g_exitCode;
}

// ---- Start-up steps ----

bool CquorinApp::AcquireSingleInstance() {
    int error = quorin::PrepareRuntimeFolder(&runtimeFolder_);
    if (error != 0) {
        TraceLine("CquorinApp::AcquireSingleInstance no runtime folder: %s\n",
                  std::strerror(error));
        runtimeFolder_.clear();
        return true;
    }
    bool first = instanceLock_.Acquire(runtimeFolder_, &error);
    if (error != 0) {
        TraceLine("CquorinApp::AcquireSingleInstance no lock: %s\n", std::strerror(error));
    }
    return first;
}

int CquorinApp::HandOverToRunningInstance(const CquorinCommandLineInfo& commandLine) {
    quorin::HandOverRequest request;
    for (const std::string& name : commandLine.GetFileNames()) {
        request.files.push_back(quorin::ProgramPathOfArgument(name));
    }
    return quorin::SendHandOver(runtimeFolder_, request, kHandOverConnectSeconds,
                                kHandOverAnswerSeconds, &g_closeRequested);
}

bool CquorinApp::QueryOsVersion(std::string* text) {
    utsname name{};
    if (uname(&name) != 0) {
        return false;
    }
    *text = std::string(name.sysname) + "," + name.release + "(" + name.version + ")";
    return true;
}

bool CquorinApp::InitSettings(std::string* error) {
    // The toolkit reads the font configuration while the start goes on; the
    // settings ask about the desktop's fonts once the main window is made.
    // Reading it here first took about a twentieth of the start.
    toolkitFonts_ = std::make_unique<CquorinToolkitFonts>();
    SetFontProbe(toolkitFonts_.get());
    appParam_ = std::make_unique<CdataAppParam>();
    appParam_->SetAppServices(this);
    if (appParam_->Init() == 0) {
        *error = appParam_->GetInitError();
        return false;
    }
    // The main frame's menus and notices ask the service at their making.
    // A start held by a team's records ends on the signal.
    sharedFiles_ = std::make_unique<CquorinSharedFilesWx>(*this, &g_closeRequested);
    defwordTables_ = std::make_unique<CdefwordTables>(
        std::array<std::string, 2>{appParam_->GetSystemSubPath(0), appParam_->GetSystemSubPath(1)});
    CdefwordAssignor::InstallTables(defwordTables_.get());
    return true;
}

bool CquorinApp::IsSplashEnabled() {
    return appParam_->Frame().splash != 0;
}

void CquorinApp::ShowSplash() {
    auto* splash = new CsplashWnd;
    if (!splash->Create(nullptr, 0, kSplashOptions)) {
        delete splash;
        return;
    }
    splash_ = splash;
    if (splash->LoadBitmap(wxString::FromUTF8(ProgramFolder() + "SplashB.bmp"), -1, -1, -1)) {
        splash->ShowSplash();
    }
}

void CquorinApp::HideSplash() {
    if (splash_) {
        if (splash_->IsShown()) {
            splash_->HideAndDestroy();
        } else {
            splash_->Destroy();
        }
        splash_ = nullptr;
    }
}

bool CquorinApp::LoadEngineSet() {
    return ::LoadEngineSet(engine_.IsMultiServer(), LoadEngineSetString, &engineSet_);
}

bool CquorinApp::InitEngine() {
    const DdataEngineSettings& settings = appParam_->Engine();
    engine_.SetCommandPoster(&poster_);
    return engine_.Init(appParam_->GetSystemPath(), settings.timeOut, settings.forcedStart,
                        static_cast<int>(engineSet_.size()), engineSet_.data());
}

void CquorinApp::StartLoadingTranslationMemory() {
    trmHost_ = std::make_unique<CquorinTrmHost>(*appParam_, poster_);
    trmAccess_ = std::make_unique<CtrmAccessManage>(*trmHost_);
    // Each document window tells the memory its direction through the
    // settings when it is made and when it becomes active.
    appParam_->SetTrmAccessManage(trmAccess_.get());
    std::string library = appParam_->GetTmDllPath();
    if (!library.empty() && library[0] != '/') {
        library = CombinePath(ProgramFolder(), library);
    }
    // The memory keeps its list of memories and its settings per user, beside
    // the user's memories: the install's defaults file is shared by every user
    // and, installed, written by none.
    trmAccess_->LoadInBackground(appParam_->GetRegistryBase(),
                                 appParam_->GetUserPath() + kTmSettingsFile,
                                 appParam_->GetCommonPath(), appParam_->GetUserPath(), library);
}

int CquorinApp::TranslationMemoryLoadResult() {
    return trmAccess_->LoadResult();
}

int CquorinApp::GetTmInitSwitch() {
    return appParam_->GetTMIniSw();
}

int CquorinApp::InitTranslationMemory() {
    return trmAccess_->Init();
}

bool CquorinApp::InitPartOfSpeechTables() {
    std::string folder = appParam_->GetSystemSubPath(0);
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return td_init_ej(folder) >= 0;
}

void CquorinApp::EndPartOfSpeechTables() {
    td_end_ej();
}

void CquorinApp::CreateKeyboardShortcuts(std::string* problem) {
    keyboardShortcuts_ = std::make_unique<CquorinKeyboardShortcuts>(appParam_->GetUserPath());
    *problem = keyboardShortcuts_->Start();
}

void CquorinApp::DeleteKeyboardShortcuts() {
    keyboardShortcuts_.reset();
}

bool CquorinApp::LoadDocumentConverter() {
    return appParam_->LoadDocbridge() != 0;
}

bool CquorinApp::CreateDocumentTemplates() {
    docLink_ = std::make_unique<CdataAppParamDocLink>(*appParam_);
    settingsSheet_ = std::make_unique<CoptOptionPropertySheetRunner>(appParam_.get());
    docLink_->SetSettingsSheet(settingsSheet_.get());
    docLink_->SetDictNameAsker([this](std::string_view preset, std::string& name) {
        return AskDictionaryName(mainFrame_, preset, name);
    });
    docLink_->SetStyleShower([this](std::string_view name, int direction) {
        if (mainFrame_ != nullptr) {
            mainFrame_->FillStyleCombo(name, direction);
            mainFrame_->SelectStyle(name, true);
        }
    });
    engineLink_ = std::make_unique<CquorinEngineLink>(engine_);
    DquorinDocWindowServices services;
    services.app = appParam_.get();
    services.docLink = docLink_.get();
    services.env = &docServices_;
    services.frameApp = &docServices_;
    services.engines = engineLink_.get();
    services.docHost = &docServices_;
    documents_ = std::make_unique<CquorinDocuments>(services, poster_);
    DquorinWebWindowServices web;
    web.app = appParam_.get();
    web.clipboard = docServices_.GetClipboard();
    web.viewEnv = &docServices_;
    web.commands = &commandServices_;
    web.closing = [this] {
        return g_closeRequested != 0 || closingFromOutside_ || mainFrame_ == nullptr ||
               mainFrame_->IsBeingDeleted();
    };
    webWindows_ = std::make_unique<CquorinWebWindows>(web, *documents_);
    return true;
}

bool CquorinApp::CreateMainFrame() {
    mainFrame_ = new CquorinMainFrame(*this);
    if (!mainFrame_->CreateFrame()) {
        mainFrame_->Destroy();
        mainFrame_ = nullptr;
        return false;
    }
    SetTopWindow(mainFrame_);
    poster_.SetMainWindow(mainFrame_);
    if (documents_) {
        documents_->SetWorkbook(mainFrame_->GetWorkbook());
    }
    if (webWindows_) {
        webWindows_->SetWorkbook(mainFrame_->GetWorkbook());
    }
    if (trmHost_) {
        trmHost_->SetMainFrame(mainFrame_);
    }
    SetQuorinAppServices(this);
    appService_ = CcmdServiceRegistration(commandServices_, &DcmdServices::app,
                                          static_cast<CquorinAppServices*>(this));
    RegisterWindowServices();
    if (sharedFiles_) {
        sharedFiles_->SetMessages(&mainFrame_->MsgApi());
    }
    return true;
}

void CquorinApp::RegisterWindowServices() {
    windowServices_.emplace_back(commandServices_, &DcmdServices::trs, &trsHost_);
    windowServices_.emplace_back(commandServices_, &DcmdServices::web, webWindows_.get());
    windowServices_.emplace_back(commandServices_, &DcmdServices::pageSetup, &PageSetupDialog());
    CoptDictPage::SetDefaultOperationDialog(RunDictOperationDialog);
    auto windowOf = [this](CquorinViewApi* view) -> CquorinDocWindow* {
        for (CquorinDocWindow* window : documents_->Windows()) {
            if (&window->Page().View()->Core() == view) {
                return window;
            }
        }
        return nullptr;
    };
    auto focusView = [this](CquorinViewApi* view) { FocusView(view); };
    findDialogs_ =
        std::make_unique<CfindWxDialogHost>(mainFrame_, &poster_, focusView, &commandServices_);
    windowServices_.emplace_back(commandServices_, &DcmdServices::findDialogs, findDialogs_.get());
    findDialogs_->SetWebKeywordBox(
        [this] {
            return mainFrame_ != nullptr ? mainFrame_->GetWebSearchKeyword() : std::string();
        },
        [this](const std::string& keyword) {
            if (mainFrame_ != nullptr) {
                mainFrame_->SetWebSearchKeyword(keyword);
            }
        });
    commandDialogs_ = std::make_unique<CcmdWxDialogHost>(mainFrame_);
    windowServices_.emplace_back(commandServices_, &DcmdServices::dialogs, commandDialogs_.get());
    editWindow_ = std::make_unique<CcmdEditWxWindow>(
        [this, windowOf](CquorinViewApi* view) -> wxWindow* {
            CquorinDocWindow* window = windowOf(view);
            return window != nullptr ? static_cast<wxWindow*>(window) : mainFrame_;
        },
        focusView);
    windowServices_.emplace_back(commandServices_, &DcmdServices::editWindow, editWindow_.get());
    thesChooser_ =
        std::make_unique<CthesWxChooser>([this](const void*) -> wxWindow* { return mainFrame_; });
    SetThesChooser(thesChooser_.get());
    if (CeqivMainCtrlBar* bar = mainFrame_->GetEquivBar()) {
        equivPane_ = std::make_unique<CquorinEquivPane>(*this, *bar);
        windowServices_.emplace_back(commandServices_, &DcmdServices::equivPane, equivPane_.get());
    }
    fileScripts_ = std::make_unique<CtoolFileScriptList>(*appParam_);
    windowServices_.emplace_back(commandServices_, &DcmdServices::fileScripts, fileScripts_.get());
    fileDialogs_ = std::make_unique<CfileDialogsWx>(*appParam_, mainFrame_, fileScripts_.get());
    windowServices_.emplace_back(commandServices_, &DcmdServices::fileDialogs, fileDialogs_.get());
    fileWindows_ = std::make_unique<CquorinFileWindows>(*this);
    windowServices_.emplace_back(commandServices_, &DcmdServices::fileWindows, fileWindows_.get());
    tdicWindows_ = std::make_unique<CquorinTdicWindows>(*this);
    windowServices_.emplace_back(commandServices_, &DcmdServices::tdicWindows, tdicWindows_.get());
    windowServices_.emplace_back(commandServices_, &DcmdServices::japaneseWords,
                                 tdicWindows_.get());
    toolWindows_ = std::make_unique<CquorinToolWindows>(
        *this, *appParam_, mainFrame_, [windowOf](CquorinViewApi* view) -> wxWindow* {
            return static_cast<wxWindow*>(windowOf(view));
        });
    windowServices_.emplace_back(commandServices_, &DcmdServices::toolWindows, toolWindows_.get());
}

void CquorinApp::FocusView(CquorinViewApi* view) {
    for (CquorinDocWindow* window : documents_->Windows()) {
        if (&window->Page().View()->Core() == view) {
            documents_->Activate(*window);
            window->SetFocus();
            return;
        }
    }
}

void CquorinApp::UnregisterWindowServices() {
    // No command finds a seam from here on.
    windowServices_.clear();
    toolWindows_.reset();
    tdicWindows_.reset();
    fileWindows_.reset();
    fileDialogs_.reset();
    fileScripts_.reset();
    equivPane_.reset();
    SetThesChooser(nullptr);
    thesChooser_.reset();
    editWindow_.reset();
    commandDialogs_.reset();
    findDialogs_.reset();
    CoptDictPage::SetDefaultOperationDialog(nullptr);
}

void CquorinApp::StartLoadingGrammarRules() {
    DuckPrepareGc(appParam_->GetCommonPath());
}

bool CquorinApp::InitGrammarChecker() {
    englishChecker_ = false;
    appParam_->Option().grammarCheckAvailable = 0;
    const std::string common = appParam_->GetCommonPath();
    gcWindows_ = std::make_unique<CgcWindowsWx>(common + "help/");
    Trace("CquorinApp::InitInstance() Call DuckInitGc()\n");
    if (DuckInitGc(mainFrame_->MsgApi(), *gcWindows_, mainFrame_, common,
                   appParam_->GetUserPath() + "englishCheck.dic", 0) < 0) {
        mainFrame_->MsgApi().Display(kMsgStyleCaution,
                                     plat::Sjis("スペルチェックの辞書ファイルが見つかりません。\n"
                                                "スペルチェックの機能が使えません。"));
        gcWindows_.reset();
        return false;
    }
    docLink_->SetGrammarLevelSetter([](int level) { return DuckSetGcMode(level); });
    appParam_->Option().grammarCheckAvailable = 1;
    englishChecker_ = true;
    return englishChecker_;
}

bool CquorinApp::InitAddInChannel() {
    if (mainFrame_ == nullptr || appParam_ == nullptr) {
        return false;
    }
    addin_ = std::make_unique<CquorinAddinLink>(*this);
    return addin_->Init(*mainFrame_, appParam_->GetProductKey(), mainFrame_->MsgApi());
}

void CquorinApp::OpenCommandLineFilesWhenShown() {
    // A question of the open (the pre-open dialog) shown before the window
    // manager has put up the main window lands beneath it, where nobody sees
    // the modal box that holds the program.
    auto open = [this] {
        if (std::exchange(commandLineOpened_, true)) {
            return;
        }
        commandLineFallback_.Stop();
        CallAfter([this] { startup_.OpenCommandLineFiles(commandLine_); });
    };
    if (mainFrame_ == nullptr || !mainFrame_->IsShown()) {
        open();
        return;
    }
    mainFrame_->Bind(wxEVT_ACTIVATE, [open](wxActivateEvent& event) {
        if (event.GetActive()) {
            open();
        }
        event.Skip();
    });
    commandLineFallback_.Bind(wxEVT_TIMER, [open](wxTimerEvent&) { open(); });
    commandLineFallback_.StartOnce(kCommandLineFallbackMs);
}

void CquorinApp::LoadPlacement() {
    mainFrame_->GetPlacement(&placement_);
    placement_.showCmd = appParam_->Frame().maximize != 0 ? 3 : 1;
    appParam_->LoadFrame(&placement_, nullptr);
}

void CquorinApp::ShowMainFrame(bool visibleToUser) {
    mainFrame_->SetVisibleToUser(visibleToUser);
    mainFrame_->ApplyPlacement(placement_);
    if (visibleToUser) {
        mainFrame_->Show();
    }
}

void CquorinApp::DisableBackupsForThisRun() {
    appParam_->SetBackupIntervalForThisRun(0);
}

void CquorinApp::ActivateActiveView() {
    if (wxWindow* sheet = mainFrame_->GetWorkbook()->GetActiveSheet()) {
        sheet->SetFocus();
    }
}

bool CquorinApp::StartInstanceServer() {
    if (runtimeFolder_.empty()) {
        return false;
    }
    int error = instanceServer_.Listen(runtimeFolder_);
    if (error != 0) {
        TraceLine("CquorinApp::StartInstanceServer %s\n", std::strerror(error));
        return false;
    }
    return true;
}

void CquorinApp::RunUpnotice(bool windowPosition, bool messageIfNone, bool forced) {
    std::string program = appParam_->GetSystemPath() + "bin/upnotice";
    if (access(program.c_str(), X_OK) != 0) {
        TraceLine("CquorinApp::RunUpnotice no update checker: %s\n", program);
        // Asked for from the menu, the answer says where to look instead.
        if (messageIfNone) {
            mainFrame_->MsgApi().Display(
                kMsgStyleNotice,
                plat::Sjis("このインストールには更新を確認するプログラムがありません。\n"
                           "最新版はサポートページで確認してください:\n%s"),
                appParam_->GetSupportPage());
        }
        return;
    }
    std::vector<std::string> args = {program, "/all"};
    if (messageIfNone) {
        args.push_back("/showmsgifnone");
    }
    if (windowPosition) {
        args.insert(args.end(), {"/winpos", "rightbottom"});
    }
    if (forced) {
        args.push_back("/forced");
    }
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    argv.push_back(nullptr);
    if (wxExecute(const_cast<char**>(argv.data()), wxEXEC_ASYNC) <= 0) {
        mainFrame_->MsgApi().Display(kMsgStyleError,
                                     plat::Sjis("アップデートの確認中にエラーが発生しました。"));
    }
}

bool CquorinApp::OpenDocumentFile(const std::string& path) {
    return OpenFileByName(quorin::ProgramPathOfArgument(path).c_str());
}

bool CquorinApp::OpenFileByName(const char* path) {
    TraceLine("CquorinApp::OpenDocumentFile %s\n", path);
    CquorinOpenDocument open(*this);
    return open.Open(path) != nullptr || open.IsShownInWebView();
}

CquorinDoc* CquorinApp::OpenDocumentFile(const char* path) {
    TraceLine("CquorinApp::OpenDocumentFile %s\n", path);
    CquorinOpenDocument open(*this);
    return open.Open(path);
}

void CquorinApp::OfferLeftoverWork() {
    if (mainFrame_ == nullptr || appParam_ == nullptr || !mainFrame_->IsShown()) {
        return;
    }
    // The work folder and the native files of both directions, and the
    // documents of the windows.
    class Source : public CquorinLeftoverSource {
      public:
        Source(const CdataAppParam& app, const CquorinDocuments* documents)
            : work_(app.GetWorkPath()),
              extensions_{app.GetNativeExtension(0), app.GetNativeExtension(1)},
              documents_(documents) {}
        bool IsRegularFile(const std::string& path) override { return plat::IsRegularFile(path); }
        bool IsOpenDocument(const std::string& path) override {
            if (documents_ == nullptr) {
                return false;
            }
            const std::vector<CquorinDocWindow*> windows = documents_->Windows();
            return std::ranges::any_of(windows, [&](CquorinDocWindow* window) {
                return QuorinIsSameFile(window->Document().GetPathName(), path);
            });
        }
        bool IsNativeDocument(const std::string& path) override {
            return std::ranges::any_of(extensions_, [&](const std::string& extension) {
                return plat::AsciiEndsWithNoCase(path, extension);
            });
        }
        std::vector<std::string> LeftoversOf(const std::string& path, int direction) override {
            return CquorinBackupFile::FindLeftoversOf(path, work_,
                                                      extensions_[static_cast<size_t>(direction)]);
        }

      private:
        std::string work_;
        std::array<std::string, 2> extensions_;
        const CquorinDocuments* documents_;
    };
    Source source(*appParam_, documents_.get());
    // The recent files are written as they change, so a crash keeps the
    // documents of the last run among them.
    const DquorinLeftoverWork work = FindLeftoverWork(mainFrame_->RecentFiles(), source);
    TraceLine("CquorinApp::OfferLeftoverWork %s documents\n",
              std::to_string(work.documents.size()));
    // One the user did not let open (the pre-open box of a text cancelled)
    // keeps its work in its backups, which the next start offers again.
    std::string kept;
    for (const std::string& path : work.documents) {
        if (!RecoverLeftoverOf(path, work.backupsOf.at(path))) {
            kept += "\r\n" + path;
        }
    }
    if (!kept.empty()) {
        mainFrame_->MsgApi().Display(kMsgStyleNotice, plat::Sjis(kLeftoverKept), kept);
    }
    if (work.untitled[0]) {
        RunNewWindowCommand(kCmdNewWindowEJ);
    }
    if (work.untitled[1]) {
        RunNewWindowCommand(kCmdNewWindowJE);
    }
}

bool CquorinApp::RecoverLeftoverOf(const std::string& path,
                                   const std::vector<std::string>& offered) {
    // The question comes first, naming the document: a question its open
    // asks (a text's pre-open box) is then known to be for that document,
    // and a document whose work is not taken back is not opened at all.
    for (const int direction : {0, 1}) {
        const std::string extension = appParam_->GetNativeExtension(direction);
        for (const CquorinBackupFile::Leftover& leftover :
             CquorinBackupFile::LeftoversOf(path, appParam_->GetWorkPath(), extension)) {
            if (std::ranges::find(offered, leftover.path) == offered.end()) {
                continue;
            }
            const EquorinLeftoverAnswer answer =
                AskAboutLeftover(mainFrame_->MsgApi(), path, leftover, extension);
            if (answer == EquorinLeftoverAnswer::kCancelled) {
                return true;
            }
            if (answer == EquorinLeftoverAnswer::kRecover) {
                TraceLine("CquorinApp::OpenDocumentFile %s\n", path);
                CquorinOpenDocument open(*this);
                open.RecoverInDirection(direction);
                CquorinDoc* document = open.Open(path);
                return document != nullptr && document->RecoverBackup(leftover) == 1;
            }
        }
    }
    return true;
}

void CquorinApp::ShowPlainMessage(const std::string& text) {
    // Said before the main window may exist: the title comes from the
    // settings as the main window's does.
    const std::string title = appParam_ != nullptr && !appParam_->GetProductTitle().empty()
                                  ? appParam_->GetProductTitle()
                                  : std::string("Tolvane");
    // Owned by the main window once it shows, so that the box opens over
    // its middle and not in the screen's corner.
    wxWindow* owner = mainFrame_ != nullptr && mainFrame_->IsShown() ? mainFrame_ : nullptr;
    platwx::MessageBox(wxString::FromUTF8(plat::Utf8FromSjis(text)),
                       wxString::FromUTF8(plat::Utf8FromSjis(title)), wxOK | wxICON_ERROR, owner);
}

void CquorinApp::Trace(const std::string& line) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("%s", line);
}

// ---- Shutdown steps ----

void CquorinApp::TermEngine() {
    // The document windows went with the main frame.
    webWindows_.reset();
    documents_.reset();
    engineLink_.reset();
    engine_.Term();
    if (englishChecker_) {
        DuckTermGc();
        englishChecker_ = false;
    }
    gcWindows_.reset();
}

void CquorinApp::FreeEngineSet() {
    engineSet_.clear();
}

void CquorinApp::DeleteTranslationMemory() {
    if (appParam_ != nullptr) {
        appParam_->SetTrmAccessManage(nullptr);
    }
    trmAccess_.reset();
    trmHost_.reset();
}

void CquorinApp::DeleteRunSlots() {
    CcmdTrsRegistry::Instance().DeleteAllRunSlots();
}

void CquorinApp::ReleaseSingleInstance() {
    instanceServer_.AnswerWaiting(quorin::kHandOverFailed);
    instanceServer_.Close();
    instanceLock_.Release();
}

void CquorinApp::DeleteSettings() {
    appService_.End();
    SetQuorinAppServices(nullptr);
    docLink_.reset();
    appParam_.reset();
}

// ---- Second instances ----

bool CquorinApp::RequestsMayRun() const {
    // Inside a menu's loop a request could close the window the menu
    // belongs to, and the loop would never end.
    return !modalWatch_->IsModalOpen() && !platwx::IsMenuOpen();
}

bool CquorinApp::IsModalWindowOpen() {
    return modalWatch_->IsModalOpen();
}

void CquorinApp::OnInstanceTimer(wxTimerEvent&) {
    if (g_closeRequested != 0) {
        // The menus and modal windows open at that moment are cancelled
        // first, menus and then the innermost window first, then a page's
        // print dialog (cancelling loses nothing); the windows go once their
        // loops have ended, and once the start is done.
        if (platwx::CancelOpenMenus() || modalWatch_->CancelInnermost() ||
            platwx::CancelPrintDialogs() || !started_ || mainFrame_ == nullptr) {
            return;
        }
        g_closeRequested = 0;
        // Closed as the close button does, but with nobody to answer: a
        // document's changes go to its backup, and any other question is
        // answered Cancel without being shown.
        closingFromOutside_ = true;
        modalWatch_->RefuseBoxes(true);
        mainFrame_->Close(true);
        modalWatch_->RefuseBoxes(false);
        modalWatch_->TakeRefusedText();
        closingFromOutside_ = false;
        return;
    }
    instanceServer_.Poll();
    if (modalWatch_->IsModalOpen()) {
        // A dialog may stay open for long: the second start is told at once
        // that its files are taken, and they open when the dialog closes.
        // The server bounds how many wait so; one more is refused.
        instanceServer_.AnswerWaiting(quorin::kHandOverQueued);
        return;
    }
    // Served from the event queue, not from inside the timer: a dialog the
    // opening shows must not stop this timer, which also serves close requests.
    if (instanceServer_.Waiting() > 0 && !platwx::IsMenuOpen()) {
        CallAfter([this] { ServeHandOvers(); });
    }
}

void CquorinApp::ServeHandOvers() {
    // A closing program opens nothing more.
    while (instanceServer_.Waiting() > 0 && RequestsMayRun() && mainFrame_ != nullptr &&
           !mainFrame_->IsBeingDeleted() && g_closeRequested == 0) {
        std::unique_ptr<quorin::CquorinHandOverCall> call = instanceServer_.Accept();
        if (call == nullptr) {
            return;
        }
        if (!call->IsAnswered() && call->SenderGone()) {
            // It stopped waiting before it was answered (it was ended): the
            // files are not opened behind its back.
            continue;
        }
        if (mainFrame_->IsIconized()) {
            mainFrame_->Iconize(false);
        }
        mainFrame_->Show();
        mainFrame_->Raise();
        std::vector<std::string> present;
        const std::vector<std::string> missing = quorin::SplitMissingFiles(
            call->Request().files, [this](const std::string& path) { return FileExists(path); },
            &present);
        if (!missing.empty()) {
            TraceLine("CquorinApp::ServeHandOvers %s files missing\n",
                      std::to_string(missing.size()));
            mainFrame_->MsgApi().Display(kMsgStyleFailure,
                                         plat::Sjis("次のファイルが見つかりません。\n\n%s"),
                                         quorin::ListOfMissingFiles(missing));
        }
        size_t failed = missing.size();
        for (const std::string& path : present) {
            if (!OpenFileByName(path.c_str())) {
                ++failed;
            }
        }
        call->Answer(failed == 0 ? quorin::kHandOverOpened : quorin::kHandOverFailed);
    }
}
