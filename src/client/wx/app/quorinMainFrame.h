// The program's main window: menus, the three toolbars, the docking panes of
// target words and translation memory, the document area, the status bar and
// the tray icon. The window layout (a perspective of the docking manager) is
// kept in the user settings under "WORKSPACE" and restored at the next start.
// The frame owns the message service the whole program shows messages with.
#pragma once

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/app/quorinAppCommandState.h"
#include "client/app/quorinToolBarButtons.h"
#include "client/modules/cmd/cmdServiceRegistration.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/wx/app/quorinAuiManager.h"
#include "client/wx/app/quorinMenuBarWx.h"
#include "client/wx/app/quorinStatusBarWx.h"
#include "client/wx/app/quorinToolServicesWx.h"
#include "components/msgdesk/msgApi.h"
#include "platform/wx/progressRunWx.h"

class CdataAppParam;
class CcmdWxTrmHost;
class CeqivMainCtrlBar;
class CexpWorkbook;
class CquorinFrameScripts;
class CquorinMainFrameNotify;
class CquorinMsgDisplayWx;
class CquorinScriptBar;
class CquorinScriptRun;
class CquorinToolScriptHostWx;
class CquorinToolbarCombos;
class CquorinTextWidths;
class CquorinToolbarPictures;
class CquorinToolBars;
class CquorinTrayIcon;
class CtdicDialogs;
class CtoolTrsDialogs;
class CtrmAccessManage;
class CquorinActionStatus;
class CquorinUiStatusWx;
class CquorinBookmarkPane;
class CtrmMainCtrlBar;
class wxAuiToolBar;
class wxComboBox;
class wxFileHistory;
struct WINDOWPLACEMENT;
namespace varnel {
class RegIniAccessor;
}

struct DcmdServices;

// What the main frame asks of the application.
class CquorinMainFrameOwner {
  public:
    virtual ~CquorinMainFrameOwner() = default;
    virtual CdataAppParam* GetAppParam() = 0;
    // The services the commands are given; the frame fills in its own.
    virtual DcmdServices& CommandServices() = 0;
    virtual CtrmAccessManage* GetTrmAccessManage(bool always) = 0;
    // The application's part of the command-state snapshot.
    virtual void FillAppState(DquorinAppState* state) = 0;
    // Runs an application command; false when it is not one.
    virtual bool OnAppCommand(int commandId) = 0;
    // True once start-up went through: only then are settings saved.
    virtual bool SettingsMaySave() = 0;
    // Shared files: timer 2007 asks whether the boot download is done;
    // timer 2008 lets the service read its records again when they changed;
    // the frame's destroy saves them.
    virtual bool CheckBootDownload() = 0;
    virtual void ReloadSharedFilesIfChanged() = 0;
    // A modal window (a message box included) is open: the questions the
    // timers raise wait until it has closed.
    virtual bool IsModalWindowOpen() = 0;
    virtual void SaveSharedFiles() = 0;
    // Closing: every document window closes after its save question; false
    // when one stays open (the frame then stays too).
    virtual bool CloseAllDocuments() = 0;
    // The title of the visible document (Shift-JIS); empty when none.
    virtual std::string ActiveDocumentTitle() = 0;
    // A file (Shift-JIS path) was chosen from the recently used files or
    // dropped on the window.
    virtual void OpenChosenFile(const std::string& path) = 0;
    // The document windows' titles (Shift-JIS) in their order, the index of
    // the visible one (-1 none), and showing the one at an index.
    virtual std::vector<std::string> DocumentTitles() = 0;
    virtual int ActiveDocumentIndex() = 0;
    virtual void ActivateDocument(int index) = 0;
    // The frame is going: the application releases what points into it.
    virtual void OnMainFrameDestroyed() = 0;
    // The user's stop of a script's sed step that runs.
    virtual void StopScriptStep() = 0;
    // The title the word-processor add-in last sent (Shift-JIS); none
    // where no add-in channel runs.
    virtual std::string GetSharedTitle() { return {}; }
};

class CquorinMainFrame : public wxFrame, public CquorinMainFrameServices {
  public:
    // Toolbar and pane ids.
    static constexpr int kToolBarStandard = kQuorinToolBarStandard;
    static constexpr int kToolBarTranslate = kQuorinToolBarTranslate;
    static constexpr int kToolBarTm = kQuorinToolBarMemory;
    static constexpr int kPaneEquiv = 36082;
    static constexpr int kPaneTm = 36083;
    static constexpr int kPaneBookmark = 36185;
    static constexpr int kTimerBootDownload = 2007;
    static constexpr int kTimerSharedReload = 2008;
    static constexpr int kTimerPictures = 2009;

    explicit CquorinMainFrame(CquorinMainFrameOwner& owner);
    ~CquorinMainFrame() override;

    // Builds bars, panes and menus and restores the saved layout; false when
    // a pane cannot be made.
    bool CreateFrame();

    CexpWorkbook* GetWorkbook() const { return workbook_; }
    CeqivMainCtrlBar* GetEquivBar() const { return equivBar_; }
    CmsgApi& MsgApi() { return *msgApi_; }
    // The product title every message box carries.
    const wxString& Caption() const { return caption_; }
    void StartSharedFileTimers();
    bool IsVisibleToUser() const { return visibleToUser_; }
    void SetVisibleToUser(bool visible) { visibleToUser_ = visible; }
    void ToggleVisibleToUser();
    void SetTmSearchRunning(bool running) { tmSearchRunning_ = running; }
    bool IsTmSearchRunning() const { return tmSearchRunning_; }
    // GTK updates a menu's items only as it opens: the one open now follows
    // what changed since (a run that began or ended, a search that ended).
    void UpdateOpenMenu();
    // Copy, cut, paste and select all of the memory's keyword box while it
    // has the focus, Copy of the bookmark list while it has it, else of the
    // memory's pane.
    bool GetClipboardCmdState(int commandId);
    void DoClipboardCmd(int commandId);
    // The equivalents pane shows nothing.
    void ClearEquivalents();
    bool BookmarkPaneHasFocus() const;
    bool IsEquivPaneShown();
    void ShowEquivPane();
    // The file goes to the top of the recently used files (Shift-JIS path).
    void AddRecentFile(const std::string& path);
    // The recent files, newest first.
    std::vector<std::string> RecentFiles() const;
    // Window placement in the settings' form.
    void GetPlacement(WINDOWPLACEMENT* placement) const;
    void ApplyPlacement(const WINDOWPLACEMENT& placement);
    std::string GetPerspective();
    // The translation-memory keyword box's text (Shift-JIS).
    std::string GetTmKeyword() const;
    // The keyword goes to the head of the memory's keyword history and box.
    void AddTmKeyword(const std::string& keyword);
    // The web-search keyword box (Shift-JIS).
    std::string GetWebSearchKeyword() const;
    void SetWebSearchKeyword(const std::string& keyword);
    // The drop-down of toolbar button 36210 or 36221.
    void ShowToolBarDropDown(int commandId);
    CquorinToolbarCombos& Combos() { return *combos_; }
    CquorinMainFrameNotify& Notify() { return *notify_; }
    // The script runs of the program (also the file commands' script runner).
    CquorinScriptRun& Scripts();
    bool IsScriptRunning() const;
    void SetTrayTip(const std::string& tip);
    // The bar naming the running script (Shift-JIS path) with its stop;
    // hidden for an empty path.
    void ShowScriptBar(const std::string& scriptPath);
    // The bar says that a script's sed step runs, and its stop stops it.
    void ShowScriptStep(bool running);
    // The user's stop (36162, the bar): the sed step and the script.
    void StopScript();

    // ---- CquorinMainFrameServices ----
    void FillStyleCombo(std::string_view styleName, int direction) override;
    void SelectStyle(std::string_view styleName, bool apply) override;
    void EnableStyleCombo(bool enable) override;
    void ShowTrayIcon(bool show) override;
    void AnimateTrayIcon(bool run) override;
    CtrmAccessManage* GetTrmAccessManage(bool always) override;
    CmsgApi* GetMsgApi() override { return msgApi_.get(); }

  private:
    // The bars of the menu table: without a document, for a document of
    // each direction and for a web window; the one for the active window is
    // shown.
    void BuildMenuBars();
    // The bar of menus 610 + index, made at its first use.
    const DquorinMenuBarWx& MenuBarAt(size_t index);
    void ShowMenuBarFor(const DquorinAppState& state);
    // The commands the frame runs itself, whatever window is active.
    void RunFrameCommand(int id, wxCommandEvent& event);
    // A translation window is visible and has an active pane.
    bool TranslationPaneIsVisible() const;
    void OpenWebPage();
    void BuildToolBars();
    void BuildStatusBar();
    // The toolkit's CreateStatusBar makes the program's own bar.
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                   const wxString& name) override;
    // The status bar's fields as wide as their longest texts.
    void SizeStatusPanes();
    // The wait cursor, status line and progress windows of the code below
    // the windows: given to it while the frame lives, taken back (with its
    // open cursor levels ended) when the frame closes.
    void InstallUiStatus();
    void RemoveUiStatus();
    bool BuildPanes();
    // The bar at the foot of the window while a script runs, hidden.
    void AddScriptBar();
    // Shows what runs (barScript_, barScriptStep_) or hides the bar.
    void UpdateScriptBar();
    void RestoreLayout();
    void SaveLayout();
    void SaveSettings();
    void TogglePane(int paneId);
    void ToggleToolBar(int toolBarId);
    static const char* ToolBarPaneName(int toolBarId);
    void ShowToolBar(int toolBarId, bool show);
    void CustomizeToolBars();
    // The menu of the shown bar that a menu button opens; wxNOT_FOUND when
    // the bar has no menu of its name.
    int MenuOfButton(int buttonId);
    void PopUpMenuOfButton(int buttonId, wxCommandEvent& event);
    bool IsPaneShown(const wxString& name);
    void FillState(DquorinAppState* state);
    void UpdateStatusPanes();
    // The lock keys' panes; asking X for the keyboard's state takes three
    // round trips, so it is asked when a lock key was pressed or the frame
    // was activated, not at every idle moment.
    void UpdateLockKeyPanes(CquorinStatusBarWx* bar);
    void UpdateTitle();
    void UpdateBookmarkPane();
    // The window menus' list of document windows, made again when the
    // windows or the active one change.
    void UpdateWindowMenus();
    void FillWindowMenu(wxMenu* windowMenu);
    // The active document's bookmark categories, when their submenu opens.
    void FillBookmarkCategories(wxMenu* menu);
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);
    // The user's keys of the main window, before any other handling.
    void OnCharHook(wxKeyEvent& event);
    // The user settings' list of recently used files.
    std::unique_ptr<varnel::RegIniAccessor> RecentStore();
    void LoadRecentFiles();
    bool KeywordBoxHasFocus() const;
    bool TmPaneHasFocus() const;
    void SaveRecentFiles();

    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    // A close while a script runs: asks whether to stop it; the close goes
    // on once it has ended.
    void CloseAfterScript();
    void OnTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnActivate(wxActivateEvent& event);

    CquorinMainFrameOwner& owner_;
    CquorinAuiManager aui_;
    std::unique_ptr<CquorinMsgDisplayWx> msgDisplay_;
    std::unique_ptr<CmsgApi> msgApi_;
    std::unique_ptr<CquorinTrayIcon> tray_;
    std::unique_ptr<CquorinFrameScripts> scripts_;
    std::unique_ptr<CquorinToolScriptHostWx> toolScripts_;
    std::unique_ptr<CquorinToolbarPictures> pictures_;
    std::unique_ptr<CquorinToolBars> toolBars_;
    std::unique_ptr<CquorinTextWidths> textWidths_;
    std::unique_ptr<CquorinToolbarCombos> combos_;
    std::unique_ptr<CquorinMainFrameNotify> notify_;
    std::unique_ptr<CquorinActionStatus> actionStatus_;
    std::unique_ptr<CquorinUiStatusWx> uiStatus_;
    platwx::ProgressRunnerWx progressRunner_;
    std::unique_ptr<CcmdWxTrmHost> trmCommands_;
    // The dictionary commands' dialogs, modal to this frame.
    std::unique_ptr<CtdicDialogs> tdicDialogs_;
    // The translation commands' dialogs (the style manager), modal to it.
    std::unique_ptr<CtoolTrsDialogs> trsDialogs_;
    std::unique_ptr<CquorinToolServicesWx> toolServices_;
    CexpWorkbook* workbook_ = nullptr;
    CeqivMainCtrlBar* equivBar_ = nullptr;
    CtrmMainCtrlBar* tmBar_ = nullptr;
    CquorinBookmarkPane* bookmarkPane_ = nullptr;
    CquorinScriptBar* scriptBar_ = nullptr;
    std::string barScript_;
    bool barScriptStep_ = false;
    wxComboBox* styleCombo_ = nullptr;
    wxComboBox* tmKeywordCombo_ = nullptr;
    wxTimer bootDownloadTimer_;
    wxTimer sharedReloadTimer_;
    wxTimer picturesTimer_;
    std::unique_ptr<wxFileHistory> recent_;
    // Menus 610, 611, 612 and 613, each made at its first use; the frame
    // owns the bar it shows, this the others.
    std::array<DquorinMenuBarWx, 4> bars_;
    size_t shownBar_ = 0;
    // Whether the window has been shown on the screen yet.
    bool onScreen_ = false;
    // The names of the menus of each bar, for the menu buttons.
    std::array<std::vector<std::string>, 4> menuNames_;
    bool sharedMenus_ = false;
    std::vector<std::string> windowTitles_;
    int windowActive_ = -1;
    wxString caption_;
    bool visibleToUser_ = false;
    bool tmSearchRunning_ = false;
    // The menu bar's menu open now, if any.
    wxMenu* openMenu_ = nullptr;
    bool lockKeysChanged_ = true;
    // The application's state as read in the idle pass numbered
    // updateStatePass_, for the update of the menus and tools.
    DquorinAppState updateState_;
    std::uint64_t updateStatePass_ = 0;
    bool firstStart_ = false;
    wxRect normalRect_;
    // Set while the frame is maximized, to size it back from normalRect_
    // when it is restored.
    bool wasMaximized_ = false;
    // The frame and its seams in the application's command services, ended
    // before the seams they name.
    CcmdServiceRegistration frameService_;
    CcmdServiceRegistration statusService_;
    std::vector<CcmdServiceRegistration> commandServices_;
};
