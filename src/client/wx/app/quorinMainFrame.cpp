#include "client/wx/app/quorinMainFrame.h"
#include "client/modules/defword/defwordProcessing.h"

#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <string>
#include <utility>
#include <vector>

#include "client/app/quorinAddinCommands.h"
#include "client/app/quorinFrameCommandRoute.h"
#include "client/app/quorinMenuBar.h"
#include "client/app/quorinStatusPanes.h"
#include "client/modules/cmd/cmdArgs.h"
#include "client/modules/cmd/file/cmdFileWebApi.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/cmd/trm/cmdTrmHost.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/wx/cmdWxTrmHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "client/modules/file/wx/fileUrlOpenDlg.h"
#include "client/modules/tdic/wx/tdicDialogs.h"
#include "client/modules/tool/wx/toolTrsDialogs.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/trm/wx/trmLibraryEvents.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinOptionServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/expWorkbook.h"
#include "client/wx/app/quorinActionStatus.h"
#include "client/wx/app/quorinBookmarkPane.h"
#include "client/wx/app/quorinCacheFile.h"
#include "client/wx/app/quorinFileDropWx.h"
#include "client/wx/app/quorinFrameScripts.h"
#include "client/wx/app/quorinKeyboardShortcuts.h"
#include "client/wx/app/quorinMainFrameNotify.h"
#include "client/wx/app/quorinMainFrameParts.h"
#include "client/wx/app/quorinMsgDisplayWx.h"
#include "client/wx/app/quorinScriptBar.h"
#include "client/wx/app/quorinTextWidths.h"
#include "client/wx/app/quorinToolBars.h"
#include "client/wx/app/quorinToolScriptHostWx.h"
#include "client/wx/app/quorinToolbarCombos.h"
#include "client/wx/app/quorinToolbarPictures.h"
#include "client/wx/app/quorinTrayIcon.h"
#include "client/wx/app/quorinUiStatusWx.h"
#include "client/wx/app/trmMainCtrlBar.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/html/quorinHtmlDlg.h"
#include "client/wx/print/filePrintPageSetupDlg.h"
#include "client/wx/print/quorinDocPrinting.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "client/wx/web/quorinWebWindow.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "lib/settings/settingsWriteGroup.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/fileSystem.h"
#include "platform/uiStatus.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/idlePassWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

using namespace quorin::frame;

constexpr const char* kLayoutSection = "WORKSPACE-Summary";
constexpr const char* kLayoutKey = "Layout";
constexpr const char* kRecentSection = "Recent File List";
constexpr int kRecentCount = kCmdMruLast - kCmdMruFirst + 1;
constexpr int kBootDownloadMs = 100;
constexpr int kSharedReloadMs = 1000;
// The toolbar pictures and text widths read from the cache are checked once
// the window has been taking input for a while.
constexpr int kPicturesCheckMs = 2000;
// Show commands of a window placement.
constexpr std::uint32_t kShowNormal = 1;
constexpr std::uint32_t kShowMinimized = 2;
constexpr std::uint32_t kShowMaximized = 3;

// The toolbar pictures kept from the last start; empty without a home.
// Whether an update-UI event asks about a window rather than a menu item or
// a tool: the window's own request, or a toolbar's for a box it holds.
bool IsWindowUpdate(const wxUpdateUIEvent& event) {
    // dynamic_cast, not wxDynamicCast: the latter casts before it checks.
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source == nullptr) {
        return false;
    }
    if (source->GetId() == event.GetId()) {
        return true;
    }
    auto* bar = dynamic_cast<wxAuiToolBar*>(source);
    wxAuiToolBarItem* item = bar != nullptr ? bar->FindTool(event.GetId()) : nullptr;
    return item != nullptr && item->GetWindow() != nullptr;
}

// The commands of whatever window the user types in.
bool IsEditingCommand(int commandId) {
    switch (commandId) {
        case kCmdEditUndo:
        case kCmdEditRedo:
        case kCmdEditCut:
        case kCmdEditCopy:
        case kCmdEditPaste:
        case kCmdEditSelectAll:
        case kCmdTmFindNext:
            return true;
        default:
            return false;
    }
}

}  // namespace

CquorinMainFrame::CquorinMainFrame(CquorinMainFrameOwner& owner)
    : wxFrame(nullptr, wxID_ANY, "Tolvane", wxDefaultPosition, wxSize(1000, 700)),
      owner_(owner),
      bootDownloadTimer_(this, kTimerBootDownload),
      sharedReloadTimer_(this, kTimerSharedReload),
      picturesTimer_(this, kTimerPictures) {
    std::string caption = "Tolvane";
    if (CdataAppParam* param = owner_.GetAppParam();
        param != nullptr && !param->GetProductTitle().empty()) {
        caption = plat::Utf8FromSjis(param->GetProductTitle());
    }
    caption_ = wxString::FromUTF8(caption);
    SetTitle(caption_);
    msgDisplay_ = std::make_unique<CquorinMsgDisplayWx>(this, caption);
    msgApi_ = std::make_unique<CmsgApi>();
    msgApi_->SetDisplay(*msgDisplay_);
    CmsgApi::SetProgramDisplay(msgDisplay_.get());
    SetQuorinMainFrameServices(this);
    tdicDialogs_ = std::make_unique<CtdicDialogs>(this);
    trsDialogs_ = std::make_unique<CtoolTrsDialogs>(this);
    toolServices_ = std::make_unique<CquorinToolServicesWx>(*trsDialogs_);
    DcmdServices& commands = owner_.CommandServices();
    frameService_ = CcmdServiceRegistration(commands, &DcmdServices::mainFrame,
                                            static_cast<CquorinMainFrameServices*>(this));
    commandServices_.emplace_back(commands, &DcmdServices::tdicDialogs, tdicDialogs_.get());
    commandServices_.emplace_back(commands, &DcmdServices::trsDialogs, trsDialogs_.get());
    commandServices_.emplace_back(commands, &DcmdServices::tools, toolServices_.get());
    // The toolbars' buttons follow the defined-word processing flag at once.
    SetDefinedWordProcessingRefresh([this] { UpdateWindowUI(wxUPDATE_UI_RECURSE); });
}

CquorinMainFrame::~CquorinMainFrame() {
    RemoveUiStatus();
    CmsgApi::SetProgramDisplay(nullptr);
    actionStatus_.reset();
    // The frame deletes the bar it shows; the others are this one's.
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (bars_[i].recentFiles != nullptr && recent_) {
            recent_->RemoveMenu(bars_[i].recentFiles);
        }
        if (i != shownBar_) {
            delete bars_[i].bar;
        }
    }
    notify_.reset();
    // No command finds a seam of the frame's from here on.
    commandServices_.clear();
    toolScripts_.reset();
    scripts_.reset();
    aui_.UnInit();
    if (tray_) {
        tray_->RemoveIcon();
    }
    toolServices_.reset();
    SetDefinedWordProcessingRefresh(nullptr);
    frameService_.End();
    SetQuorinMainFrameServices(nullptr);
    CquorinHtmlDlg::RemoveTempFolder();
}

bool CquorinMainFrame::CreateFrame() {
    std::string folder;
    if (plat::GetProgramFolder(&folder) == 0) {
        wxString file = wxString::FromUTF8(folder + "tolvane.png");
        wxIcon icon;
        if (wxFileExists(file) && icon.LoadFile(file, wxBITMAP_TYPE_PNG)) {
            SetIcon(icon);
        }
    }
    aui_.SetManagedWindow(this);
    BuildMenuBars();
    BuildStatusBar();
    InstallUiStatus();
    actionStatus_ = std::make_unique<CquorinActionStatus>(*this);
    workbook_ = new CexpWorkbook(this);
    aui_.AddPane(workbook_, wxAuiPaneInfo().Name("documents").CenterPane().PaneBorder(false));
    BuildToolBars();
    if (!BuildPanes()) {
        return false;
    }
    RestoreLayout();
    combos_->FillTmKeywordBox();
    LoadRecentFiles();
    // The drop's source waits for the drop to end and keeps the keyboard:
    // the files open, with the questions they may ask, once it has.
    SetDropTarget(new CquorinFileDrop(
        [this](const std::string& path) {
            CallAfter([this, path] {
                Raise();
                owner_.OpenChosenFile(path);
            });
        },
        [this](const wxString& file) {
            CallAfter([this, file] {
                msgApi_->Display(kMsgStyleCaution,
                                 plat::Sjis("ファイル名に使えない文字があるため開けません。"
                                            "名前を変えてから開いてください。\n\n%s"),
                                 plat::SjisFromUtf8(file.utf8_string()));
            });
        }));

    if (wxTaskBarIcon::IsAvailable()) {
        tray_ = std::make_unique<CquorinTrayIcon>(*this, wxIcon(GetIcon()), GetTitle());
    }
    notify_ = std::make_unique<CquorinMainFrameNotify>(*this, owner_);
    scripts_ = std::make_unique<CquorinFrameScripts>(*this, [this] {
        DquorinAppState state;
        owner_.FillAppState(&state);
        return state.hasChildFrame ? state.activeDirection : -1;
    });
    if (CdataAppParam* param = owner_.GetAppParam()) {
        toolScripts_ = std::make_unique<CquorinToolScriptHostWx>(*this, *param);
        commandServices_.emplace_back(owner_.CommandServices(), &DcmdServices::toolScripts,
                                      toolScripts_.get());
    }

    Bind(wxEVT_MENU, &CquorinMainFrame::OnCommand, this);
    Bind(wxEVT_TOOL, &CquorinMainFrame::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &CquorinMainFrame::OnUpdateUI, this);
    Bind(wxEVT_CLOSE_WINDOW, &CquorinMainFrame::OnClose, this);
    Bind(wxEVT_TIMER, &CquorinMainFrame::OnTimer, this);
    Bind(wxEVT_IDLE, &CquorinMainFrame::OnIdle, this);
    Bind(wxEVT_MENU_OPEN, &CquorinMainFrame::OnMenuOpen, this);
    Bind(wxEVT_MENU_CLOSE, &CquorinMainFrame::OnMenuClose, this);
    Bind(wxEVT_CHAR_HOOK, &CquorinMainFrame::OnCharHook, this);
    Bind(wxEVT_ACTIVATE, &CquorinMainFrame::OnActivate, this);
    picturesTimer_.StartOnce(kPicturesCheckMs);
    return true;
}

void CquorinMainFrame::BuildMenuBars() {
    recent_ = std::make_unique<wxFileHistory>(kRecentCount, platwx::WxIdFromCommand(kCmdMruFirst));
    // The toolkit names a file in the newest one's folder by its name alone
    // and the others by their paths: every file is named one way.
    recent_->SetMenuPathStyle(wxFH_PATH_SHOW_ALWAYS);
    CsharedFileMgr* sharing = CsharedFileMgr::GetInstance();
    sharedMenus_ = sharing != nullptr && sharing->IsSharingAvailable();
    shownBar_ = 0;
    SetMenuBar(MenuBarAt(0).bar);
    // The window's first show lays its children out in the stub size the
    // window had before the window manager told its frame's size: a menu
    // bar there is narrower than its menus. It shows once the window has.
    GetMenuBar()->Hide();
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        if (event.IsShown() && !onScreen_) {
            onScreen_ = true;
            GetMenuBar()->Show();
        }
        event.Skip();
    });
}

const DquorinMenuBarWx& CquorinMainFrame::MenuBarAt(size_t index) {
    DquorinMenuBarWx& made = bars_[index];
    if (made.bar != nullptr) {
        return made;
    }
    // The bars of the document directions and of the web are made when a
    // window first asks for them: making all four at the start took a fifth
    // of the main window's making.
    made = BuildQuorinMenuBar(QuorinMenuBar(kBarMenus[index], sharedMenus_));
    if (made.recentFiles != nullptr) {
        recent_->UseMenu(made.recentFiles);
        recent_->AddFilesToMenu(made.recentFiles);
    }
    if (CquorinKeyboardShortcuts* keys = CquorinKeyboardShortcuts::Instance()) {
        keys->ShowKeysInMenuBar(made.bar);
    }
    if (made.window != nullptr && !windowTitles_.empty()) {
        FillWindowMenu(made.window);
    }
    return made;
}

void CquorinMainFrame::ShowMenuBarFor(const DquorinAppState& state) {
    // A document window shows the menus of its direction, a web window
    // those of the web, the main window alone those without a document.
    size_t wanted = 0;
    wxWindow* sheet = workbook_ != nullptr ? workbook_->GetActiveSheet() : nullptr;
    if (dynamic_cast<CquorinWebWindow*>(sheet) != nullptr) {
        wanted = 3;
    } else if (state.hasChildFrame && state.activeDirection == 0) {
        wanted = 1;
    } else if (state.hasChildFrame && state.activeDirection == 1) {
        wanted = 2;
    }
    if (wanted != shownBar_) {
        shownBar_ = wanted;
        openMenu_ = nullptr;
        SetMenuBar(MenuBarAt(wanted).bar);
        GetMenuBar()->Show(onScreen_);
    }
}

wxStatusBar* CquorinMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id,
                                                 const wxString& name) {
    auto* bar = new CquorinStatusBarWx(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void CquorinMainFrame::BuildStatusBar() {
    wxStatusBar* bar = CreateStatusBar(8);
    textWidths_ = std::make_unique<CquorinTextWidths>(*bar, QuorinCacheFile("text-widths"));
    SizeStatusPanes();
}

void CquorinMainFrame::SizeStatusPanes() {
    // Separator, caret side, direction, input method, memory search, CAP, NUM, SCRL.
    static const char* const kPaneTexts[] = {
        "", "原文xxxxxx:xxxxx", "EJ", "日本語", "TM...", "CAP", "NUM", "SCRL"};
    int widths[8];
    widths[0] = -1;
    for (int i = 1; i < 8; ++i) {
        widths[i] = textWidths_->Width(plat::WxLiteral(kPaneTexts[i])) + 16;
    }
    GetStatusBar()->SetStatusWidths(8, widths);
}

void CquorinMainFrame::InstallUiStatus() {
    uiStatus_ = std::make_unique<CquorinUiStatusWx>(*this);
    plat::SetUiStatus(uiStatus_.get());
    statusService_ =
        CcmdServiceRegistration(owner_.CommandServices(), &DcmdServices::status, uiStatus_.get());
    plat::SetProgressRunner(&progressRunner_);
}

void CquorinMainFrame::RemoveUiStatus() {
    plat::SetProgressRunner(nullptr);
    if (!uiStatus_) {
        return;
    }
    if (plat::GetUiStatus() == uiStatus_.get()) {
        plat::SetUiStatus(nullptr);
    }
    statusService_.End();
    uiStatus_.reset();
}

bool CquorinMainFrame::BuildPanes() {
    CdataAppParam* param = owner_.GetAppParam();
    const DdataFrameSettings frame = param != nullptr ? param->Frame() : DdataFrameSettings{};
    equivBar_ = new CeqivMainCtrlBar;
    if (!equivBar_->Create(this, wxID_ANY, frame.tabFlat, frame.tabTop)) {
        equivBar_->Destroy();
        equivBar_ = nullptr;
        return false;
    }
    equivBar_->Pane().SetLiveUpdate(param != nullptr && param->GetLiveUpdate() != 0);
    aui_.AddPane(equivBar_, wxAuiPaneInfo()
                                .Name(kPaneEquivName)
                                .Caption(plat::WxLiteral("訳語ペイン"))
                                .Right()
                                .BestSize(frame.arrangeWidth, -1)
                                .MinSize(120, 60)
                                .CloseButton(true));
    CtrmAccessManage* binding = owner_.GetTrmAccessManage(true);
    if (binding != nullptr) {
        tmBar_ = new CtrmMainCtrlBar;
        if (!tmBar_->Create(this, wxID_ANY, binding)) {
            tmBar_->Destroy();
            tmBar_ = nullptr;
            return false;
        }
        binding->TMSetMessageAPI(msgApi_.get());
        TrmForwardLibraryEvents(*this);
        // The memory commands reach the memory and its pane through the frame.
        trmCommands_ = std::make_unique<CcmdWxTrmHost>(aui_, kPaneTmName,
                                                       [this] { return owner_.GetSharedTitle(); });
        commandServices_.emplace_back(owner_.CommandServices(), &DcmdServices::trm,
                                      trmCommands_.get());
        aui_.AddPane(tmBar_, wxAuiPaneInfo()
                                 .Name(kPaneTmName)
                                 .Caption(plat::WxLiteral("翻訳メモリペイン"))
                                 .Bottom()
                                 .BestSize(-1, frame.arrangeHeight)
                                 .MinSize(120, 60)
                                 .CloseButton(true));
    }
    // Hidden until the user shows it; a saved layout then keeps its place.
    bookmarkPane_ = new CquorinBookmarkPane(this);
    aui_.AddPane(bookmarkPane_, wxAuiPaneInfo()
                                    .Name(kPaneBookmarkName)
                                    .Caption(plat::WxLiteral("ブックマークペイン"))
                                    .Left()
                                    .BestSize(FromDIP(320), -1)
                                    .MinSize(120, 60)
                                    .CloseButton(true)
                                    .Hide());
    firstStart_ = param == nullptr || !param->HasFramePlacement();
    if (firstStart_) {
        aui_.GetPane(kPaneEquivName).Hide();
    }
    return true;
}

void CquorinMainFrame::RestoreLayout() {
    CdataAppParam* param = owner_.GetAppParam();
    if (param != nullptr && !firstStart_) {
        std::unique_ptr<varnel::RegIniAccessor> store = param->OpenUserStore(kLayoutSection);
        std::string saved = store ? store->GetString(kLayoutKey, "") : std::string();
        if (!saved.empty() &&
            aui_.LoadPerspective(wxString::FromUTF8(plat::Utf8FromSjis(saved)), false)) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
            CtraceApi::TraceFile("CquorinMainFrame::RestoreLayout saved layout\n");
        }
    }
    // A layout saved while a script ran names the script bar, which is not
    // made yet: the layout passes over it.
    aui_.Update();
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinMainFrame::RestoreLayout equivalents pane %s\n",
                         IsPaneShown(kPaneEquivName) ? "shown" : "hidden");
}

std::string CquorinMainFrame::GetPerspective() {
    return aui_.SavePerspective().utf8_string();
}

std::string CquorinMainFrame::GetTmKeyword() const {
    return tmKeywordCombo_ != nullptr
               ? plat::SjisFromUtf8(tmKeywordCombo_->GetValue().utf8_string())
               : std::string();
}

CquorinScriptRun& CquorinMainFrame::Scripts() {
    return scripts_->Run();
}

bool CquorinMainFrame::IsScriptRunning() const {
    return scripts_ != nullptr && scripts_->Run().IsScriptRunning();
}

void CquorinMainFrame::SetTrayTip(const std::string& tip) {
    if (tray_) {
        tray_->SetTip(wxString::FromUTF8(plat::Utf8FromSjis(tip)));
    }
}

void CquorinMainFrame::AddScriptBar() {
    scriptBar_ = new CquorinScriptBar(this, [this] { StopScript(); });
    aui_.AddPane(scriptBar_, wxAuiPaneInfo()
                                 .Name(kPaneScriptName)
                                 .Bottom()
                                 .Layer(1)
                                 .CaptionVisible(false)
                                 .PaneBorder(false)
                                 .Dockable(false)
                                 .Floatable(false)
                                 .Movable(false)
                                 .MinSize(-1, scriptBar_->GetBestSize().y)
                                 .Hide());
}

void CquorinMainFrame::ShowScriptBar(const std::string& scriptPath) {
    barScript_ = scriptPath;
    UpdateScriptBar();
}

void CquorinMainFrame::ShowScriptStep(bool running) {
    barScriptStep_ = running;
    UpdateScriptBar();
}

void CquorinMainFrame::UpdateScriptBar() {
    const bool shown = !barScript_.empty() || barScriptStep_;
    if (scriptBar_ == nullptr) {
        // Made when the first script starts: most sessions run none, and its
        // controls took a fiftieth of the main window's start.
        if (!shown) {
            return;
        }
        AddScriptBar();
    }
    if (shown) {
        scriptBar_->SetScript(barScript_, barScriptStep_);
    }
    aui_.GetPane(kPaneScriptName).Show(shown);
    aui_.Update();
}

void CquorinMainFrame::StopScript() {
    const bool step = barScriptStep_;
    owner_.StopScriptStep();
    // A stop while only a step runs (for a client the program did not
    // start) leaves the script tray as it is.
    if (!step || IsScriptRunning()) {
        scripts_->Run().OnToolScriptEnd();
    }
}

void CquorinMainFrame::SaveLayout() {
    CdataAppParam* param = owner_.GetAppParam();
    if (param == nullptr) {
        return;
    }
    if (std::unique_ptr<varnel::RegIniAccessor> store = param->OpenUserStore(kLayoutSection)) {
        store->WriteString(kLayoutKey, plat::SjisFromUtf8(GetPerspective()));
    }
}

void CquorinMainFrame::GetPlacement(WINDOWPLACEMENT* placement) const {
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->showCmd = IsIconized()    ? kShowMinimized
                         : IsMaximized() ? kShowMaximized
                                         : kShowNormal;
    wxRect normal = IsMaximized() || IsIconized() ? normalRect_ : GetRect();
    placement->rcNormalPosition = {normal.x, normal.y, normal.GetRight() + 1,
                                   normal.GetBottom() + 1};
}

void CquorinMainFrame::ApplyPlacement(const WINDOWPLACEMENT& placement) {
    const RECT& r = placement.rcNormalPosition;
    if (r.right > r.left && r.bottom > r.top) {
        SetSize(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    normalRect_ = GetRect();
    Maximize(placement.showCmd == kShowMaximized);
}

void CquorinMainFrame::SaveSettings() {
    CdataAppParam* param = owner_.GetAppParam();
    if (param == nullptr || !owner_.SettingsMaySave()) {
        return;
    }
    WINDOWPLACEMENT placement;
    GetPlacement(&placement);
    param->SaveSystem(nullptr);
    param->SaveFrame(&placement, nullptr);
    param->SaveFile(nullptr);
    param->SaveTextRendering(nullptr);
    param->SaveSharedFilesEnv(nullptr);
    owner_.SaveSharedFiles();
    param->SaveYougoEnv(nullptr);
    param->SaveFont(nullptr);
    param->SaveEditor(nullptr);
    param->SaveTransMem(nullptr);
    param->SaveWebSearch(nullptr);
    SaveRecentFiles();
}

std::unique_ptr<varnel::RegIniAccessor> CquorinMainFrame::RecentStore() {
    CdataAppParam* param = owner_.GetAppParam();
    return param != nullptr ? param->OpenUserStore(kRecentSection) : nullptr;
}

void CquorinMainFrame::LoadRecentFiles() {
    std::unique_ptr<varnel::RegIniAccessor> store = RecentStore();
    if (!store) {
        return;
    }
    // Oldest first, so that the newest ends on top.
    for (int i = kRecentCount; i >= 1; --i) {
        std::string path = store->GetString("File" + std::to_string(i), "");
        if (!path.empty()) {
            recent_->AddFileToHistory(wxString::FromUTF8(plat::Utf8FromSjis(path)));
        }
    }
}

void CquorinMainFrame::SaveRecentFiles() {
    std::unique_ptr<varnel::RegIniAccessor> store = RecentStore();
    if (!store) {
        return;
    }
    // The open of a document waits for the write: only the entries that
    // changed are written, in one write of the store.
    std::vector<std::pair<std::string, std::string>> changed;
    for (int i = 0; i < kRecentCount; ++i) {
        const size_t index = static_cast<size_t>(i);
        std::string key = "File" + std::to_string(i + 1);
        std::string path = index < recent_->GetCount()
                               ? plat::SjisFromUtf8(recent_->GetHistoryFile(index).utf8_string())
                               : std::string();
        if (store->GetString(key, "") != path) {
            changed.emplace_back(std::move(key), std::move(path));
        }
    }
    if (!changed.empty()) {
        store->WriteStrings(changed);
    }
}

void CquorinMainFrame::AddRecentFile(const std::string& path) {
    recent_->AddFileToHistory(wxString::FromUTF8(plat::Utf8FromSjis(path)));
    // Written at once: after a crash the next start finds the documents
    // whose unsaved work a backup keeps.
    if (owner_.SettingsMaySave()) {
        SaveRecentFiles();
    }
}

std::vector<std::string> CquorinMainFrame::RecentFiles() const {
    std::vector<std::string> files;
    for (size_t i = 0; i < recent_->GetCount(); ++i) {
        files.push_back(plat::SjisFromUtf8(recent_->GetHistoryFile(i).utf8_string()));
    }
    return files;
}

void CquorinMainFrame::ClearEquivalents() {
    if (equivBar_ != nullptr) {
        equivBar_->Pane().Clear();
    }
}

bool CquorinMainFrame::KeywordBoxHasFocus() const {
    const wxWindow* focus = FindFocus();
    return tmKeywordCombo_ != nullptr && focus != nullptr &&
           (focus == tmKeywordCombo_ || focus->GetParent() == tmKeywordCombo_);
}

bool CquorinMainFrame::GetClipboardCmdState(int commandId) {
    if (KeywordBoxHasFocus()) {
        switch (commandId) {
            case kCmdEditCopy:
                return tmKeywordCombo_->CanCopy();
            case kCmdEditCut:
                return tmKeywordCombo_->CanCut();
            case kCmdEditPaste:
            case kCmdEditSelectAll:
                return true;
            default:
                return false;
        }
    }
    if (IsEditingCommand(commandId) && BookmarkPaneHasFocus()) {
        return commandId == kCmdEditCopy && bookmarkPane_->HasChosenRow();
    }
    // The memory's result list takes the editing commands only while the
    // user works in it; elsewhere they are the editor's. Its offers of its
    // own commands do not depend on the focus.
    if (IsEditingCommand(commandId) && !TmPaneHasFocus()) {
        return false;
    }
    CtrmAccessManage* binding = owner_.GetTrmAccessManage(true);
    return binding != nullptr && binding->TMEnableUpdateCmdUI(commandId) != 0;
}

bool CquorinMainFrame::BookmarkPaneHasFocus() const {
    return bookmarkPane_ != nullptr && bookmarkPane_->HasFocusInside();
}

bool CquorinMainFrame::TmPaneHasFocus() const {
    for (const wxWindow* window = FindFocus(); window != nullptr; window = window->GetParent()) {
        if (window == tmBar_) {
            return true;
        }
    }
    return false;
}

void CquorinMainFrame::DoClipboardCmd(int commandId) {
    if (KeywordBoxHasFocus()) {
        switch (commandId) {
            case kCmdEditCopy:
                tmKeywordCombo_->Copy();
                return;
            case kCmdEditCut:
                tmKeywordCombo_->Cut();
                return;
            case kCmdEditPaste:
                tmKeywordCombo_->Paste();
                return;
            case kCmdEditSelectAll:
                tmKeywordCombo_->SelectAll();
                return;
            default:
                return;
        }
    }
    if (IsEditingCommand(commandId) && BookmarkPaneHasFocus()) {
        if (commandId == kCmdEditCopy) {
            bookmarkPane_->CopyChosenRow();
        }
        return;
    }
    if (IsEditingCommand(commandId) && !TmPaneHasFocus()) {
        return;
    }
    if (CtrmAccessManage* binding = owner_.GetTrmAccessManage(true)) {
        binding->TMExecCommand(commandId);
    }
}

void CquorinMainFrame::StartSharedFileTimers() {
    bootDownloadTimer_.Start(kBootDownloadMs);
    sharedReloadTimer_.Start(kSharedReloadMs);
}

void CquorinMainFrame::ToggleVisibleToUser() {
    visibleToUser_ = !IsShown();
    Show(visibleToUser_);
    if (visibleToUser_) {
        Raise();
    }
}

bool CquorinMainFrame::IsEquivPaneShown() {
    return IsPaneShown(kPaneEquivName);
}

void CquorinMainFrame::ShowEquivPane() {
    if (!IsEquivPaneShown()) {
        TogglePane(kPaneEquiv);
    }
}

bool CquorinMainFrame::IsPaneShown(const wxString& name) {
    wxAuiPaneInfo& pane = aui_.GetPane(name);
    return pane.IsOk() && pane.IsShown();
}

void CquorinMainFrame::TogglePane(int paneId) {
    const char* name = paneId == kPaneEquiv      ? kPaneEquivName
                       : paneId == kPaneBookmark ? kPaneBookmarkName
                                                 : kPaneTmName;
    wxAuiPaneInfo& pane = aui_.GetPane(name);
    if (pane.IsOk()) {
        pane.Show(!pane.IsShown());
        aui_.Update();
    }
}

void CquorinMainFrame::FillState(DquorinAppState* state) {
    owner_.FillAppState(state);
    state->scriptRunning = IsScriptRunning();
    state->tmSearchRunning = tmSearchRunning_;
    state->equivPaneVisible = IsPaneShown(kPaneEquivName);
    state->tmPaneVisible = IsPaneShown(kPaneTmName);
    state->bookmarkPaneVisible = IsPaneShown(kPaneBookmarkName);
    state->translateBarVisible = IsPaneShown(kBarTranslateName);
    state->tmBarVisible = IsPaneShown(kBarTmName);
    state->translateBarUpright = toolBars_ != nullptr && toolBars_->IsUpright(kToolBarTranslate);
    CquorinAppServices* services = QuorinAppServices();
    const CquorinView* view = services != nullptr ? services->GetActiveView() : nullptr;
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    state->printing = view != nullptr && view->IsPrinting();
    state->paneHasFocus =
        pane != nullptr && pane->GetHost() != nullptr && pane->GetHost()->HasFocus();
}

void CquorinMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
    const int window = event.GetId();
    if (window >= kIdFirstWindow && window < kIdFirstWindow + kWindowListSize) {
        event.Enable(true);
        return;
    }
    // Update-UI events of windows (this frame, its menu bar, bars, panes and
    // the toolbars' boxes) reach here too, some with ids in the commands'
    // range; disabling one of them would make it, or the whole window,
    // insensitive.
    const int id = platwx::CommandOfEventId(window);
    if (id == 0 || IsWindowUpdate(event)) {
        event.Skip();
        return;
    }
    // While the toolbars are customised every button takes a click, which
    // chooses it in the sheet.
    if (toolBars_->IsCustomizing() &&
        dynamic_cast<wxAuiToolBar*>(event.GetEventObject()) != nullptr) {
        event.Enable(true);
        return;
    }
    if (id == kCmdWindowNext || id == kCmdWindowPrevious || id == kCmdWindowCloseAll) {
        event.Enable(!owner_.DocumentTitles().empty());
        return;
    }
    // A menu button opens a menu of the bar the window shows.
    if (id >= kQuorinMenuButtonFirst && id < kQuorinMenuButtonFirst + kQuorinMenuButtonCount) {
        event.Enable(MenuOfButton(id) != wxNOT_FOUND);
        return;
    }
    if (combos_->OnUpdateUI(id, event)) {
        return;
    }
    // Chosen, they say that they are not available.
    if (IsQuorinCommandUnavailable(id)) {
        event.Enable(true);
        return;
    }
    // Read once per idle pass: every tool of the toolbars asks in one.
    const std::uint64_t pass = platwx::IdlePass();
    if (pass == 0 || pass != updateStatePass_) {
        FillState(&updateState_);
        updateStatePass_ = pass;
    }
    DquorinCommandState command = EvaluateAppCommand(id, updateState_);
    if (command.handled) {
        event.Enable(command.enabled);
        if (command.checked >= 0) {
            event.Check(command.checked != 0);
        }
        return;
    }
    if (wxWindow* sheet = workbook_ != nullptr ? workbook_->GetActiveSheet() : nullptr) {
        if (sheet->GetEventHandler()->ProcessEventLocally(event)) {
            return;
        }
    }
    if (id == kCmdWebOpenUrl) {
        event.Enable(owner_.GetAppParam() != nullptr);
        return;
    }
    // A command no window answers for cannot run.
    event.Enable(false);
}

void CquorinMainFrame::OnClose(wxCloseEvent& event) {
    // Refusals first: a refused close changes nothing.
    if (tmSearchRunning_ && event.CanVeto()) {
        if (CtrmAccessManage* binding = owner_.GetTrmAccessManage(true)) {
            binding->TMStop();
        }
        msgApi_->Display(kMsgStyleNotice, plat::Sjis("検索を中止しました。"));
        event.Veto();
        return;
    }
    if (IsScriptRunning() && event.CanVeto()) {
        CloseAfterScript();
        event.Veto();
        return;
    }
    // Every document asks about its unsaved work; Cancel keeps the program.
    // A document that stays keeps the frame even when the close is forced:
    // its changes would otherwise go with it.
    if (!owner_.CloseAllDocuments()) {
        if (event.CanVeto()) {
            event.Veto();
        }
        return;
    }
    combos_->StoreWebSearchKeyword();
    if (CdataAppParam* param = owner_.GetAppParam()) {
        param->DeleteWebTempFiles();
    }
    bootDownloadTimer_.Stop();
    sharedReloadTimer_.Stop();
    picturesTimer_.Stop();
    if (pictures_) {
        pictures_->Keep();
    }
    if (textWidths_) {
        textWidths_->Keep();
    }
    {
        const varnel::SettingsWriteGroup together;
        SaveLayout();
        SaveSettings();
        // The reset chosen in the settings takes effect at the next start.
        if (CdataAppParam* param = owner_.GetAppParam();
            param != nullptr && param->Frame().resetLayout) {
            param->ResetSavedLayout();
        }
    }
    RemoveUiStatus();
    owner_.OnMainFrameDestroyed();
    Destroy();
}

void CquorinMainFrame::CloseAfterScript() {
    msgApi_->Display(kMsgStyleConfirm,
                     plat::Sjis("スクリプト %s を実行中です。\n"
                                "スクリプトを中止して終了しますか?"),
                     scripts_->Run().GetCurrentScriptPath());
    // The script may have ended while the question was open.
    if (msgApi_->GetResultCode() != kMsgAnswerYes) {
        return;
    }
    if (!IsScriptRunning()) {
        CallAfter([this] { Close(); });
        return;
    }
    scripts_->Run().StopThen([this] { CallAfter([this] { Close(); }); });
}

void CquorinMainFrame::OnTimer(wxTimerEvent& event) {
    // A timer also fires inside a yield that lets only some events through,
    // such as the clipboard's while a command's state is asked: a question
    // shown then was never painted, and its keys and clicks were held back.
    // The shared files' timers come again.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    const bool yielding = loop != nullptr && loop->IsYielding();
    // The start's question over another modal window would run a loop inside
    // that window's, which then cannot end before the question is answered.
    if (event.GetId() == kTimerBootDownload && !yielding && !owner_.IsModalWindowOpen() &&
        owner_.CheckBootDownload()) {
        bootDownloadTimer_.Stop();
    } else if (event.GetId() == kTimerSharedReload && !yielding) {
        owner_.ReloadSharedFilesIfChanged();
    } else if (event.GetId() == kTimerPictures) {
        if (pictures_) {
            pictures_->Check();
        }
        if (textWidths_ && textWidths_->Check()) {
            SizeStatusPanes();
        }
    }
}

void CquorinMainFrame::OnIdle(wxIdleEvent& event) {
    if (IsMaximized()) {
        wasMaximized_ = true;
    } else if (!IsIconized() && IsShown()) {
        // A frame first shown maximized has no size of its own for the window
        // manager to restore it to (GTK hands it the frame's smallest size):
        // it takes back the size it had, or was given, before.
        if (wasMaximized_ && !normalRect_.IsEmpty() && GetSize() != normalRect_.GetSize()) {
            SetSize(normalRect_);
        }
        wasMaximized_ = false;
        normalRect_ = GetRect();
    }
    toolBars_->FollowDocking();
    DquorinAppState state;
    FillState(&state);
    ShowMenuBarFor(state);
    UpdateWindowMenus();
    UpdateStatusPanes();
    UpdateTitle();
    UpdateBookmarkPane();
    UpdateOpenMenu();
    event.Skip();
}

void CquorinMainFrame::OnMenuOpen(wxMenuEvent& event) {
    wxMenu* menu = event.GetMenu();
    const DquorinMenuBarWx& shown = bars_[shownBar_];
    // The categories go in when their parent opens: GTK does not resize a
    // menu that is already showing.
    if (menu != nullptr && shown.bookmarkCategories != nullptr &&
        menu == shown.bookmarkCategories->GetParent()) {
        FillBookmarkCategories(shown.bookmarkCategories);
    }
    if (menu != nullptr && menu->GetParent() == nullptr && menu->GetMenuBar() == GetMenuBar()) {
        openMenu_ = menu;
    }
    combos_->OnMenuOpen(GetMenuBar(), menu);
    if (CquorinKeyboardShortcuts* keys = CquorinKeyboardShortcuts::Instance()) {
        keys->OnMenuOpen(menu);
    }
    event.Skip();
}

void CquorinMainFrame::OnMenuClose(wxMenuEvent& event) {
    if (event.GetMenu() == openMenu_) {
        openMenu_ = nullptr;
    }
    event.Skip();
}

void CquorinMainFrame::UpdateOpenMenu() {
    // A submenu is updated with its parent.
    if (openMenu_ != nullptr && openMenu_->GetMenuBar() == GetMenuBar()) {
        DoMenuUpdates(openMenu_);
    }
}

void CquorinMainFrame::OnActivate(wxActivateEvent& event) {
    // A lock key may have been pressed in another program meanwhile.
    lockKeysChanged_ = true;
    event.Skip();
}

void CquorinMainFrame::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_CAPITAL || key == WXK_NUMLOCK || key == WXK_SCROLL) {
        lockKeysChanged_ = true;
    }
    CquorinKeyboardShortcuts* keys = CquorinKeyboardShortcuts::Instance();
    if (keys == nullptr || !keys->OnMainFrameKey(this, event)) {
        event.Skip();
    }
}

void CquorinMainFrame::UpdateWindowMenus() {
    // Kept current while no menu is open: GTK does not resize a menu that
    // is already showing.
    std::vector<std::string> titles = owner_.DocumentTitles();
    const int active = owner_.ActiveDocumentIndex();
    if (titles == windowTitles_ && active == windowActive_) {
        return;
    }
    windowTitles_ = std::move(titles);
    windowActive_ = active;
    for (const DquorinMenuBarWx& bar : bars_) {
        if (bar.window != nullptr) {
            FillWindowMenu(bar.window);
        }
    }
}

void CquorinMainFrame::FillWindowMenu(wxMenu* windowMenu) {
    for (int i = 0; i < kWindowListSize; ++i) {
        if (windowMenu->FindItem(kIdFirstWindow + i) != nullptr) {
            windowMenu->Delete(kIdFirstWindow + i);
        }
    }
    if (wxMenuItem* separator = windowMenu->FindItemByPosition(windowMenu->GetMenuItemCount() - 1);
        separator != nullptr && separator->IsSeparator()) {
        windowMenu->Delete(separator);
    }
    const std::vector<std::string>& titles = windowTitles_;
    if (titles.empty()) {
        return;
    }
    windowMenu->AppendSeparator();
    const int active = windowActive_;
    for (int i = 0; i < static_cast<int>(titles.size()) && i < kWindowListSize; ++i) {
        const wxString label = wxString::Format(
            "&%d %s", (i + 1) % 10,
            wxString::FromUTF8(plat::Utf8FromSjis(titles[static_cast<size_t>(i)])));
        windowMenu->AppendCheckItem(kIdFirstWindow + i, label)->Check(i == active);
    }
}

void CquorinMainFrame::FillBookmarkCategories(wxMenu* menu) {
    while (menu->GetMenuItemCount() > 0) {
        menu->Destroy(menu->FindItemByPosition(0));
    }
    CquorinAppServices* app = QuorinAppServices();
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    CdataNBase* store = pane != nullptr ? pane->GetStore() : nullptr;
    std::vector<std::string> names;
    if (store != nullptr) {
        store->GetCategoryNames(names);
    }
    if (names.empty()) {
        menu->Append(wxID_ANY, plat::WxLiteral("分類はありません"))->Enable(false);
        return;
    }
    const int count = std::min(static_cast<int>(names.size()),
                               kCmdBookmarkSwitchLast - kCmdBookmarkSwitchFirst + 1);
    for (int i = 0; i < count; ++i) {
        menu->AppendCheckItem(
            platwx::WxIdFromCommand(kCmdBookmarkSwitchFirst + i),
            wxString::FromUTF8(plat::Utf8FromSjis(names[static_cast<size_t>(i)])));
    }
}

// Bookmarks are set, cleared and edited in many places: the pane compares
// what it shows with the active document while it is shown.
void CquorinMainFrame::UpdateBookmarkPane() {
    if (!IsPaneShown(kPaneBookmarkName)) {
        return;
    }
    CquorinAppServices* app = QuorinAppServices();
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    CquorinEdit* pane = view != nullptr ? view->GetActivePane() : nullptr;
    bookmarkPane_->ShowBookmarksOf(pane != nullptr ? pane->GetStore() : nullptr);
}

void CquorinMainFrame::UpdateTitle() {
    const std::string document = owner_.ActiveDocumentTitle();
    const wxString title =
        document.empty() ? caption_
                         : wxString::FromUTF8(plat::Utf8FromSjis(document)) + " - " + caption_;
    if (GetTitle() != title) {
        SetTitle(title);
    }
}

void CquorinMainFrame::UpdateStatusPanes() {
    auto* bar = dynamic_cast<CquorinStatusBarWx*>(GetStatusBar());
    if (bar == nullptr) {
        return;
    }
    DquorinAppState app;
    FillState(&app);
    DquorinStatusState state;
    state.hasChildFrame = app.hasChildFrame;
    state.activeDirection = app.activeDirection;
    state.tmSearchRunning = tmSearchRunning_;
    CquorinAppServices* services = QuorinAppServices();
    if (const CquorinView* view = services != nullptr ? services->GetActiveView() : nullptr) {
        state.printPreview = view->IsPrintPreview();
        state.printing = view->IsPrinting();
        if (CquorinEdit* pane = view->GetActivePane()) {
            state.editorView = true;
            state.caretSide = nstore::SideIndex(pane->Caret().side);
            CeditNPaneHost* host = pane->GetHost();
            state.inputMethodOpen = host != nullptr && host->IsImeOpen();
        }
    }
    const DquorinStatusTexts texts = QuorinStatusTexts(state);
    bar->SetTextAtNextPaint(wxString::FromUTF8(texts.caretSide), 1);
    bar->SetTextAtNextPaint(wxString::FromUTF8(texts.direction), 2);
    bar->SetTextAtNextPaint(wxString::FromUTF8(texts.inputMethod), 3);
    bar->SetTextAtNextPaint(wxString::FromUTF8(texts.memory), 4);
    UpdateLockKeyPanes(bar);
}

void CquorinMainFrame::UpdateLockKeyPanes(CquorinStatusBarWx* bar) {
    if (!lockKeysChanged_) {
        return;
    }
    lockKeysChanged_ = false;
    bar->SetTextAtNextPaint(wxGetKeyState(WXK_CAPITAL) ? "CAP" : "", 5);
    bar->SetTextAtNextPaint(wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "", 6);
    bar->SetTextAtNextPaint(wxGetKeyState(WXK_SCROLL) ? "SCRL" : "", 7);
}

void CquorinMainFrame::FillStyleCombo(std::string_view styleName, int direction) {
    // The lower modules may ask before the toolbars are made.
    if (combos_) {
        combos_->FillStyleCombo(styleName, direction);
    }
}

void CquorinMainFrame::SelectStyle(std::string_view styleName, bool apply) {
    // The lower modules may ask before the toolbars are made.
    if (combos_) {
        combos_->SelectStyle(styleName, apply);
    }
}

void CquorinMainFrame::EnableStyleCombo(bool enable) {
    // The lower modules may ask before the toolbars are made.
    if (combos_) {
        combos_->EnableStyleCombo(enable);
    }
}

void CquorinMainFrame::AddTmKeyword(const std::string& keyword) {
    combos_->AddTmKeyword(keyword);
}

std::string CquorinMainFrame::GetWebSearchKeyword() const {
    return combos_->GetWebSearchKeyword();
}

void CquorinMainFrame::SetWebSearchKeyword(const std::string& keyword) {
    combos_->SetWebSearchKeyword(keyword);
}

void CquorinMainFrame::ShowToolBarDropDown(int commandId) {
    combos_->ShowToolBarDropDown(commandId);
}

void CquorinMainFrame::ShowTrayIcon(bool show) {
    if (tray_) {
        tray_->ShowIcon(show);
    }
}

void CquorinMainFrame::AnimateTrayIcon(bool run) {
    if (tray_) {
        tray_->Animate(run);
    }
}

CtrmAccessManage* CquorinMainFrame::GetTrmAccessManage(bool always) {
    return owner_.GetTrmAccessManage(always);
}
