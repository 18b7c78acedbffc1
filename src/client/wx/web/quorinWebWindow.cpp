/*
 * Runs one web window by passing calls between a web engine and the view's core. Engine events
 * arrive through the OnWeb methods, are turned from wxString into Shift-JIS and go to the core,
 * which answers through the environment methods in the second half. Menu commands and the page's
 * key reports both end in the core's OnCommand. Two time gates, stamped by the user's presses and
 * keys, decide whether a page's request for a menu or a print is met. Most methods need the
 * browser, so a window whose constructor found no engine may only be destroyed.
 */
#include "client/wx/web/quorinWebWindow.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <sstream>

#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileUrlOpenDlg.h"
#include "client/modules/find/findDialogHost.h"
#include "client/modules/find/wx/findTextDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/view/quorinViewEnvApi.h"
#include "client/view/quorinWebDocuments.h"
#include "client/view/quorinWebUrl.h"
#include "client/wx/web/quorinWebBrowserWx.h"
#include "client/wx/web/quorinWebScripts.h"
#include "client/wx/webengine/quorinWebEngine.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Ties statusClear_ to the timer handler bound in the constructor; both must use the same id.
constexpr int kStatusTimerId = 1;

// Menu ids carry the toolkit's form of the program's ids; posted commands
// and the program's own ids arrive as they are.
int DesignId(int id) {
    const int command = platwx::CommandFromWxId(id);
    // A converted id counts only from 36000 to 57700. If the conversion gives 57701, the id is
    // returned as it came, which leaves toolkit ids and already plain commands unchanged.
    return command >= 36000 && command <= 57700 ? command : id;
}

// The core and the status line's readers work in Shift-JIS, the toolkit in wxString; UTF-8 is the
// step between them.
std::string Sjis(const wxString& text) {
    return plat::SjisFromUtf8(text.utf8_string());
}

// An item made with check set reports itself as checkable, which OnUpdateUI needs before it sets a
// tick.
void Append(wxMenu* menu, int commandId, const char* label, bool check = false) {
    menu->Append(platwx::WxIdFromCommand(commandId), plat::WxLiteral(label), wxEmptyString,
                 check ? wxITEM_CHECK : wxITEM_NORMAL);
}

// The three middle sizes are addressed by offset, so their ids must follow the largest one's
// directly. The caller owns the menu until it hands it to a parent menu.
wxMenu* TextSizeMenu() {
    auto* sizes = new wxMenu;
    Append(sizes, kCmdWebTextSizeLargest, "最大", true);
    Append(sizes, kCmdWebTextSizeLargest + 1, "大", true);
    Append(sizes, kCmdWebTextSizeLargest + 2, "中", true);
    Append(sizes, kCmdWebTextSizeLargest + 3, "小", true);
    Append(sizes, kCmdWebTextSizeSmallest, "最小", true);
    return sizes;
}

}  // namespace

// When no engine can be made, the constructor returns early: core_, status_ and gauge_ stay null
// and no handler is bound. HasBrowser then gives false, and the caller must check it before using
// the window.
CquorinWebWindow::CquorinWebWindow(wxWindow* parent, CquorinWebWindowOwner& owner,
                                   const DquorinWebWindowServices& services)
    : wxPanel(parent), owner_(owner), services_(services), statusClear_(this, kStatusTimerId) {
    DquorinWebEngineSetup setup;
    // The page hooks post to this handler name, so it and the script have to be set up together.
    setup.messageHandler = kWebMessageHandler;
    setup.userScript = wxString::FromUTF8(WebPageHooksScript());
    std::string problem;
    web_ = CreateQuorinWebEngine(this, setup, *this, &problem);
    if (web_ == nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CquorinWebWindow no web view: %s\n", problem);
        return;
    }
    // The order of creation follows the dependencies: the browser wraps the engine, and the core
    // is given the browser. The members are declared in the same order, so they are destroyed core
    // first and engine last.
    browser_ = std::make_unique<CquorinWebBrowserWx>(*web_);
    core_ =
        std::make_unique<CquorinViewHtml>(*this, *browser_, services_.app->WebSearch().charSize);

    // The range of 100 lets SetProgress hand over a percentage.
    gauge_ = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(120, -1));
    // Without the fixed size the label would resize itself with each text; a text too long for the
    // row ends in an ellipsis.
    status_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    auto* statusRow = new wxBoxSizer(wxHORIZONTAL);
    statusRow->Add(status_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    statusRow->Add(gauge_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(web_->Window(), 1, wxEXPAND);
    top->Add(statusRow, 0, wxEXPAND | wxTOP | wxBOTTOM, 2);
    SetSizer(top);

    Bind(wxEVT_MENU, &CquorinWebWindow::OnMenu, this);
    Bind(wxEVT_UPDATE_UI, &CquorinWebWindow::OnUpdateUI, this);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { status_->SetLabel(wxEmptyString); }, kStatusTimerId);
}

// The members go before the base class deletes the child windows, so the engine can still
// disconnect itself from its view.
CquorinWebWindow::~CquorinWebWindow() {
    statusClear_.Stop();
}

bool CquorinWebWindow::Show(bool show) {
    const bool changed = wxPanel::Show(show);
    // The base call returns true only when the visibility really changed, so hiding a hidden
    // window closes nothing. The weak reference is null once the dialog is gone.
    if (changed && !show && findDialog_) {
        findDialog_->Close(true);
    }
    return changed;
}

std::string CquorinWebWindow::GetStatusText() const {
    return Sjis(status_->GetLabel());
}

// ---- Events ----

void CquorinWebWindow::OnMenu(wxCommandEvent& event) {
    const int id = DesignId(event.GetId());
    if (id == kCmdFileClose) {
        // The owner may destroy this window here, so nothing of it is used afterwards.
        owner_.Close(*this);
        return;
    }
    if (!core_->OnCommand(id)) {
        // A command the core does not take travels on to the parent windows.
        event.Skip();
    }
}

void CquorinWebWindow::OnUpdateUI(wxUpdateUIEvent& event) {
    const int id = DesignId(event.GetId());
    if (id == kCmdFileClose) {
        event.Enable(true);
        return;
    }
    // The core's present state decides; a command it leaves undecided is skipped, so that another
    // handler can set the item.
    const DviewCommandState state = EvaluateWebCommand(id, core_->GetState());
    if (state.kind != DviewCommandState::kDecided) {
        event.Skip();
        return;
    }
    event.Enable(state.enabled);
    if (event.IsCheckable()) {
        event.Check(state.checked);
    }
}

bool CquorinWebWindow::OnWebNavigating(const wxString&, const wxString& target) {
    // An empty target means the page itself; a frame's navigation does not make the core busy. The
    // answer is true in both cases, so this window vetoes no navigation.
    if (target.empty()) {
        core_->OnNavigating();
    }
    return true;
}

void CquorinWebWindow::OnWebNavigated() {
    UpdateHistory();
}

void CquorinWebWindow::OnWebTitleChanged(const wxString& title) {
    core_->OnTitleChanged(Sjis(title));
}

void CquorinWebWindow::UpdateHistory() {
    core_->OnHistoryChanged(web_->CanGoBack(), web_->CanGoForward());
}

void CquorinWebWindow::OnWebLoaded(const wxString& loaded, const wxString& target) {
    UpdateHistory();
    // A frame's load may have changed the history, but it does not complete the page.
    if (!target.empty()) {
        return;
    }
    // A failed load also reports the page that stays shown as loaded; only
    // the failed address's own report completes it.
    const std::string url = Sjis(loaded);
    // With b failed and a still shown, the report for a returns here and the one for b goes on.
    // Both sides went through the same conversion, so characters lost in Shift-JIS are lost in
    // both.
    if (!failedUrl_.empty() && url != failedUrl_) {
        return;
    }
    // Emptied so that later loads of other addresses pass the check above.
    failedUrl_.clear();
    // The page's title as its document has it now; the browser's title
    // notice may still be on its way.
    wxString title = web_->GetCurrentTitle();
    // The script is asked only when the view has no title; if it fails too, the core gets an empty
    // one.
    if (std::string script; title.empty() && browser_->Run("document.title", &script)) {
        title = wxString::FromUTF8(script);
    }
    core_->OnDocumentComplete(url, Sjis(title));
}

void CquorinWebWindow::OnWebError(const wxString& url, int error, bool cancelled,
                                  const wxString& text) {
    // A cancelled load leaves no failed address behind, so the next completion is not held back.
    if (cancelled) {
        return;
    }
    failedUrl_ = Sjis(url);
    // The toolkit's error kinds start at 0; the view keeps 0 for "none".
    core_->OnNavigationError(error + 1);
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinWebWindow::OnError %s: %s\n", Sjis(url), Sjis(text));
}

void CquorinWebWindow::OnWebNewWindow(const wxString& address, bool byUser) {
    // Pages open windows only when the user asked, and only on the web.
    const std::string url = Sjis(address);
    if (byUser && IsWebLinkUrl(url)) {
        OpenInNewWebWindow(url);
    }
}

void CquorinWebWindow::OnWebScriptMessage(const wxString& text) {
    // The page may report while a script of ours still runs; the report is
    // handled once that script is done.
    CallAfter([this, utf8 = text.utf8_string()] { HandlePageReport(utf8); });
}

// Splits the report at white space. "key 70 1 0" gives key 70 with control and without shift;
// missing numbers read as 0, a missing address stays empty, and an unknown kind is ignored.
void CquorinWebWindow::HandlePageReport(const std::string& text) {
    std::istringstream message(text);
    std::string kind;
    message >> kind;
    if (kind == "menu") {
        // The page's scripts may send this report themselves.
        if (!menuGate_.TakeRequest(CquorinWebUserGate::Clock::now())) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
            CtraceApi::TraceFile("CquorinWebWindow: the page asked for a menu nobody asked for\n");
            return;
        }
        int context = 0;
        std::string link;
        message >> context;
        message >> link;
        ShowContextMenu(core_->OnContextMenu(context, plat::SjisFromUtf8(link)));
    } else if (kind == "key") {
        int key = 0;
        int control = 0;
        int shift = 0;
        message >> key >> control >> shift;
        const int command = WebKeyCommand(key, control != 0, shift != 0);
        // 0 means the key has no command in this view.
        if (command != 0) {
            core_->OnCommand(command);
        }
    }
}

// The engine calls this on a right press or the menu key, before the page's report arrives;
// HandlePageReport then checks the time that has passed.
void CquorinWebWindow::OnWebUserMenuRequest() {
    menuGate_.OnUserRequest(CquorinWebUserGate::Clock::now());
}

void CquorinWebWindow::OnWebUserGesture() {
    gestureGate_.OnUserRequest(CquorinWebUserGate::Clock::now());
}

// Downloads and prints draw on the same gate; the engine asks here for downloads, OnWebPrint for
// prints.
bool CquorinWebWindow::OnWebTakeGesture() {
    return gestureGate_.TakeRequest(CquorinWebUserGate::Clock::now());
}

bool CquorinWebWindow::IsClosing() {
    // The services' function may be unset, and calling an empty one would throw.
    return IsBeingDeleted() || wxGetTopLevelParent(this)->IsBeingDeleted() ||
           (services_.closing && services_.closing());
}

bool CquorinWebWindow::OnWebPrint() {
    const bool closing = IsClosing();
    // Closing is tested first, so a print refused for that reason does not touch the gesture gate.
    if (closing || !OnWebTakeGesture()) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinWebWindow: the page's print refused, %s\n",
                             closing ? "the program closes" : "the user did not ask for it");
        return false;
    }
    return true;
}

// An empty answer makes the engine cancel the download, so refusal, the user's cancel and a
// vanished window all return one.
wxString CquorinWebWindow::OnWebDownload(const wxString& suggestedName) {
    const bool closing = IsClosing();
    if (askingDownload_ || closing) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinWebWindow: download of %s refused, %s\n", Sjis(suggestedName),
                             closing ? "the program closes" : "another one is asked");
        return wxString();
    }
    // The chooser runs its own event loop, in which a second download can reach this method; the
    // flag turns it away.
    askingDownload_ = true;
    // The chooser asks before it replaces a file. The window may go while
    // it is open (the program is told to end): then nothing is answered.
    wxWeakRef<CquorinWebWindow> self(this);
    wxFileDialog dialog(this, plat::WxLiteral("名前を付けて保存"), wxEmptyString,
                        wxFileName(suggestedName).GetFullName(), "*.*|*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const bool chosen = platwx::ShowFileChooser(dialog) == wxID_OK;
    // If the window has gone, even resetting the flag would write to freed memory.
    if (self.get() == nullptr) {
        return wxString();
    }
    askingDownload_ = false;
    return chosen ? dialog.GetPath() : wxString();
}

void CquorinWebWindow::OnWebFileRefused(const wxString& url) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinWebWindow: the page may not show the local file %s\n", Sjis(url));
}

// The core was told of a navigation that will bring no completion, because it became a download or
// was declined; this call ends it.
void CquorinWebWindow::OnWebNavigationStayed() {
    core_->OnNavigationStayed();
}

void CquorinWebWindow::OnWebDownloadRefused() {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinWebWindow: a download the user did not ask for was cancelled\n");
}

// The menu lives on the stack, since PopupMenu returns only after the menu has closed.
void CquorinWebWindow::ShowContextMenu(EquorinWebPopup popup) {
    wxMenu menu;
    switch (popup) {
        case kWebPopupDefault:
            Append(&menu, kCmdWebBack, "戻る(&B)");
            Append(&menu, kCmdWebForward, "進む(&O)");
            menu.AppendSeparator();
            Append(&menu, kCmdWebRefresh, "最新の情報に更新(&R)");
            Append(&menu, kCmdWebStop, "中止(&S)");
            menu.AppendSeparator();
            // The parent menu takes ownership of the submenu.
            menu.AppendSubMenu(TextSizeMenu(), plat::WxLiteral("文字のサイズ(&X)"));
            menu.AppendSeparator();
            Append(&menu, kCmdFileProperty, "プロパティ(&P)");
            break;
        case kWebPopupControl:
            // The editing items carry toolkit ids and are enabled by what the view can do as the
            // menu opens.
            menu.Append(wxID_CUT, plat::WxLiteral("切り取り(&T)"))->Enable(web_->CanCut());
            menu.Append(wxID_COPY, plat::WxLiteral("コピー(&C)"))->Enable(web_->CanCopy());
            menu.Append(wxID_PASTE, plat::WxLiteral("貼り付け(&P)"))->Enable(web_->CanPaste());
            break;
        case kWebPopupText:
            menu.Append(wxID_COPY, plat::WxLiteral("コピー(&C)"))->Enable(web_->CanCopy());
            menu.AppendSeparator();
            Append(&menu, kCmdWebTranslateSelection, "選択範囲を翻訳(&T)");
            Append(&menu, kCmdWebLookup, "辞書引き(&D)");
            Append(&menu, kCmdWebRegister, "辞書登録(&R)");
            Append(&menu, kCmdWebSearch, "Web検索(&W)");
            break;
        case kWebPopupAnchor:
            Append(&menu, kCmdWebOpenLinkNew, "新しいウィンドウで開く(&N)");
            Append(&menu, kCmdWebCopyLink, "ショートカットのコピー(&T)");
            menu.AppendSeparator();
            Append(&menu, kCmdFileProperty, "プロパティ(&P)");
            break;
        case kWebPopupNone:
            // Leaves before PopupMenu, so no empty menu appears.
            return;
    }
    // Editing goes straight to the engine. Everything else is skipped and so reaches OnMenu, like
    // a command from the menu bar.
    menu.Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        switch (event.GetId()) {
            case wxID_CUT:
                web_->Cut();
                break;
            case wxID_COPY:
                web_->Copy();
                break;
            case wxID_PASTE:
                web_->Paste();
                break;
            default:
                event.Skip();
                break;
        }
    });
    // The report carries no position, so the menu opens at the mouse pointer, given in this
    // window's coordinates.
    PopupMenu(&menu, ScreenToClient(wxGetMousePosition()));
}

// ---- CquorinWebViewEnvApi ----

CmsgApi& CquorinWebWindow::Msg() {
    return MsgApiOrMainFrame(nullptr);
}

void CquorinWebWindow::SetStatusText(const std::string& text) {
    // A clearing still pending from an earlier text would wipe out the new one.
    statusClear_.Stop();
    status_->SetLabel(plat::WxFromSjis(text));
}

void CquorinWebWindow::SetProgress(int position, int maximum, const std::string& text, int holdMs) {
    // Position 0 of 120 pulses, 30 of 120 shows 25, and 120 of 120 empties the gauge. The division
    // is reached only when maximum is above a positive position, so it is never by zero.
    if (position <= 0) {
        gauge_->Pulse();
    } else if (position < maximum) {
        gauge_->SetValue(position * 100 / maximum);
    } else {
        gauge_->SetValue(0);
    }
    // An empty text leaves the present one standing.
    if (!text.empty()) {
        SetStatusText(text);
    }
    // Must follow SetStatusText, which stops the timer. A hold of 0 starts no clearing.
    if (holdMs > 0) {
        statusClear_.StartOnce(holdMs);
    }
}

void CquorinWebWindow::SetTitle(const std::string& title) {
    // The panel shows no caption of its own; the title is kept for GetTitleText.
    title_ = title;
}

bool CquorinWebWindow::HasWebDocument(int direction) {
    return owner_.WebDocuments().HasWebDocument(direction);
}

bool CquorinWebWindow::TranslateInWebDocument(int direction, const std::string& path,
                                              const std::string& text) {
    return owner_.WebDocuments().Translate(direction, path, text);
}

void CquorinWebWindow::LookupInWebDocument(int direction, const std::string& word,
                                           bool registerWord) {
    owner_.WebDocuments().Lookup(direction, word, registerWord);
}

void CquorinWebWindow::FocusView() {
    owner_.Activate(*this);
    web_->Window()->SetFocus();
}

std::string CquorinWebWindow::GetWebSearchKeyword() {
    CfindDialogHost* host =
        services_.commands != nullptr ? services_.commands->findDialogs : nullptr;
    return host != nullptr ? host->GetWebSearchKeyword() : std::string();
}

void CquorinWebWindow::SearchWeb(const std::string& keyword) {
    // The keyword must be stored and put in the host's box before the command runs, as the command
    // is not given it directly.
    services_.app->AddWebKeyword(keyword);
    CfindDialogHost* host =
        services_.commands != nullptr ? services_.commands->findDialogs : nullptr;
    if (host != nullptr) {
        host->SetWebSearchKeyword(keyword);
    }
    // The find command searches for the toolbar's keyword, as from any window.
    CcmdFindFactory(DcmdContext{services_.commands}).Execute(kCmdWebSearch);
}

void CquorinWebWindow::ShowFindDialog(const std::string& text, int flags) {
    // One dialog at most exists for each window. While it lives, a further call only brings it
    // forward, and the new text and flags are not used.
    if (!findDialog_) {
        // The window is the dialog's parent, so the callback's pointer to it does not outlive it.
        findDialog_ = new CfindTextDlg(this, DcmdContext{services_.commands}, nullptr, -1, text,
                                       flags, -1, [this] { core_->FindText(); });
    }
    findDialog_->Show();
    findDialog_->Raise();
}

void CquorinWebWindow::ShowToolBarDropDown(int commandId) {
    if (services_.viewEnv != nullptr) {
        services_.viewEnv->ShowToolBarDropDown(commandId);
    }
}

bool CquorinWebWindow::AskAddress(std::string* address) {
    CfileUrlOpenDlg dialog(this, *services_.app);
    // On cancel the caller's address stays untouched.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *address = dialog.GetUrl();
    return true;
}

void CquorinWebWindow::OpenInNewWebWindow(const std::string& address) {
    // The new window must be the active one before NavigateActive, which would otherwise load the
    // address elsewhere. If none could be made, the address is dropped.
    if (owner_.OpenWebWindow()) {
        owner_.NavigateActive(address, "", plat::kCodePageUtf8);
    }
}

void CquorinWebWindow::ShowPageProperties(const std::string& title, const std::string& address) {
    // The format is converted too, so that it matches the Shift-JIS title and address put into it.
    Msg().Display(kMsgStyleStatus, plat::Sjis("タイトル: %s\nアドレス: %s"), title, address);
}
