// The toolkit's web view (WebKitGTK) for the web windows and the HTML
// dialogs. WebKit's libraries are large and slow to load, so the view lives
// in a library of its own, "tolvanewebengine.so" in the program folder,
// loaded when the first page is shown rather than when the program starts.
// Only this header crosses between the program and that library: its
// classes are interfaces without code of their own.
//
// User-interface thread only.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>

class wxWindow;

// The page's blank document: the address a view starts at.
inline constexpr const char* kWebBlankPage = "about:blank";

// What the view tells its owner, from the toolkit's events; an owner
// overrides what it follows.
class CquorinWebEngineListener {
  public:
    virtual ~CquorinWebEngineListener() = default;

    // A page is about to load into the view (target empty) or into a frame
    // of it (target its name); false refuses it.
    virtual bool OnWebNavigating(const wxString&, const wxString&) { return true; }
    // The view has moved to a page; its history may have changed.
    virtual void OnWebNavigated() {}
    virtual void OnWebLoaded(const wxString&, const wxString&) {}
    // A load failed (url, error, cancelled, text). error: the toolkit's
    // navigation error kind, from 0; cancelled when it was stopped on
    // purpose.
    virtual void OnWebError(const wxString&, int, bool, const wxString&) {}
    // The page asks for a window of its own (url, byUser): byUser when a
    // click of the user asked, not a script.
    virtual void OnWebNewWindow(const wxString&, bool) {}
    // A page script posted text to the view's message handler.
    virtual void OnWebScriptMessage(const wxString&) {}
    // The user asked for the page's context menu: a right press on the view
    // or the keyboard's menu key, as the window system reports them (a page
    // script cannot make either).
    virtual void OnWebUserMenuRequest() {}
    // A press or a key of the user's in the view, as the window system
    // reports it (a page script cannot make one).
    virtual void OnWebUserGesture() {}
    // The page starts a download: true when a gesture of the user's came
    // just before, which the download then uses up.
    virtual bool OnWebTakeGesture() { return false; }
    // The page asks to print (window.print()): true shows the print dialog.
    virtual bool OnWebPrint() { return false; }
    // The page starts a download whose name it suggests (a plain name): the
    // path to write it to, where the user has agreed to replace a file, or
    // empty to refuse it. Nothing is written before this answer.
    virtual wxString OnWebDownload(const wxString&) { return wxString(); }
    // A page tried to take the view to a local file the user did not ask
    // for (the address); the view stayed where it was.
    virtual void OnWebFileRefused(const wxString&) {}
    // A download the page started neither from a gesture of the user's nor as
    // the address the user asked for, or while another waited for its
    // answer, was cancelled without a question.
    virtual void OnWebDownloadRefused() {}
    // The view's last navigation ended without leaving the page shown: it
    // became a download, or brought what the view does not show. No load of
    // it comes.
    virtual void OnWebNavigationStayed() {}
    virtual void OnWebTitleChanged(const wxString&) {}
};

struct DquorinWebEngineSetup {
    wxString firstUrl = kWebBlankPage;
    bool contextMenu = false;
    bool history = true;
    // The page reaches the listener through window.<name>.postMessage;
    // empty for no handler.
    wxString messageHandler;
    // A script run in every page, at its start or, when atDocumentEnd, once
    // the document is parsed; empty for none.
    wxString userScript;
    bool scriptAtDocumentEnd = false;
};

class CquorinWebEngine {
  public:
    virtual ~CquorinWebEngine() = default;

    // The view's window, a child of the parent it was made for.
    virtual wxWindow* Window() = 0;

    virtual void LoadURL(const wxString& url) = 0;
    // The character set of the pages loaded next that declare none; empty
    // for the engine's own default. False when the engine cannot be told.
    virtual bool SetDefaultCharset(const std::string& charset) = 0;
    // Shows html as the page, without a file.
    virtual void SetPage(const wxString& html) = 0;
    virtual wxString GetCurrentURL() const = 0;
    virtual wxString GetCurrentTitle() const = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void Stop() = 0;
    virtual bool IsBusy() const = 0;
    // 0 smallest .. 4 largest.
    virtual void SetZoom(int zoom) = 0;
    virtual void Print() = 0;
    // Runs the script in the page; its value as text. False when it could
    // not run.
    virtual bool RunScript(const wxString& script, wxString* result) = 0;
    virtual bool CanCut() const = 0;
    virtual bool CanCopy() const = 0;
    virtual bool CanPaste() const = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
};

// The library's entry: a view for parent, or null when the toolkit has no
// web view. The caller owns the object; the window belongs to parent.
using QuorinWebEngineCreateFn = CquorinWebEngine* (*)(wxWindow* parent,
                                                      const DquorinWebEngineSetup& setup,
                                                      CquorinWebEngineListener& listener);
inline constexpr const char* kWebEngineLibrary = "tolvanewebengine.so";
inline constexpr const char* kWebEngineEntry = "tolvane_create_web_engine";

// A view for parent; null with the reason in *problem (for the trace log)
// when the library cannot be loaded from the program folder or the toolkit
// has no web view.
std::unique_ptr<CquorinWebEngine> CreateQuorinWebEngine(wxWindow* parent,
                                                        const DquorinWebEngineSetup& setup,
                                                        CquorinWebEngineListener& listener,
                                                        std::string* problem);
