// The web view of quorinWebEngine.h on the toolkit's wxWebView (WebKitGTK).
// The toolkit's weak reference needs <type_traits> before its header.
#include <type_traits>

#include <dlfcn.h>
#include <glib-object.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/uri.h>
#include <wx/weakref.h>
#include <wx/webview.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/wx/webengine/quorinWebEngine.h"

namespace {

// A call of WebKit's: WebKit came in with the toolkit's web view as a
// dependency of this library, so its calls are found among this library's
// own (the build has no WebKit headers to link them by).
template <typename Fn>
Fn WebKitCall(const char* name) {
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&WebKitCall<Fn>), &self) == 0) {
        return nullptr;
    }
    void* handle = dlopen(self.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
        return nullptr;
    }
    auto found = reinterpret_cast<Fn>(dlsym(handle, name));
    // The program holds the library loaded; this handle was one more.
    dlclose(handle);
    return found;
}

// The settings of WebKit's view (transfer none), where the default character
// set lives: the toolkit's view has no call for it, and the view's settings
// are no readable property.
GObject* WebKitSettingsOf(void* webView) {
    using GetSettings = GObject* (*)(void*);
    static const auto get = WebKitCall<GetSettings>("webkit_web_view_get_settings");
    return get != nullptr && webView != nullptr ? get(webView) : nullptr;
}

// GDK's mouse button of a press, 0 when it has none.
unsigned ButtonOf(void* event) {
    using EventButton = gboolean (*)(const void*, guint*);
    static const auto get =
        reinterpret_cast<EventButton>(dlsym(RTLD_DEFAULT, "gdk_event_get_button"));
    guint button = 0;
    return get != nullptr && get(event, &button) ? button : 0;
}

constexpr unsigned kRightButton = 3;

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
        // WebKit's own signals: the user's requests for a menu, and the
        // downloads of all views, which come through the views' shared context.
        native_ = static_cast<GObject*>(view->GetNativeBackend());
        g_signal_connect(native_, "button-press-event", G_CALLBACK(OnButtonPress), this);
        g_signal_connect(native_, "key-press-event", G_CALLBACK(OnKeyPress), this);
        g_signal_connect(native_, "popup-menu", G_CALLBACK(OnMenuKey), this);
        g_signal_connect(native_, "print", G_CALLBACK(OnPrint), this);
        // After the toolkit's own handlers of the two, which it connected as
        // it made the view.
        g_signal_connect(native_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
        g_signal_connect(native_, "load-failed", G_CALLBACK(OnLoadFailed), this);
        using GetContext = GObject* (*)(GObject*);
        static const auto contextOf = WebKitCall<GetContext>("webkit_web_view_get_context");
        context_ = contextOf != nullptr ? contextOf(native_) : nullptr;
        if (context_ != nullptr) {
            g_signal_connect(context_, "download-started", G_CALLBACK(OnDownloadStarted), this);
        }
    }
    // The window belongs to its parent and may outlive this object; its
    // events then reach nobody, and the downloads not yet answered are
    // refused.
    ~CquorinWebEngineWx() override {
        if (context_ != nullptr) {
            g_signal_handlers_disconnect_by_data(context_, this);
        }
        while (!downloads_.empty()) {
            Answer(downloads_.back(), wxString());
        }
        if (wxWebView* view = view_.get()) {
            g_signal_handlers_disconnect_by_data(native_, this);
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

    // An address the user asked for may be a download, and may be a local
    // file.
    void LoadURL(const wxString& url) override {
        navigationAsked_ = true;
        askedUrl_ = Canonical(url);
        view_->LoadURL(url);
    }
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
    // A step through the history goes back to pages the view has shown;
    // the user asked for it, and it may be a download.
    void GoBack() override {
        historyStep_ = navigationAsked_ = true;
        view_->GoBack();
    }
    void GoForward() override {
        historyStep_ = navigationAsked_ = true;
        view_->GoForward();
    }
    void Reload() override {
        historyStep_ = navigationAsked_ = true;
        view_->Reload();
    }
    void Stop() override { view_->Stop(); }
    // WebKit's own state: the toolkit's stays busy after a navigation that
    // became a download, which ends with no load.
    bool IsBusy() const override {
        using IsLoading = gboolean (*)(GObject*);
        static const auto isLoading = WebKitCall<IsLoading>("webkit_web_view_is_loading");
        return isLoading != nullptr ? isLoading(native_) != FALSE : view_->IsBusy();
    }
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
        const wxString url = Canonical(event.GetURL());
        const bool mainFrame = event.GetTarget().empty();
        const bool stepped = mainFrame && std::exchange(historyStep_, false);
        // A page may not take the view to the user's local files: a file is
        // shown only at the address the user asked for (a frame of it from
        // the same folder), or again through the history.
        if (IsFileUrl(url) && !stepped && url != askedUrl_ &&
            (mainFrame || !IsFileUrl(askedUrl_) || !url.StartsWith(FolderOf(askedUrl_)))) {
            listener_.OnWebFileRefused(url);
            event.Veto();
            return;
        }
        if (!listener_.OnWebNavigating(url, event.GetTarget())) {
            event.Veto();
            return;
        }
        navigating_ = navigating_ || mainFrame;
        event.Skip();
    }
    static bool IsFileUrl(const wxString& url) { return url.StartsWith("file:"); }
    // The address as the view reports it, unescaped, so that an address
    // asked for and the view's report of it compare equal: a path asked
    // for is a file's address, and the scheme is in lower case.
    static wxString Canonical(const wxString& url) {
        wxString text = wxURI::Unescape(url.StartsWith("/") ? "file://" + url : url);
        const size_t colon = text.find(':');
        if (colon != wxString::npos) {
            text = text.Left(colon).Lower() + text.Mid(colon);
        }
        return text;
    }
    // The address up to its last slash.
    static wxString FolderOf(const wxString& url) { return url.BeforeLast('/') + "/"; }
    void OnNavigated(wxWebViewEvent& event) {
        navigating_ = false;
        listener_.OnWebNavigated();
        event.Skip();
    }
    void OnLoaded(wxWebViewEvent& event) {
        navigating_ = navigationAsked_ = false;
        listener_.OnWebLoaded(event.GetURL(), event.GetTarget());
        event.Skip();
    }
    // The toolkit's report of a failed load names its kind but not WebKit's
    // error, which tells a failure from a navigation the view declined to
    // show: it is kept for WebKit's own signal, which comes right after.
    void OnError(wxWebViewEvent& event) { failure_.reset(event.Clone()); }
    static gboolean OnLoadFailed(GObject*, int, gchar*, GError* error, gpointer self) {
        auto* engine = static_cast<CquorinWebEngineWx*>(self);
        std::unique_ptr<wxEvent> failure = std::move(engine->failure_);
        const auto* report = dynamic_cast<wxWebViewEvent*>(failure.get());
        engine->navigationAsked_ = false;
        if (IsPolicyChange(error)) {
            // No error page follows, and the page shown stays.
            engine->NavigationStayed();
        } else if (report != nullptr) {
            engine->navigating_ = false;
            engine->listener_.OnWebError(report->GetURL(), report->GetInt(),
                                         report->GetInt() == wxWEBVIEW_NAV_ERR_USER_CANCELLED,
                                         report->GetString());
        }
        return FALSE;
    }
    // WebKit's "frame load interrupted by policy change": the navigation
    // became a download or was declined.
    static bool IsPolicyChange(const GError* error) {
        constexpr int kFrameLoadInterruptedByPolicyChange = 102;
        using Domain = GQuark (*)();
        static const auto domain = WebKitCall<Domain>("webkit_policy_error_quark");
        return domain != nullptr &&
               g_error_matches(error, domain(), kFrameLoadInterruptedByPolicyChange) != FALSE;
    }
    void NavigationStayed() {
        if (std::exchange(navigating_, false)) {
            listener_.OnWebNavigationStayed();
        }
    }
    // What the view cannot show is offered as a download, as the address's
    // own request to be saved is; WebKit would drop it without a word. The
    // first answer of the page's own after a navigation the user asked for
    // is that navigation's: when it becomes a download, that download is the
    // user's.
    static gboolean OnDecidePolicy(GObject*, GObject* decision, int type, gpointer self) {
        auto* engine = static_cast<CquorinWebEngineWx*>(self);
        constexpr int kResponseDecision = 2;
        using IsTrue = gboolean (*)(GObject*);
        using Download = void (*)(GObject*);
        using GetRequest = GObject* (*)(GObject*);
        static const auto isShown =
            WebKitCall<IsTrue>("webkit_response_policy_decision_is_mime_type_supported");
        static const auto isPage =
            WebKitCall<IsTrue>("webkit_response_policy_decision_is_main_frame_main_resource");
        static const auto requestOf =
            WebKitCall<GetRequest>("webkit_response_policy_decision_get_request");
        static const auto download = WebKitCall<Download>("webkit_policy_decision_download");
        if (type != kResponseDecision || isShown == nullptr || download == nullptr) {
            return FALSE;
        }
        const bool asked = (isPage == nullptr || isPage(decision)) &&
                           std::exchange(engine->navigationAsked_, false);
        if (isShown(decision)) {
            return FALSE;
        }
        engine->askedDownload_ =
            asked && requestOf != nullptr ? UriOf(requestOf(decision)) : std::string();
        download(decision);
        return TRUE;
    }
    // The address of a WebKitURIRequest.
    static std::string UriOf(GObject* request) {
        using GetUri = const gchar* (*)(GObject*);
        static const auto uriOf = WebKitCall<GetUri>("webkit_uri_request_get_uri");
        const gchar* uri = request != nullptr && uriOf != nullptr ? uriOf(request) : nullptr;
        return uri != nullptr ? uri : "";
    }
    void OnNewWindow(wxWebViewEvent& event) {
        listener_.OnWebNewWindow(event.GetURL(),
                                 event.GetNavigationAction() == wxWEBVIEW_NAV_ACTION_USER);
    }
    void OnScriptMessage(wxWebViewEvent& event) { listener_.OnWebScriptMessage(event.GetString()); }
    void OnTitleChanged(wxWebViewEvent& event) { listener_.OnWebTitleChanged(event.GetString()); }

    // Returns FALSE: the view goes on with the press. A press or a key
    // comes from the window system, never from a page's script: the user's
    // gesture, which may bring one download or print.
    static gboolean OnButtonPress(GObject*, void* event, gpointer self) {
        auto* engine = static_cast<CquorinWebEngineWx*>(self);
        engine->listener_.OnWebUserGesture();
        if (ButtonOf(event) == kRightButton) {
            engine->listener_.OnWebUserMenuRequest();
        }
        return FALSE;
    }
    static gboolean OnKeyPress(GObject*, void*, gpointer self) {
        static_cast<CquorinWebEngineWx*>(self)->listener_.OnWebUserGesture();
        return FALSE;
    }
    // A page's window.print(): the print dialog opens only as the listener
    // lets it; TRUE ends the request without one.
    static gboolean OnPrint(GObject*, GObject*, gpointer self) {
        return static_cast<CquorinWebEngineWx*>(self)->listener_.OnWebPrint() ? FALSE : TRUE;
    }
    static gboolean OnMenuKey(GObject*, gpointer self) {
        static_cast<CquorinWebEngineWx*>(self)->listener_.OnWebUserMenuRequest();
        return FALSE;
    }

    // A download of any view: this view's waits for the destination its
    // listener gives, for the address the user asked for or one for each
    // gesture of the user's just before it, and one at a time; the others a
    // page starts are cancelled without a question, so a page that
    // downloads in a loop cannot keep the chooser in front.
    static void OnDownloadStarted(GObject*, GObject* download, gpointer self) {
        auto* engine = static_cast<CquorinWebEngineWx*>(self);
        using GetView = GObject* (*)(GObject*);
        static const auto viewOf = WebKitCall<GetView>("webkit_download_get_web_view");
        if (viewOf == nullptr || viewOf(download) != engine->native_) {
            return;
        }
        engine->NavigationStayed();
        using GetRequest = GObject* (*)(GObject*);
        static const auto requestOf = WebKitCall<GetRequest>("webkit_download_get_request");
        const bool asked = !engine->askedDownload_.empty() && requestOf != nullptr &&
                           UriOf(requestOf(download)) == engine->askedDownload_;
        if (asked) {
            engine->askedDownload_.clear();
        }
        if (!engine->downloads_.empty() || !(asked || engine->listener_.OnWebTakeGesture())) {
            engine->listener_.OnWebDownloadRefused();
            Cancel(download);
            return;
        }
        g_object_ref(download);
        engine->downloads_.push_back(download);
        g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), self);
    }
    // Answered later, outside WebKit's signal: the question is a modal
    // chooser. Until then the download waits and writes nothing.
    static gboolean OnDecideDestination(GObject* download, gchar* suggested, gpointer self) {
        auto* engine = static_cast<CquorinWebEngineWx*>(self);
        wxTheApp->CallAfter([alive = std::weak_ptr<bool>(engine->alive_), engine, download,
                             name = wxString::FromUTF8(suggested != nullptr ? suggested : "")] {
            auto waiting = [&] {
                return !alive.expired() &&
                       std::ranges::find(engine->downloads_, download) != engine->downloads_.end();
            };
            if (!waiting()) {
                return;
            }
            const wxString path = engine->listener_.OnWebDownload(name);
            // The view may have gone while the chooser was open, and with it
            // the download, which it cancelled.
            if (waiting()) {
                engine->Answer(download, path);
            }
        });
        return TRUE;
    }
    static void Cancel(GObject* download) {
        using CancelFn = void (*)(GObject*);
        static const auto cancel = WebKitCall<CancelFn>("webkit_download_cancel");
        if (cancel != nullptr) {
            cancel(download);
        }
    }
    // Sends the download to path, or cancels it when path is empty, and lets
    // it go.
    void Answer(GObject* download, const wxString& path) {
        using SetOverwrite = void (*)(GObject*, gboolean);
        using SetDestination = void (*)(GObject*, const gchar*);
        static const auto setOverwrite =
            WebKitCall<SetOverwrite>("webkit_download_set_allow_overwrite");
        static const auto setDestination =
            WebKitCall<SetDestination>("webkit_download_set_destination");
        std::erase(downloads_, download);
        g_signal_handlers_disconnect_by_data(download, this);
        gchar* uri =
            path.empty() ? nullptr : g_filename_to_uri(path.utf8_str().data(), nullptr, nullptr);
        if (uri != nullptr && setOverwrite != nullptr && setDestination != nullptr) {
            setOverwrite(download, TRUE);
            setDestination(download, uri);
        } else {
            Cancel(download);
        }
        g_free(uri);
        g_object_unref(download);
    }

    wxWeakRef<wxWebView> view_;
    CquorinWebEngineListener& listener_;
    // WebKit's own default, read before the first change.
    std::optional<std::string> engineDefault_;
    GObject* native_ = nullptr;
    GObject* context_ = nullptr;
    // The downloads of the view waiting for their destination (held).
    std::vector<GObject*> downloads_;
    // The user asked for an address, or stepped through the history, and
    // the page's answer has not come yet.
    bool navigationAsked_ = false;
    // The address of the download that answer became, until it starts.
    std::string askedDownload_;
    // The last address the user asked for, and whether the next load of the
    // view is a step through its history.
    wxString askedUrl_;
    bool historyStep_ = false;
    // A navigation of the view's page was let through and has neither
    // reached the page, failed, nor stayed.
    bool navigating_ = false;
    // The toolkit's report of the failed load WebKit is reporting.
    std::unique_ptr<wxEvent> failure_;
    // Answers that arrive after this object went find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

extern "C" __attribute__((visibility("default"))) CquorinWebEngine* tolvane_create_web_engine(
    wxWindow* parent, const DquorinWebEngineSetup& setup, CquorinWebEngineListener& listener) {
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        return nullptr;
    }
    // The first view starts the engine's processes, which keep the pages'
    // data and cache below the program's folders: they are started with no
    // access for others, whatever the user's umask. Other threads that make
    // a file meanwhile make it private too, never more open.
    static bool started = false;
    const mode_t umaskBefore = started ? 0 : umask(077);
    wxWebView* view = wxWebView::New(parent, wxID_ANY, setup.firstUrl);
    if (!started) {
        umask(umaskBefore);
        started = true;
    }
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
