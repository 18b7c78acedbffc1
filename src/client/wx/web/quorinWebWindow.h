// One web window of the main frame's document area (the Html child frame):
// the browser above, the status line with its progress gauge below. It turns
// the browser's events, the menus' commands, right clicks and the view's
// keys into calls on the web view's core (CquorinViewHtml) and serves that
// core what it asks of the program.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <string>

#include "client/view/quorinViewHtml.h"
#include "client/view/quorinWebUserGate.h"
#include "client/view/quorinWebViewEnvApi.h"
#include "client/wx/webengine/quorinWebEngine.h"

struct DcmdServices;
class CdataAppParam;
class CfindTextDlg;
class CquorinViewEnvApi;
class CquorinDoc;
class CquorinWebBrowserWx;
class CquorinWebDocuments;
class CquorinWebWindow;
class wxGauge;
class wxStaticText;

// What every web window is given by the program.
struct DquorinWebWindowServices {
    CdataAppParam* app = nullptr;
    plat::Clipboard* clipboard = nullptr;
    // The toolbar's drop-downs.
    CquorinViewEnvApi* viewEnv = nullptr;
    // The find dialogs' keyword box and the web search command.
    const DcmdServices* commands = nullptr;
    // Whether the program has begun to close: no chooser opens then.
    std::function<bool()> closing;
};

// What a web window asks of the set of web windows it belongs to.
class CquorinWebWindowOwner {
  public:
    virtual ~CquorinWebWindowOwner() = default;
    virtual CquorinWebDocuments& WebDocuments() = 0;
    virtual void Activate(CquorinWebWindow& window) = 0;
    virtual void Close(CquorinWebWindow& window) = 0;
    // A new web window, made the visible one; false when none could be made.
    virtual bool OpenWebWindow() = 0;
    virtual void NavigateActive(const std::string& base, const std::string& keyword,
                                int codePage) = 0;
};

class CquorinWebWindow : public wxPanel,
                         public CquorinWebViewEnvApi,
                         private CquorinWebEngineListener {
  public:
    CquorinWebWindow(wxWindow* parent, CquorinWebWindowOwner& owner,
                     const DquorinWebWindowServices& services);
    ~CquorinWebWindow() override;

    // False when no browser could be made (its library or the toolkit's
    // web view is missing); such a window is only destroyed.
    bool HasBrowser() const { return core_ != nullptr; }

    // Hiding is the window's deactivation in the document area: its find
    // dialog closes as its Cancel button would close it.
    bool Show(bool show = true) override;

    CquorinViewHtml& Core() { return *core_; }
    CquorinWebEngine& Browser() { return *web_; }
    const std::string& GetTitleText() const { return title_; }
    // The status line's text (Shift-JIS).
    std::string GetStatusText() const;

    // ---- CquorinWebViewEnvApi ----
    CmsgApi& Msg() override;
    CdataAppParam& App() override { return *services_.app; }
    plat::Clipboard* GetClipboard() override { return services_.clipboard; }
    void SetStatusText(const std::string& text) override;
    void SetProgress(int position, int maximum, const std::string& text, int holdMs) override;
    void SetTitle(const std::string& title) override;
    bool HasWebDocument(int direction) override;
    bool TranslateInWebDocument(int direction, const std::string& path,
                                const std::string& text) override;
    void LookupInWebDocument(int direction, const std::string& word, bool registerWord) override;
    void FocusView() override;
    std::string GetWebSearchKeyword() override;
    void SearchWeb(const std::string& keyword) override;
    void ShowFindDialog(const std::string& text, int flags) override;
    void ShowToolBarDropDown(int commandId) override;
    bool AskAddress(std::string* address) override;
    void OpenInNewWebWindow(const std::string& address) override;
    void ShowPageProperties(const std::string& title, const std::string& address) override;

  private:
    void OnMenu(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    // ---- CquorinWebEngineListener ----
    bool OnWebNavigating(const wxString& url, const wxString& target) override;
    void OnWebNavigated() override;
    void OnWebLoaded(const wxString& url, const wxString& target) override;
    void OnWebError(const wxString& url, int error, bool cancelled, const wxString& text) override;
    void OnWebNewWindow(const wxString& url, bool byUser) override;
    void OnWebScriptMessage(const wxString& text) override;
    void OnWebUserMenuRequest() override;
    void OnWebUserGesture() override;
    bool OnWebTakeGesture() override;
    bool OnWebPrint() override;
    wxString OnWebDownload(const wxString& suggestedName) override;
    void OnWebDownloadRefused() override;
    void OnWebNavigationStayed() override;
    void OnWebFileRefused(const wxString& url) override;
    void OnWebTitleChanged(const wxString& title) override;

    // "menu <kind> <address>" or "key <virtual key> <control> <shift>".
    void HandlePageReport(const std::string& text);
    void ShowContextMenu(EquorinWebPopup popup);
    void UpdateHistory();
    // The window, or the program, is closing: the page is asked nothing.
    bool IsClosing();

    CquorinWebWindowOwner& owner_;
    DquorinWebWindowServices services_;
    std::unique_ptr<CquorinWebEngine> web_;
    wxGauge* gauge_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxTimer statusClear_;
    std::unique_ptr<CquorinWebBrowserWx> browser_;
    std::unique_ptr<CquorinViewHtml> core_;
    wxWeakRef<CfindTextDlg> findDialog_;
    std::string title_;
    // The address whose load failed, until its own completion arrives.
    std::string failedUrl_;
    // A page's report of a right click opens a menu up to a few seconds
    // after the user's request (the page's script answers it); a download or
    // print of the page's goes through only as a gesture's direct effect.
    CquorinWebUserGate menuGate_{std::chrono::seconds(5)};
    CquorinWebUserGate gestureGate_{std::chrono::seconds(2)};
    // A download's question is open: the page's further downloads are refused.
    bool askingDownload_ = false;
};
