// The web view of quorinWebEngine.h on the toolkit's wxWebView (WebKitGTK).
// The toolkit's weak reference needs <type_traits> before its header.
#include <type_traits>

#include <dlfcn.h>
#include <glib-object.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <optional>
#include <string>

#include "client/wx/webengine/quorinWebEngine.h"

namespace {

// The settings of WebKit's view (transfer none), where the default character
// set lives: the toolkit's view has no call for it, and the view's settings
// are no readable property. WebKit came in with the toolkit's web view as a
// dependency of this library, so its call is found among this library's own.
GObject* WebKitSettingsOf(void* webView) {
    using GetSettings = GObject* (*)(void*);
    static const GetSettings get = [] {
        Dl_info self{};
        if (dladdr(reinterpret_cast<void*>(&WebKitSettingsOf), &self) == 0) {
            return GetSettings{};
        }
        void* handle = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
        if (handle == nullptr) {
            return GetSettings{};
        }
        auto found = reinterpret_cast<GetSettings>(dlsym(handle, "webkit_web_view_get_settings"));
        // The program holds the library loaded; this handle was one more.
        dlclose(handle);
        return found;
    }();
    return get != nullptr && webView != nullptr ? get(webView) : nullptr;
}

class CquorinWebEngineWx final : public CquorinWebEngine {
  public:
    CquorinWebEngineWx(wxWebView* view, CquorinWebEngineListener& listener)
        : view_(view), listener_(listener) {
        view->Bind(wxEVT_WEBVIEW_NAVIGATING, &CquorinWebEngineWx::OnNavigating, this);
        view->Bind(wxEVT_WEBVIEW_NAVIGATED, &CquorinWebEngineWx::OnNavigated, this);
        view->Bind(wxEVT_WEBVIEW_LOADED, &CquorinWebEngineWx::OnLoaded, this);
        view->Bind(wxEVT_WEBVIEW_ERROR, &CquorinWebEngineWx::OnError, this);
        view->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CquorinWebEngineWx::OnNewWindow, this);
        view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, &CquorinWebEngineWx::OnScriptMessage,
                   this);
        view->Bind(wxEVT_WEBVIEW_TITLE_CHANGED, &CquorinWebEngineWx::OnTitleChanged, this);
    }
    // The window belongs to its parent and may outlive this object; its
    // events then reach nobody.
    ~CquorinWebEngineWx() override {
        if (wxWebView* view = view_.get()) {
            view->Unbind(wxEVT_WEBVIEW_NAVIGATING, &CquorinWebEngineWx::OnNavigating, this);
            view->Unbind(wxEVT_WEBVIEW_NAVIGATED, &CquorinWebEngineWx::OnNavigated, this);
            view->Unbind(wxEVT_WEBVIEW_LOADED, &CquorinWebEngineWx::OnLoaded, this);
            view->Unbind(wxEVT_WEBVIEW_ERROR, &CquorinWebEngineWx::OnError, this);
            view->Unbind(wxEVT_WEBVIEW_NEWWINDOW, &CquorinWebEngineWx::OnNewWindow, this);
            view->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED,
                         &CquorinWebEngineWx::OnScriptMessage, this);
            view->Unbind(wxEVT_WEBVIEW_TITLE_CHANGED, &CquorinWebEngineWx::OnTitleChanged, this);
        }
    }

    wxWindow* Window() override { return view_.get(); }

    void LoadURL(const wxString& url) override { view_->LoadURL(url); }
    bool SetDefaultCharset(const std::string& charset) override {
        GObject* settings = WebKitSettingsOf(view_->GetNativeBackend());
        if (settings == nullptr) {
            return false;
        }
        if (!engineDefault_) {
            gchar* name = nullptr;
            g_object_get(settings, "default-charset", &name, nullptr);
            engineDefault_ = name != nullptr ? name : "";
            g_free(name);
        }
        const std::string& wanted = charset.empty() ? *engineDefault_ : charset;
        if (!wanted.empty()) {
            g_object_set(settings, "default-charset", wanted.c_str(), nullptr);
        }
        return true;
    }
    void SetPage(const wxString& html) override { view_->SetPage(html, wxString()); }
    wxString GetCurrentURL() const override { return view_->GetCurrentURL(); }
    wxString GetCurrentTitle() const override { return view_->GetCurrentTitle(); }
    bool CanGoBack() const override { return view_->CanGoBack(); }
    bool CanGoForward() const override { return view_->CanGoForward(); }
    void GoBack() override { view_->GoBack(); }
    void GoForward() override { view_->GoForward(); }
    void Reload() override { view_->Reload(); }
    void Stop() override { view_->Stop(); }
    bool IsBusy() const override { return view_->IsBusy(); }
    // The toolkit's five zoom steps run from tiny to largest as ours do.
    void SetZoom(int zoom) override {
        if (zoom >= wxWEBVIEW_ZOOM_TINY && zoom <= wxWEBVIEW_ZOOM_LARGEST) {
            view_->SetZoom(static_cast<wxWebViewZoom>(zoom));
        }
    }
    void Print() override { view_->Print(); }
    bool RunScript(const wxString& script, wxString* result) override {
        return view_->RunScript(script, result);
    }
    bool CanCut() const override { return view_->CanCut(); }
    bool CanCopy() const override { return view_->CanCopy(); }
    bool CanPaste() const override { return view_->CanPaste(); }
    void Cut() override { view_->Cut(); }
    void Copy() override { view_->Copy(); }
    void Paste() override { view_->Paste(); }

  private:
    void OnNavigating(wxWebViewEvent& event) {
        if (!listener_.OnWebNavigating(event.GetURL(), event.GetTarget())) {
            event.Veto();
            return;
        }
        event.Skip();
    }
    void OnNavigated(wxWebViewEvent& event) {
        listener_.OnWebNavigated();
        event.Skip();
    }
    void OnLoaded(wxWebViewEvent& event) {
        listener_.OnWebLoaded(event.GetURL(), event.GetTarget());
        event.Skip();
    }
    void OnError(wxWebViewEvent& event) {
        listener_.OnWebError(event.GetURL(), event.GetInt(),
                             event.GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED, event.GetString());
    }
    void OnNewWindow(wxWebViewEvent& event) {
        listener_.OnWebNewWindow(event.GetURL(),
                                 event.GetNavigationAction() == wxWEBVIEW_NAV_ACTION_USER);
    }
    void OnScriptMessage(wxWebViewEvent& event) { listener_.OnWebScriptMessage(event.GetString()); }
    void OnTitleChanged(wxWebViewEvent& event) { listener_.OnWebTitleChanged(event.GetString()); }

    wxWeakRef<wxWebView> view_;
    CquorinWebEngineListener& listener_;
    // WebKit's own default, read before the first change.
    std::optional<std::string> engineDefault_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) CquorinWebEngine* tolvane_create_web_engine(
    wxWindow* parent, const DquorinWebEngineSetup& setup, CquorinWebEngineListener& listener) {
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        return nullptr;
    }
    wxWebView* view = wxWebView::New(parent, wxID_ANY, setup.firstUrl);
    if (view == nullptr) {
        return nullptr;
    }
    view->EnableContextMenu(setup.contextMenu);
    view->EnableHistory(setup.history);
    if (!setup.messageHandler.empty()) {
        view->AddScriptMessageHandler(setup.messageHandler);
    }
    if (!setup.userScript.empty()) {
        view->AddUserScript(setup.userScript, setup.scriptAtDocumentEnd
                                                  ? wxWEBVIEW_INJECT_AT_DOCUMENT_END
                                                  : wxWEBVIEW_INJECT_AT_DOCUMENT_START);
    }
    return new CquorinWebEngineWx(view, listener);
}

static_assert(std::is_same_v<decltype(&tolvane_create_web_engine), QuorinWebEngineCreateFn>);
