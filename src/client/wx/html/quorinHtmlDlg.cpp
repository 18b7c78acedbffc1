/*
 * Shows HTML made by the program in an embedded browser, and passes clicks and scroll positions
 * from the page back to the dialog. Create must come first: it makes the browser and then prepares
 * the page file. After that WriteHtmlFile writes the file and navigates to it, while WriteDocument
 * hands the HTML straight to the browser. Navigations are checked by isOwnPage, which relies on
 * pagePath_ and loadingDocument_. The injected script posts short prefixed texts, which
 * OnWebScriptMessage sorts into clicks and scroll positions.
 */
#include "client/wx/html/quorinHtmlDlg.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "client/app/quorinHtmlPageFolder.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

// The page script's channel back to the window.
constexpr const char* kMessageHandler = "quorin";

// Reports the id of the clicked element (or of the nearest one around it),
// keeps a link to "#" from scrolling the page to its top, and reports the
// vertical scroll position once scrolling stops.
constexpr const char* kPageScript =
    "document.addEventListener('click', function (event) {"
    "  for (var node = event.target; node && node !== document; node = node.parentNode) {"
    "    if (node.tagName === 'A' && node.getAttribute('href') === '#') {"
    "      event.preventDefault();"
    "    }"
    "    if (node.id) {"
    "      window.quorin.postMessage('click:' + node.id);"
    "      return;"
    "    }"
    "  }"
    "}, true);"
    "(function () {"
    "  var timer = null;"
    "  window.addEventListener('scroll', function () {"
    "    clearTimeout(timer);"
    "    timer = setTimeout(function () {"
    "      window.quorin.postMessage('scroll:' + Math.round(window.scrollY));"
    "    }, 100);"
    "  });"
    "})();";

// Both prefixes must match what the page script posts: "click:ok" gives the id "ok", and
// "scroll:120" the position 120.
constexpr std::string_view kClickMessage = "click:";
constexpr std::string_view kScrollMessage = "scroll:";

void ReportPageFailure(const std::string& path, int error) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
    CtraceApi::TraceFile("CquorinHtmlDlg page file %s Error=%d", path, error);
    MsgApiOrMainFrame(nullptr).Display(
        kMsgStyleWarning,
        plat::Sjis("ページのファイルを書き込めませんでした。\n%s\n(%s)\n"
                   "一時フォルダーの空き容量と書き込み権限を確認してください。"),
        path, std::string(std::strerror(error)));
}

std::string PathWithoutFragment(const wxString& url) {
    // Without the fragment, a jump to "#top" inside the page file still compares equal to that
    // file; a URL with no '#' is kept whole.
    wxString path = url.BeforeFirst('#');
    return wxFileSystem::URLToFileName(path).GetFullPath().utf8_string();
}

}  // namespace

CquorinHtmlDlg::CquorinHtmlDlg(std::string pageFileName) : pageFileName_(std::move(pageFileName)) {}

CquorinHtmlDlg::~CquorinHtmlDlg() = default;

bool CquorinHtmlDlg::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                            const wxSize& size) {
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE)) {
        return false;
    }
    DquorinWebEngineSetup setup;
    setup.history = false;
    setup.messageHandler = kMessageHandler;
    setup.userScript = kPageScript;
    setup.scriptAtDocumentEnd = true;
    std::string problem;
    browser_ = CreateQuorinWebEngine(this, setup, *this, &problem);
    if (browser_ == nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CquorinHtmlDlg::Create no web view for %s: %s", pageFileName_,
                             problem);
        MsgApiOrMainFrame(nullptr).Display(
            kMsgStyleError, plat::Sjis("HTML を表示する部品 (WebKitGTK) を利用できません。"));
        return false;
    }
    // A key the browser sees first reaches the window's hook before it.
    Bind(wxEVT_CHAR_HOOK, &CquorinHtmlDlg::onKey, this);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(browser_->Window(), 1, wxEXPAND);
    SetSizer(sizer);
    // The result is not checked, because WriteDocument can show pages without a file. Being
    // virtual, the call reaches a derived class's version here, which it would not do from the
    // constructor.
    PrepareTempFile();
    return true;
}

bool CquorinHtmlDlg::PrepareTempFile() {
    if (pageFileName_.empty()) {
        return false;
    }
    int error = CquorinHtmlPageFolder::OfProcess().PreparePageFile(pageFileName_, &pagePath_);
    if (error != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CquorinHtmlDlg::PrepareTempFile %s Error=%d", pageFileName_, error);
        return false;
    }
    return true;
}

void CquorinHtmlDlg::NavigateFile(const std::string& path) {
    if (browser_ != nullptr) {
        // Paths are held in Shift-JIS, so they become UTF-8 before wxFileName turns them into a
        // URL.
        browser_->LoadURL(
            wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(plat::Utf8FromSjis(path)))));
    }
}

bool CquorinHtmlDlg::WriteHtmlFile(const std::string& html) {
    if (pagePath_.empty()) {
        return false;
    }
    if (int error = CquorinHtmlPageFolder::WritePage(pagePath_, html); error != 0) {
        ReportPageFailure(pagePath_, error);
        return false;
    }
    NavigateFile(pagePath_);
    return true;
}

void CquorinHtmlDlg::WriteDocument(const std::string& html) {
    if (browser_ != nullptr) {
        // Set before SetPage, so that a navigation question arriving during the load already finds
        // isOwnPage willing to accept an "about:" address.
        loadingDocument_ = true;
        browser_->SetPage(wxString::FromUTF8(CquorinHtmlPageFolder::Utf8Page(html)));
    }
}

void CquorinHtmlDlg::ClearDocument() {
    WriteDocument({});
}

void CquorinHtmlDlg::RemoveTempFolder() {
    CquorinHtmlPageFolder& folder = CquorinHtmlPageFolder::OfProcess();
    // Copied before Remove, so the trace can still name the folder when removal fails.
    std::string path = folder.Folder();
    if (int error = folder.Remove(); error != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CquorinHtmlDlg::RemoveTempFolder %s Error=%d", path, error);
    }
}

bool CquorinHtmlDlg::isOwnPage(const wxString& url) const {
    // The blank page is accepted at any time, other "about:" addresses only while a directly
    // handed page is loading.
    if (url == kWebBlankPage || (loadingDocument_ && url.StartsWith("about:"))) {
        return true;
    }
    return !pagePath_.empty() && url.StartsWith("file:") &&
           PathWithoutFragment(url) == plat::Utf8FromSjis(pagePath_);
}

bool CquorinHtmlDlg::OnWebNavigating(const wxString& url, const wxString&) {
    return isOwnPage(url);
}

void CquorinHtmlDlg::OnWebLoaded(const wxString&, const wxString&) {
    // Cleared before the hook runs: if a derived dialog calls WriteDocument from
    // OnDocumentComplete, the flag it sets for the new page must survive.
    loadingDocument_ = false;
    OnDocumentComplete();
}

// The one handler registered is the page's; the toolkit's WebKit back end
// leaves the handler's name empty in the event.
void CquorinHtmlDlg::OnWebScriptMessage(const wxString& text) {
    const std::string message = text.utf8_string();
    if (message.starts_with(kClickMessage)) {
        OnElementClick(message.substr(kClickMessage.size()));
    } else if (message.starts_with(kScrollMessage)) {
        // atoi yields 0 for text that is no number, and negative values are raised to 0, so
        // "scroll:-3" stores 0.
        const int top = std::atoi(message.c_str() + kScrollMessage.size());
        scrollTop_ = top > 0 ? top : 0;
    }
}

void CquorinHtmlDlg::onKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const bool control = event.ControlDown();
    // Returning without Skip ends the key here, before the browser gets it. Key codes in this
    // event are upper-case letters, so 'F' matches with or without Shift.
    if (key == WXK_F5 || (control && (key == 'F' || key == 'N' || key == 'P'))) {
        return;
    }
    event.Skip();
}
