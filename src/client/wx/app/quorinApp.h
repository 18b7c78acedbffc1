// The application object: starts and stops the program in the order of
// CquorinStartup, serves the lower modules (CquorinAppServices) and the main
// frame, runs the application's own commands and serves second instances.
#pragma once

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/quorinCommandLineInfo.h"
#include "client/app/quorinInstanceChannel.h"
#include "client/app/quorinOpenDocumentHost.h"
#include "client/app/quorinStartup.h"
#include "client/app/quorinStartupHost.h"
#include "client/modules/cmd/cmdContext.h"
#include "client/modules/cmd/cmdServiceRegistration.h"
#include "client/seams/quorinAppServices.h"
#include "client/wx/app/quorinCommandPosterWx.h"
#include "client/wx/app/quorinDocServices.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinToolkitFonts.h"
#include "client/wx/app/quorinTrsHost.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/winTypes.h"
#include "platform/wx/destructionHoldWx.h"

class CdataAppParam;
class CdataAppParamDocLink;
class CgcWindowsWx;
class CdefwordTables;
class CtoolFileScriptList;
class CquorinAddinLink;
class CquorinAutomationHostWx;
class CquorinAutomationServer;
class CquorinDbusServer;
class CquorinDocuments;
class CquorinEngineLink;
class CquorinEquivPane;
class CfindWxDialogHost;
class CcmdWxDialogHost;
class CcmdEditWxWindow;
class CfileDialogsWx;
class CquorinTdicWindows;
class CquorinToolWindows;
class CquorinViewApi;
class CquorinFileWindows;
class CquorinKeyboardShortcuts;
class CquorinModalWatch;
class CthesWxChooser;
class CquorinTrmHost;
class CquorinSharedFilesWx;
class CquorinWebWindows;
class CsplashWnd;
class CtrmAccessManage;
class CoptOptionPropertySheetRunner;

class CquorinApp : public platwx::DestructionHoldApp,
                   public CquorinStartupHost,
                   public CquorinAppServices,
                   public CquorinMainFrameOwner,
                   public CquorinOpenDocumentHost {
  public:
    CquorinApp();
    ~CquorinApp() override;

    bool OnInit() override;
    int OnExit() override;
    // One idle pass of the windows, marked for those that read the
    // program's state once per pass.
    bool ProcessIdle() override;
    // The program's exit code once the application has ended.
    static int ExitCode();
    // The command line as the system gave it, before the toolkit starts: the
    // toolkit's own copy keeps only the ASCII of each argument, and a file
    // named in Japanese would not be found.
    static void KeepArguments(int argc, char** argv);

    // Opens a file by name (recent list, hand-over, command line).
    CquorinDoc* OpenDocumentFile(const char* path);
    CmtBridgeManage& Engines() { return engine_; }
    // The English grammar and spelling checker started.
    bool IsEnglishCheckerAvailable() const { return englishChecker_; }
    plat::CommandPoster& Poster() { return poster_; }
    // What the document views ask of the application (its wait cursor, ...).
    CquorinDocServices& DocServices() { return docServices_; }
    // Null before the main frame is made and after it is gone.
    CquorinMainFrame* MainFrame() const { return mainFrame_; }
    // The document windows; they exist from the template step of start-up.
    CquorinDocuments& Documents() { return *documents_; }
    // The web windows; null before the document templates are made.
    CquorinWebWindows* WebWindows() const { return webWindows_.get(); }
    // Runs pending requests of second instances (those that arrive while a
    // modal window is open are answered as taken and wait for it to close;
    // while a menu is open they wait for it to close).
    void ServeHandOvers();
    // The modal windows open now (message boxes included).
    CquorinModalWatch& ModalWatch() { return *modalWatch_; }
    // Null while the program serves no automation.
    CquorinAutomationHostWx* AutomationHost() { return automationHost_.get(); }
    // A script's sed step runs (its automation call waits for it).
    bool IsScriptStepRunning() const;
    // SIGTERM or SIGINT is closing the program: nobody answers questions.
    bool IsClosingFromOutside() const { return closingFromOutside_; }
    // Shows the view's document window and gives it the keyboard.
    void FocusView(CquorinViewApi* view);
    // The options sheet: kind 0 the environment settings, 1 the translation
    // settings of the active document's direction; the start value and
    // flag go to the sheet. The sheet's answer, 2 when it was not shown.
    int ShowOptionSheet(int kind, int startValue, int startFlag);
    // Started for an automation client ("-Embedding", "--automation").
    bool IsAutomationStart() const { return startup_.IsAutomation(); }

    // ---- CquorinStartupHost ----
    bool AcquireSingleInstance() override;
    int HandOverToRunningInstance(const CquorinCommandLineInfo& commandLine) override;
    bool QueryOsVersion(std::string* text) override;
    bool InitSettings(std::string* error) override;
    bool IsSplashEnabled() override;
    void ShowSplash() override;
    bool LoadEngineSet() override;
    bool InitEngine() override;
    void StartLoadingTranslationMemory() override;
    int TranslationMemoryLoadResult() override;
    int GetTmInitSwitch() override;
    int InitTranslationMemory() override;
    bool InitPartOfSpeechTables() override;
    void CreateKeyboardShortcuts(std::string* problem) override;
    bool LoadDocumentConverter() override;
    bool CreateDocumentTemplates() override;
    bool CreateMainFrame() override;
    void StartLoadingGrammarRules() override;
    bool InitGrammarChecker() override;
    bool InitAddInChannel() override;
    void LoadPlacement() override;
    void ShowMainFrame(bool visibleToUser) override;
    void DisableBackupsForThisRun() override;
    void ActivateActiveView() override;
    void HideSplash() override;
    bool StartInstanceServer() override;
    bool StartSharedFileMgr() override;
    void StartSharedFileTimers() override;
    void RunUpnotice(bool windowPosition, bool messageIfNone, bool forced) override;
    bool OpenDocumentFile(const std::string& path) override;
    void OfferLeftoverWork() override;
    void ShowPlainMessage(const std::string& text) override;
    void Trace(const std::string& line) override;
    void TermEngine() override;
    void FreeEngineSet() override;
    void DeleteTranslationMemory() override;
    void EndPartOfSpeechTables() override;
    void DeleteKeyboardShortcuts() override;
    void DeleteRunSlots() override;
    void TerminateSharedFiles() override;
    void ReleaseSingleInstance() override;
    void DeleteSettings() override;

    // ---- CquorinAppServices ----
    CdataAppParam* GetAppParam() override { return appParam_.get(); }
    CquorinChildFrameApi* GetActiveChildFrame() override;
    CquorinView* GetActiveView() override;
    CtrmAccessManage* GetTrmAccessManage(bool always) override;
    CverifyTranMgrApi* GetVerifyTranMgr() override { return nullptr; }
    bool IsMultiServer() override { return engine_.IsMultiServer(); }
    int GetPlatformFlag() override { return 1; }
    std::string GetOsVersionText() override { return startup_.GetOsVersionText(); }
    std::string GetHelpFilePath() override;
    void ResetBackupTimers() override;
    CquorinDoc* OpenDocumentOfKind(int templateIndex) override;
    CquorinDoc* FindOpenDocument(int direction, const std::string& path, int kind) override;
    int CountDocuments(int templateIndex) override;
    void PumpMessages() override;
    bool OpenEditor(const std::string& path) override;

    // ---- CquorinMainFrameOwner ----
    DcmdServices& CommandServices() override { return commandServices_; }
    void FillAppState(DquorinAppState* state) override;
    bool OnAppCommand(int commandId) override;
    bool SettingsMaySave() override { return startup_.SettingsMaySave(); }
    bool CheckBootDownload() override;
    void ReloadSharedFilesIfChanged() override;
    bool IsModalWindowOpen() override;
    void SaveSharedFiles() override;
    bool CloseAllDocuments() override;
    std::string ActiveDocumentTitle() override;
    void OpenChosenFile(const std::string& path) override;
    std::vector<std::string> DocumentTitles() override;
    int ActiveDocumentIndex() override;
    void ActivateDocument(int index) override;
    void OnMainFrameDestroyed() override;
    void StopScriptStep() override;
    std::string GetSharedTitle() override;

    // ---- CquorinOpenDocumentHost ----
    bool FileExists(const std::string& path) override;
    void ShowMessage(int style, int messageId) override;
    int GetActiveDirection() override;
    bool IsWebViewActive() override;
    bool IsWebViewableFile(const std::string& path) override;
    bool NavigateActiveWebView(const std::string& path) override;
    bool OpenInNewWebView(const std::string& path) override;
    int DetectFileKind(const std::string& path, int* direction, int* contentKind) override;
    int ConfirmBilingualFile(const std::string& path, int contentKind) override;
    bool IsSourceTextKind(int kind) override;
    bool PrepareInputFile(const std::string& path, int kind, int* codePage) override;
    bool CanOpenMoreFrames(int direction) override;
    bool HasFreeRunSlot(int direction) override;
    bool RunPreOpenDialog(const std::string& path, int kind, int direction, int codePage,
                          bool encodingSwitch, bool directionSwitch,
                          DquorinPreOpenChoice* choice) override;
    void SetEightBitConversion(bool on) override;
    void SwitchToDirection(int direction) override;
    bool RunOpenCommand(int direction, int kind, int codePage, const std::string& path,
                        bool offerLeftovers) override;
    CquorinDoc* GetActiveDocument() override;
    void FinishOpen(int kind) override;

  private:
    // The windows' services the commands are given: the translation run's
    // host, the find dialogs, the equivalents pane and the other seams.
    void RegisterWindowServices();
    void UnregisterWindowServices();
    // The application's commands work on the active child frame.
    DcmdContext CommandContext() { return DcmdContext{&commandServices_}; }
    // New (57600) and the new-window commands (36100, 36101) through the
    // file commands, unless a script is loading.
    void RunNewWindowCommand(int id);
    void ShowAbout();
    // 36039, then the active editor view takes the new settings.
    void ShowEnvironmentSettings();
    // 36201: every shared file is downloaded again.
    void ReloadAllSharedFiles();
    // 36202: the shared files are refreshed, then listed in their dialog.
    void ShowSharedFiles();
    // 36223: the user's own administrator key.
    void ShowAdministratorKey();
    // Opens a file by name; true when a document or a web window shows it.
    bool OpenFileByName(const char* path);
    // Asks about the backups offered of a document of the last run before
    // opening it again, and opens it for the one the user takes back;
    // false when that open did not come about (its pre-open box cancelled).
    bool RecoverLeftoverOf(const std::string& path, const std::vector<std::string>& offered);
    // The main frame's document area; null without the frame.
    CexpWorkbook* Workbook() const;
    void ShowHelp();
    void OnInstanceTimer(wxTimerEvent& event);
    // Opens the files named on the command line once, when the main window
    // is active or shortly after the start when it never becomes so.
    void OpenCommandLineFilesWhenShown();
    // The automation server on the session bus, from a complete start to
    // the exit.
    void StartAutomationServer();
    void StopAutomationServer();
    // Runs the automation calls that came in, unless a menu is open.
    void ServeAutomationCalls();
    // Neither a modal window nor a menu is open.
    bool RequestsMayRun() const;

    CquorinCommandLineInfo commandLine_;
    CquorinStartup startup_;
    // Answers the settings' questions about the desktop's fonts.
    std::unique_ptr<CquorinToolkitFonts> toolkitFonts_;
    std::unique_ptr<CdataAppParam> appParam_;
    std::unique_ptr<CdefwordTables> defwordTables_;
    CmtBridgeManage engine_;
    CquorinCommandPosterWx poster_;
    DcmdServices commandServices_;
    CquorinDocServices docServices_{*this};
    // Lives longer than the link that hands it to the documents.
    std::unique_ptr<CoptOptionPropertySheetRunner> settingsSheet_;
    std::unique_ptr<CdataAppParamDocLink> docLink_;
    std::unique_ptr<CquorinEngineLink> engineLink_;
    std::unique_ptr<CquorinDocuments> documents_;
    std::unique_ptr<CquorinWebWindows> webWindows_;
    CquorinTrsHost trsHost_{*this};
    std::unique_ptr<CfindWxDialogHost> findDialogs_;
    std::unique_ptr<CcmdWxDialogHost> commandDialogs_;
    std::unique_ptr<CcmdEditWxWindow> editWindow_;
    std::unique_ptr<CthesWxChooser> thesChooser_;
    std::unique_ptr<CquorinEquivPane> equivPane_;
    std::unique_ptr<CtoolFileScriptList> fileScripts_;
    std::unique_ptr<CfileDialogsWx> fileDialogs_;
    std::unique_ptr<CquorinFileWindows> fileWindows_;
    std::unique_ptr<CquorinTdicWindows> tdicWindows_;
    std::unique_ptr<CquorinToolWindows> toolWindows_;
    // The application itself and its windows' seams in commandServices_,
    // ended before the seams they name.
    CcmdServiceRegistration appService_;
    std::vector<CcmdServiceRegistration> windowServices_;
    // The word-processor add-in's channel and its document window.
    std::unique_ptr<CquorinAddinLink> addin_;
    // The language PrepareInputFile found in the file being opened: the
    // pre-open dialog proposes its direction.
    bool openSourceJapanese_ = false;
    bool englishChecker_ = false;
    std::unique_ptr<CgcWindowsWx> gcWindows_;
    std::vector<DengineSet> engineSet_;
    std::unique_ptr<CquorinTrmHost> trmHost_;
    std::unique_ptr<CquorinSharedFilesWx> sharedFiles_;
    std::unique_ptr<CtrmAccessManage> trmAccess_;
    std::unique_ptr<CquorinKeyboardShortcuts> keyboardShortcuts_;
    CquorinMainFrame* mainFrame_ = nullptr;
    wxWeakRef<CsplashWnd> splash_;
    WINDOWPLACEMENT placement_;
    std::string runtimeFolder_;
    quorin::CquorinInstanceLock instanceLock_;
    quorin::CquorinInstanceServer instanceServer_;
    wxTimer instanceTimer_;
    wxTimer commandLineFallback_;
    bool commandLineOpened_ = false;
    std::unique_ptr<CquorinModalWatch> modalWatch_;
    bool closingFromOutside_ = false;
    std::unique_ptr<CquorinAutomationHostWx> automationHost_;
    std::unique_ptr<CquorinAutomationServer> automation_;
    std::unique_ptr<CquorinDbusServer> automationBus_;
    std::deque<std::function<void()>> automationCalls_;
    // The start has succeeded: a close request may close the main window.
    bool started_ = false;
};
