/*
 * Turns command ids and browser events into calls on the browser and on the program around it. The
 * browser events record the title, address, completeness, error and link of the page, and GetState
 * hands them out as a snapshot from which commands are enabled. A navigation opens with
 * OnNavigating and closes with either OnDocumentComplete, which takes over the new page, or
 * OnNavigationStayed, which brings the old record back. The selection commands read the text, test
 * it for blanks or length, and pass it on with a language direction where one is needed.
 */
#include "client/view/quorinViewHtml.h"

#include <cstdio>
#include <tuple>
#include <utility>

#include "client/app/quorinUrlEncode.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/edit/pane/editNFindState.h"
#include "client/modules/find/findTextDlgCore.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinWebHistory.h"
#include "client/view/quorinWebPageCharset.h"
#include "client/view/quorinWebUrl.h"
#include "client/view/quorinWebViewEnvApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/clipboard.h"
#include "platform/codePage.h"
#include "platform/codePageConverter.h"

namespace {

constexpr const char* kMsgTooLong = "選択範囲のテキストが最大数を超えたので処理を中断しました。";
constexpr const char* kMsgNoText = "テキストが選択されていません。";
constexpr const char* kMsgFound = "見つかりました。";
constexpr const char* kMsgNotFound = "見つかりませんでした。";
// Holds two %s places, so Display needs the direction code twice.
constexpr const char* kMsgWindowLimit =
    "%s翻訳を実行するウィンドウをこれ以上開くことができません。\n"
    "作業中の%sウィンドウを閉じて、再度翻訳を実行して下さい。";
// "%s のページは見つかりません。(SC=%x)" around the address and the status.
constexpr const char* kPageNotFound = " のページは見つかりません。(SC=";
constexpr const char* kLoadStarting = " 処理を開始します...";
constexpr int kLoadStartingHoldMs = 3000;
// Characters of the page's start that decide whether it holds text.
constexpr int kTextProbe = 4096;

template <class... Args>
void Trace(std::string_view format, const Args&... args) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(format, args...);
}

const char* DirectionCode(int direction) {
    return direction == 1 ? "JE" : "EJ";
}

// An empty string counts as blank too, because the search then finds nothing. Only ASCII white
// space is listed, so a full-width space counts as text.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// The clipboard's text, kept while a copy borrows the clipboard, and put
// back afterwards.
class CclipboardKeeper {
  public:
    // Leaves saved_ empty when there is no clipboard or it cannot be opened, and the destructor
    // then leaves the clipboard alone.
    explicit CclipboardKeeper(plat::Clipboard* clipboard) : clipboard_(clipboard) {
        if (clipboard_ != nullptr && clipboard_->Open()) {
            saved_ = clipboard_->GetText();
            clipboard_->Close();
        }
    }
    ~CclipboardKeeper() {
        // A filled saved_ implies a non-null clipboard_, since the constructor fills it only after
        // that test.
        if (saved_ && clipboard_->Open()) {
            if (clipboard_->Empty()) {
                clipboard_->SetText(*saved_);
            }
            clipboard_->Close();
        }
    }
    // A copy would put the saved text back a second time, over whatever was put on the clipboard
    // in between.
    CclipboardKeeper(const CclipboardKeeper&) = delete;
    CclipboardKeeper& operator=(const CclipboardKeeper&) = delete;

    // Reads what is on the clipboard now, not the saved text. The clipboard is closed between
    // calls, which leaves it free for the browser to write to.
    std::optional<std::string> Text() const {
        std::optional<std::string> text;
        if (clipboard_ != nullptr && clipboard_->Open()) {
            text = clipboard_->GetText();
            clipboard_->Close();
        }
        return text;
    }

  private:
    plat::Clipboard* clipboard_;
    std::optional<std::string> saved_;
};

}  // namespace

// A text size outside 0 to 4 becomes the middle size 2, so a stored 7 starts the view at 2.
CquorinViewHtml::CquorinViewHtml(CquorinWebViewEnvApi& env, CquorinWebBrowserApi& browser,
                                 int textSize)
    : env_(env), browser_(browser), textSize_(textSize >= 0 && textSize <= 4 ? textSize : 2) {}

bool CquorinViewHtml::OnCommand(int id) {
    // The two id ranges are tested before the switch; -1 means that the id is no text size
    // command.
    const int size = WebTextSizeOf(id);
    if (size >= 0) {
        // Kept as well as applied, because OnDocumentComplete sets it again for each page that
        // finishes.
        textSize_ = size;
        browser_.SetTextSize(size);
        return true;
    }
    if (id >= kCmdWebPageFirst && id <= kCmdWebPageLast) {
        OpenVisitedPage(id - kCmdWebPageFirst);
        return true;
    }
    switch (id) {
        case kCmdWebBack:
            browser_.GoBack();
            return true;
        case kCmdWebForward:
            browser_.GoForward();
            return true;
        case kCmdWebHome: {
            CdataAppParam& app = env_.App();
            // If no address is filled in, NavigateTo gets an empty base and the page stays. The
            // code page has no effect here, as there is no keyword to encode.
            std::string site;
            app.GetWebSearchString(&site, 1, app.WebSearch().engineIndex);
            NavigateTo(site, "", plat::kCodePageUtf8);
            return true;
        }
        case kCmdWebRefresh:
            browser_.Reload();
            return true;
        case kCmdWebStop:
            browser_.Stop();
            return true;
        case kCmdWebVisitedPages:
        case kCmdSearchEngines:
            env_.ShowToolBarDropDown(id);
            return true;
        case kCmdPrintPreview:
            browser_.Print();
            return true;
        case kCmdEditSelectAll:
            browser_.SelectAll();
            return true;
        case kCmdFileProperty:
            env_.ShowPageProperties(lastTitle_, lastUrl_);
            return true;
        case kCmdFind:
            OpenFindDialog();
            return true;
        case kCmdFindNext:
        case kCmdFindPrev: {
            // A reference to the shared find flags, so the direction set here is what FindText
            // reads next and what the find dialog is later opened with. The cast is needed because
            // the bit operations yield an int.
            uint16_t& flags = CfindTextDlgCore::WebFlags();
            flags = static_cast<uint16_t>(id == kCmdFindNext ? (flags | nfind::kForward)
                                                             : (flags & ~nfind::kForward));
            FindText();
            return true;
        }
        case kCmdWebSearch:
            SearchWebForSelection();
            return true;
        case kCmdWebCopyLink:
            CopyLinkUrl();
            return true;
        case kCmdWebOpenLinkNew:
            OpenLinkInNewWindow();
            return true;
        case kCmdWebOpenUrl: {
            std::string address;
            if (env_.AskAddress(&address)) {
                NavigateTo(address, "", plat::kCodePageUtf8);
            }
            return true;
        }
        case kCmdWebTranslateSelection:
            TranslateSelection();
            return true;
        case kCmdWebLookup:
        case kCmdWebRegister:
            LookupSelection(id == kCmdWebRegister);
            return true;
        default:
            return false;
    }
}

// Only the busy flag is asked of the browser at this moment. The text flag is the cached one, so
// taking a snapshot does not read the page.
DquorinWebState CquorinViewHtml::GetState() {
    DquorinWebState state;
    state.canGoBack = canGoBack_;
    state.canGoForward = canGoForward_;
    state.busy = browser_.IsBusy();
    state.pageComplete = pageComplete_;
    state.hasText = hasText_;
    state.textSize = textSize_;
    state.hasFindStrings = !WebFindHistory().empty();
    state.hasLink = IsWebLinkUrl(linkUrl_);
    state.visitedPages = static_cast<int>(env_.App().WebSearch().pageUrls.size());
    return state;
}

void CquorinViewHtml::NavigateTo(const std::string& base, const std::string& keyword,
                                 int codePage) {
    if (base.empty()) {
        return;
    }
    // The fallback character set is looked up only for a plain address. With a keyword appended it
    // stays empty, which leaves the choice to the browser.
    browser_.Navigate(keyword.empty() ? base : base + UrlEncodeKeyword(keyword, codePage),
                      keyword.empty() ? LocalPageCharset(base) : std::string());
}

// ---- Browser events ----

void CquorinViewHtml::OnNavigating() {
    // Only the first start is saved. A second one before the page completes would find the flag
    // already false and the title cleared, and would overwrite the values worth restoring.
    if (!beforeNavigation_) {
        beforeNavigation_.emplace(pageComplete_, lastTitle_);
    }
    pageComplete_ = false;
    lastTitle_.clear();
    env_.SetProgress(0, 0, plat::Sjis(kLoadStarting), kLoadStartingHoldMs);
}

void CquorinViewHtml::OnTitleChanged(const std::string& title) {
    lastTitle_ = title;
    env_.SetTitle(title);
}

void CquorinViewHtml::OnHistoryChanged(bool canGoBack, bool canGoForward) {
    canGoBack_ = canGoBack;
    canGoForward_ = canGoForward;
}

// Only remembered here. OnDocumentComplete reports and clears it, so the error has to arrive
// before the completion of its page.
void CquorinViewHtml::OnNavigationError(int statusCode) {
    errorCode_ = statusCode;
}

void CquorinViewHtml::OnNavigationStayed() {
    if (!beforeNavigation_) {
        return;
    }
    // Restores both values and empties the store in one step, so the next navigation can save
    // again.
    std::tie(pageComplete_, lastTitle_) = *std::exchange(beforeNavigation_, std::nullopt);
    env_.SetProgress(1, 1, "", 0);
    // OnNavigating does not touch lastUrl_, so it still names the page shown. A page that had not
    // finished gets no address in the status line.
    if (pageComplete_) {
        env_.SetStatusText(lastUrl_);
    }
}

void CquorinViewHtml::OnDocumentComplete(const std::string& url, const std::string& locationName) {
    Trace("LocationName = %s, URL = %s\n", locationName, url);
    // The new page is now the one shown; a late OnNavigationStayed must not bring back the title
    // of the old one.
    beforeNavigation_.reset();
    pageComplete_ = true;
    lastUrl_ = url;
    env_.SetProgress(1, 1, "", 0);
    // A page without a title, such as the browser's own page of a failed
    // load, would otherwise leave the window titled as still loading.
    if (lastTitle_.empty()) {
        OnTitleChanged(locationName.empty() ? url : locationName);
    }
    // Zero means no error. A failed page is reported in hexadecimal, so status 404 shows as
    // SC=194, and it does not enter the visited pages. The code is cleared so that the next page
    // starts without it.
    if (errorCode_ != 0) {
        char status[16];
        std::snprintf(status, sizeof status, "%x", static_cast<unsigned>(errorCode_));
        env_.SetStatusText(url + plat::Sjis(kPageNotFound) + status + ")");
        errorCode_ = 0;
    } else {
        // lastTitle_ was filled above if it was empty, so the entry gets a name even when the
        // location has none.
        AddVisitedPage(env_.App().WebSearch(), locationName.empty() ? lastTitle_ : locationName,
                       url);
        env_.SetStatusText(url);
    }
    browser_.SetTextSize(textSize_);
    // The cached answer belongs to the previous page and must go first, or HasText would return it
    // unread. The call is made for its effect on hasText_, which GetState reads.
    hasText_ = false;
    HasText();
}

EquorinWebPopup CquorinViewHtml::OnContextMenu(int contextKind, const std::string& linkUrl) {
    // Stored even when empty, so that the link of an earlier click cannot be copied or opened
    // after a click beside it.
    linkUrl_ = linkUrl;
    return WebContextPopup(contextKind);
}

// ---- Commands ----

std::string CquorinViewHtml::SelectedText() {
    std::string text;
    if (!browser_.GetSelectedText(&text)) {
        Trace("CquorinViewHtml::GetSelectedText() the selection could not be read\n");
        text.clear();
    }
    return text;
}

void CquorinViewHtml::ShowInfo(const char* utf8Text) {
    env_.Msg().Display(kMsgStyleStatus, plat::Sjis(utf8Text));
}

bool CquorinViewHtml::HasText() {
    if (!hasText_) {
        // Only a positive answer stops further reads; a blank page is read again on the next call.
        // A page whose first 4096 characters are all white space counts as having no text.
        hasText_ = !IsBlank(browser_.PageTextStart(kTextProbe));
    }
    return hasText_;
}

// Without a text selection the whole page is selected for the reading and deselected at the end,
// whatever the outcome. A selection the user made is left as it is.
void CquorinViewHtml::TranslateSelection() {
    bool selectedAll = false;
    if (!browser_.IsTextSelection()) {
        browser_.SelectAll();
        selectedAll = true;
    }
    std::string text;
    if (!browser_.GetSelectedText(&text)) {
        // The selection can still travel through the clipboard, which is
        // given back afterwards.
        Trace("CquorinViewHtml::TranslateSelection() reading the selection failed\n");
        // Must exist before CopySelection, since it saves the old text on construction. It puts
        // that text back when this block ends.
        CclipboardKeeper keeper(env_.GetClipboard());
        text.clear();
        // The clipboard is read only after a successful copy; otherwise the user's own clipboard
        // text would be taken for the selection and translated.
        if (browser_.CopySelection()) {
            text = keeper.Text().value_or(std::string());
        }
    }
    if (IsBlank(text)) {
        ShowInfo(kMsgNoText);
    } else {
        // A selection of 10000 bytes is judged by its first 4096, one of 300 bytes by all 300.
        // Japanese text gives direction 1, JE, and other text 0, EJ.
        const size_t sample = text.size() < kLanguageSample ? text.size() : kLanguageSample;
        const int direction = CdataAppParam::IsJapaneseText(text.data(), sample) ? 1 : 0;
        CdataAppParam& app = env_.App();
        // The web document of the direction needs no new window.
        if (!env_.HasWebDocument(direction) && app.CanOpenMoreFrames(direction) == 0) {
            env_.Msg().Display(kMsgStyleCaution, plat::Sjis(kMsgWindowLimit),
                               DirectionCode(direction), DirectionCode(direction));
        } else {
            const std::string path = CdataAppParam::MakeUniqueFileName(
                app.GetWorkPath(), std::string("WEB-") + DirectionCode(direction), ".txt");
            env_.TranslateInWebDocument(direction, path, text);
        }
    }
    if (selectedAll) {
        browser_.ClearSelection();
    }
}

void CquorinViewHtml::LookupSelection(bool registerWord) {
    const std::string text = SelectedText();
    if (IsBlank(text)) {
        ShowInfo(kMsgNoText);
        return;
    }
    // Exactly 100 bytes still pass and 101 are refused. In Shift-JIS, 100 bytes hold 50
    // double-byte characters.
    if (text.size() > kMaxWordBytes) {
        ShowInfo(kMsgTooLong);
        return;
    }
    const int direction = CdataAppParam::IsJapaneseText(text.data(), text.size()) ? 1 : 0;
    env_.LookupInWebDocument(direction, text, registerWord);
    env_.FocusView();
}

void CquorinViewHtml::SearchWebForSelection() {
    std::string keyword = SelectedText();
    // Length is tested before blankness, so 101 spaces are refused as too long and do not fall
    // back to the keyword below.
    if (keyword.size() > kMaxWordBytes) {
        ShowInfo(kMsgTooLong);
        return;
    }
    // An unreadable selection arrives here as empty text, so it too falls back to the program's
    // search keyword.
    if (IsBlank(keyword)) {
        keyword = env_.GetWebSearchKeyword();
    }
    if (!IsBlank(keyword)) {
        env_.SearchWeb(keyword);
    }
}

// Unlike look-up, this accepts a blank selection: the dialog then opens with that text.
void CquorinViewHtml::OpenFindDialog() {
    const std::string text = SelectedText();
    if (text.size() > kMaxWordBytes) {
        ShowInfo(kMsgTooLong);
        return;
    }
    env_.ShowFindDialog(text, CfindTextDlgCore::WebFlags());
}

std::optional<DquorinWebRange> CquorinViewHtml::FindNearest(const std::vector<std::string>& strings,
                                                            int from, bool forward, int flags) {
    std::optional<DquorinWebRange> found;
    for (const std::string& text : strings) {
        if (text.empty()) {
            continue;
        }
        Trace("CquorinViewHtml::findText() START 検索文字列=%s, 検索方向=%d, 検索フラグ=%x\n", text,
              forward ? 1 : -1, flags);
        const std::optional<DquorinWebRange> hit = browser_.FindText(text, from, forward, flags);
        // Forwards the smallest start wins, backwards the largest end. Hits starting at 40 and 25
        // give 25 forwards; hits ending at 30 and 55 give 55 backwards. On a tie the earlier
        // string keeps its hit, as the comparison is strict.
        if (hit && (!found || (forward ? hit->start < found->start : hit->end > found->end))) {
            found = hit;
        }
        Trace("CquorinViewHtml::findText() END bResult=%d\n", found ? 1 : 0);
    }
    return found;
}

int CquorinViewHtml::FindText() {
    Trace("CquorinViewHtml::FindText() START\n");
    const std::vector<std::string>& strings = WebFindHistory();
    // With no find strings it ends here without a message; every other path reports found or not
    // found.
    if (strings.empty()) {
        return 0;
    }
    const int webFlags = CfindTextDlgCore::WebFlags();
    const bool forward = (webFlags & nfind::kForward) != 0;
    // The dialog's flags and the browser's flags are separate sets, so each option is carried over
    // by itself.
    const int flags = ((webFlags & nfind::kMatchCase) != 0 ? kWebFindMatchCase : 0) |
                      ((webFlags & nfind::kWholeWord) != 0 ? kWebFindWholeWord : 0);
    std::optional<DquorinWebRange> startFrom;
    int result = 0;
    // The bound is needed because the search wraps round: if the browser refused every match, the
    // same ones would come back endlessly.
    for (int attempt = 0; attempt < kMaxFindAttempts; ++attempt) {
        const std::optional<DquorinWebRange> selection =
            startFrom ? startFrom : browser_.GetSelectionRange();
        // Starts past the current match so that it is not simply found again. With 40 to 45
        // selected, a forward search starts at 45 and a backward one at 40. Without a selection it
        // starts at the page's near end for the direction.
        const int from = selection ? (forward ? selection->end : selection->start)
                                   : (forward ? 0 : browser_.PageTextLength());
        std::optional<DquorinWebRange> found = FindNearest(strings, from, forward, flags);
        if (!found) {
            // Round the page's end: on from its other end.
            browser_.ClearSelection();
            // The wrapped search covers the starting match too. If the only match is the selected
            // 40 to 45, nothing follows 45, but the search from 0 finds it again and reports it as
            // found.
            found = FindNearest(strings, forward ? 0 : browser_.PageTextLength(), forward, flags);
        }
        if (!found) {
            break;
        }
        if (browser_.SelectRange(*found)) {
            result = 1;
            break;
        }
        Trace("CquorinViewHtml::selectTxtRange() ERROR the match could not be selected\n");
        // A refused match does not become the selection, so the next attempt must start from it
        // explicitly, or it would find the same match again.
        startFrom = found;
    }
    ShowInfo(result == 1 ? kMsgFound : kMsgNotFound);
    Trace("CquorinViewHtml::FindText() END bResult=%d\n", result);
    return result;
}

void CquorinViewHtml::OpenVisitedPage(int n) {
    NavigateTo(VisitedPageUrl(env_.App().WebSearch(), n), "", plat::kCodePageUtf8);
}

void CquorinViewHtml::CopyLinkUrl() {
    plat::Clipboard* clipboard = env_.GetClipboard();
    // Opening comes last in the test, so a link that is not a web address never leaves the
    // clipboard open. After a successful open, Close is reached even if emptying fails.
    if (!IsWebLinkUrl(linkUrl_) || clipboard == nullptr || !clipboard->Open()) {
        return;
    }
    if (clipboard->Empty()) {
        clipboard->SetText(linkUrl_);
    }
    clipboard->Close();
}

void CquorinViewHtml::OpenLinkInNewWindow() {
    // Tested here as well as in the command state, so running the command without a web link does
    // nothing.
    if (IsWebLinkUrl(linkUrl_)) {
        env_.OpenInNewWebWindow(linkUrl_);
    }
}
