// The web view's decisions against a scripted browser and a recording
// program: addresses, the visited pages, command states, translating the
// selection into the web documents, look-up, web search, links and the find
// in the page over several strings.
#include "client/view/quorinViewHtml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/find/findTextDlgCore.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinWebHistory.h"
#include "client/view/quorinWebUrl.h"
#include "client/view/quorinWebViewEnvApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/clipboardMemory.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

// Folding works byte for byte, so the result keeps the length of the input and an offset found in
// it is also valid in the original. The cast to unsigned char matters because tolower is undefined
// for negative values, which Shift_JIS bytes can be where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A page of plain text; positions are byte offsets into it.
class ScriptedBrowser : public CquorinWebBrowserApi {
  public:
    explicit ScriptedBrowser(plat::ClipboardMemory& clipboard) : clipboard_(clipboard) {}

    // Each navigation adds one entry to both vectors, so the target and the charset at the same
    // index belong together.
    void Navigate(const std::string& target, const std::string& fallbackCharset) override {
        navigated.push_back(target);
        fallbackCharsets.push_back(fallbackCharset);
    }
    void GoBack() override { calls.push_back("back"); }
    void GoForward() override { calls.push_back("forward"); }
    void Reload() override { calls.push_back("reload"); }
    void Stop() override { calls.push_back("stop"); }
    bool IsBusy() override { return busy; }
    void SetTextSize(int size) override { textSizes.push_back(size); }
    void Print() override { calls.push_back("print"); }
    // A scripted failure returns before the output is touched. Having no selection is no failure:
    // it yields an empty string and true, so the caller has to test the text itself.
    bool GetSelectedText(std::string* text) override {
        if (failSelectionRead) {
            return false;
        }
        *text = selection ? page.substr(static_cast<size_t>(selection->start),
                                        static_cast<size_t>(selection->end - selection->start))
                          : std::string();
        return true;
    }
    // An empty range, where start equals end, does not count as selected text.
    bool IsTextSelection() override { return selection && selection->end > selection->start; }
    bool CopySelection() override {
        std::string text;
        // The scripted failure is lifted for this one read, since GetSelectedText would otherwise
        // refuse and the clipboard would receive an empty text.
        failSelectionRead = false;
        GetSelectedText(&text);
        failSelectionRead = true;
        clipboard_.Open();
        clipboard_.Empty();
        clipboard_.SetText(text);
        clipboard_.Close();
        return true;
    }
    void SelectAll() override {
        selection = DquorinWebRange{0, static_cast<int>(page.size())};
        calls.push_back("selectAll");
    }
    void ClearSelection() override {
        selection.reset();
        calls.push_back("clearSelection");
    }
    std::string PageTextStart(int count) override {
        return page.substr(0, static_cast<size_t>(count));
    }
    int PageTextLength() override { return static_cast<int>(page.size()); }
    std::optional<DquorinWebRange> GetSelectionRange() override { return selection; }
    // Ranges are half open. Forwards a match must start at or after from; backwards it must end at
    // or before from. With "beta" at 6 to 10, a backward search from 10 starts looking at 10 - 4 =
    // 6 and finds it, while one from 9 starts at 5 and does not. Nothing wraps here: reaching the
    // end of the page gives nullopt.
    std::optional<DquorinWebRange> FindText(const std::string& text, int from, bool forward,
                                            int flags) override {
        const bool matchCase = (flags & kWebFindMatchCase) != 0;
        const std::string haystack = matchCase ? page : Lower(page);
        const std::string needle = matchCase ? text : Lower(text);
        // npos stays in place when the backward branch is skipped, so a start too close to the
        // beginning of the page counts as no match.
        size_t at = std::string::npos;
        if (forward) {
            at = haystack.find(needle, static_cast<size_t>(from));
        } else if (static_cast<size_t>(from) >= needle.size()) {
            at = haystack.rfind(needle, static_cast<size_t>(from) - needle.size());
        }
        if (at == std::string::npos) {
            return std::nullopt;
        }
        return DquorinWebRange{static_cast<int>(at), static_cast<int>(at + needle.size())};
    }
    bool SelectRange(const DquorinWebRange& range) override {
        // Refused calls are counted too, so a test can measure how often the view tried. A refusal
        // leaves the previous selection as it was.
        ++selectCalls;
        if (refuseSelect > 0) {
            --refuseSelect;
            return false;
        }
        selection = range;
        return true;
    }

    std::string page;
    // Byte offsets into page with the end exclusive; nullopt means that nothing is selected, as
    // opposed to an empty range.
    std::optional<DquorinWebRange> selection;
    bool busy = false;
    bool failSelectionRead = false;
    // The number of coming SelectRange calls to refuse; each refusal takes one off until calls
    // succeed again.
    int refuseSelect = 0;
    int selectCalls = 0;
    std::vector<std::string> navigated;
    std::vector<std::string> fallbackCharsets;
    std::vector<std::string> calls;
    std::vector<int> textSizes;

  private:
    plat::ClipboardMemory& clipboard_;
};

struct Translation {
    int direction;
    std::string path;
    std::string text;
};

// Answers the view's questions from fields the test sets beforehand and stores its requests in
// vectors in the order they arrive, so a test can compare both content and order.
class RecordingWebEnv : public CquorinWebViewEnvApi {
  public:
    // The message API writes to display. Members are built in order of declaration, so display has
    // to stay declared before msg_.
    RecordingWebEnv() : msg_(display) {}

    CmsgApi& Msg() override { return msg_; }
    CdataAppParam& App() override { return app; }
    plat::Clipboard* GetClipboard() override { return &clipboard; }
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    void SetProgress(int, int, const std::string&, int) override {}
    void SetTitle(const std::string& text) override { title = text; }
    // The direction is used directly as an index into a two-element array, so only 0 and 1 are
    // valid.
    bool HasWebDocument(int direction) override { return webDocuments[direction]; }
    bool TranslateInWebDocument(int direction, const std::string& path,
                                const std::string& text) override {
        translations.push_back({direction, path, text});
        return true;
    }
    void LookupInWebDocument(int direction, const std::string& word, bool reg) override {
        lookups.push_back({direction, word, reg});
    }
    void FocusView() override { ++focused; }
    std::string GetWebSearchKeyword() override { return toolbarKeyword; }
    void SearchWeb(const std::string& keyword) override { searches.push_back(keyword); }
    void ShowFindDialog(const std::string& text, int) override { findDialogs.push_back(text); }
    void ShowToolBarDropDown(int id) override { dropDowns.push_back(id); }
    // An empty typedAddress makes the request return false, as if no address had been given.
    bool AskAddress(std::string* address) override {
        *address = typedAddress;
        return !typedAddress.empty();
    }
    void OpenInNewWebWindow(const std::string& address) override { newWindows.push_back(address); }
    void ShowPageProperties(const std::string& title, const std::string& url) override {
        properties = {title, url};
    }

    // Only the wording is returned; a test that needs the style of a message reads
    // display.Messages() itself.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CmsgMessage& m : display.Messages()) {
            texts.push_back(m.text);
        }
        return texts;
    }

    struct Lookup {
        int direction;
        std::string word;
        bool registerWord;
    };

    CmsgRecordingDisplay display;
    CdataAppParam app;
    plat::ClipboardMemory clipboard;
    // Indexed by direction: the tests expect 0 for English text and 1 for Japanese.
    bool webDocuments[2] = {false, false};
    std::string toolbarKeyword;
    std::string typedAddress;
    std::vector<std::string> status;
    std::string title;
    std::pair<std::string, std::string> properties;
    std::vector<Translation> translations;
    std::vector<Lookup> lookups;
    std::vector<std::string> searches;
    std::vector<std::string> findDialogs;
    std::vector<int> dropDowns;
    std::vector<std::string> newWindows;
    int focused = 0;

  private:
    CmsgApi msg_;
};

// The find flags and the web find strings are reached through functions that return shared
// objects, so they outlive a single test. SetUp saves them and TearDown puts them back, which
// keeps one test's find settings out of the next.
class WebViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFlags_ = CfindTextDlgCore::WebFlags();
        savedStrings_ = WebFindHistory();
        // The clipboard starts with a known text, so a test can tell whether the view left it
        // alone or restored it.
        env.clipboard.Open();
        env.clipboard.SetText("before");
        env.clipboard.Close();
    }
    void TearDown() override {
        CfindTextDlgCore::WebFlags() = savedFlags_;
        WebFindHistory() = savedStrings_;
    }
    std::string Clipboard() {
        env.clipboard.Open();
        std::string text = env.clipboard.GetText().value_or("");
        env.clipboard.Close();
        return text;
    }
    // Selects the first occurrence only. A failed ASSERT in this helper returns from the helper,
    // not from the test, so the test carries on with the old selection and is marked as failed.
    void Select(const std::string& text) {
        const size_t at = browser.page.find(text);
        ASSERT_NE(at, std::string::npos);
        browser.selection =
            DquorinWebRange{static_cast<int>(at), static_cast<int>(at + text.size())};
    }
    // Replaces the whole flag word: 0x02 searches forwards, 0 backwards, and either value switches
    // case matching off. A test that wants more flags has to set them after this call.
    void FindStrings(std::vector<std::string> strings, bool forward) {
        WebFindHistory() = std::move(strings);
        CfindTextDlgCore::WebFlags() = forward ? 0x02 : 0;
    }

    // The order of these three counts. The browser keeps a reference to the clipboard inside env,
    // and the view is built from both, so env must come first and is destroyed last. Sharing one
    // clipboard lets a copy made by the browser be seen by the view.
    RecordingWebEnv env;
    ScriptedBrowser browser{env.clipboard};
    CquorinViewHtml view{env, browser, 2};

  private:
    uint16_t savedFlags_ = 0;
    std::vector<std::string> savedStrings_;
};

// The expected texts pass through plat::Sjis because messages are compared byte for byte with what
// the view shows.
const std::string kTooLong =
    plat::Sjis("選択範囲のテキストが最大数を超えたので処理を中断しました。");
const std::string kNoText = plat::Sjis("テキストが選択されていません。");
const std::string kFound = plat::Sjis("見つかりました。");
const std::string kNotFound = plat::Sjis("見つかりませんでした。");

}  // namespace

TEST(WebUrlTest, OnlyHttpAndHttpsLinksAreFollowed) {
    const struct {
        const char* url;
        bool link;
    } cases[] = {
        {"http://example.com/a", true},
        {"HTTPS://example.com", true},
        {"https://example.com/?q=a%20b", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"", false},
        {"data:text/html,x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebLinkUrl(c.url), c.link) << c.url;
    }
}

// In a path, # and ? must be encoded, or they would start a fragment or a query and cut the file
// name short. Other bytes are encoded one at a time, so the three bytes E6 97 A5 become %E6%97%A5,
// while the slashes stay. A web address passes unchanged and keeps its own question mark.
TEST(WebUrlTest, AbsolutePathsBecomeEncodedFileUrls) {
    EXPECT_EQ(WebUrlOfTarget("/tmp/a b#1?.html"), "file:///tmp/a%20b%231%3F.html");
    EXPECT_EQ(WebUrlOfTarget("/tmp/\xE6\x97\xA5.html"), "file:///tmp/%E6%97%A5.html");
    EXPECT_EQ(WebUrlOfTarget("https://example.com/?q=1"), "https://example.com/?q=1");
}

// Only the newest entry is checked for a repeat, so b directly after b is refused but a after b is
// added again. That leaves three entries with index 0 the newest, and index 3 is past the end and
// yields an empty address.
TEST(WebHistoryTest, PagesAreAddedNewestFirstWithoutRepeatingTheNewest) {
    DdataWebSearchInfo info;
    EXPECT_FALSE(AddVisitedPage(info, "A", "http://a/")) << "history switched off";
    info.historyWebPage = 1;
    EXPECT_TRUE(AddVisitedPage(info, "A", "http://a/"));
    EXPECT_TRUE(AddVisitedPage(info, "", "http://b/"));
    EXPECT_FALSE(AddVisitedPage(info, "B again", "http://b/"));
    EXPECT_TRUE(AddVisitedPage(info, "A", "http://a/")) << "an older page comes back on top";
    EXPECT_EQ(info.pageUrls, (std::vector<std::string>{"http://a/", "http://b/", "http://a/"}));
    EXPECT_EQ(info.pageNames[1], "http://b/") << "a page without a name is named by its address";
    EXPECT_EQ(VisitedPageUrl(info, 0), "http://a/");
    EXPECT_EQ(VisitedPageUrl(info, 3), "");
}

TEST(WebHistoryTest, TheListIsBoundedAndOffersNine) {
    DdataWebSearchInfo info;
    info.historyWebPage = 1;
    for (int i = 0; i < kWebVisitedKept + 5; ++i) {
        AddVisitedPage(info, "p", "http://p/" + std::to_string(i));
    }
    EXPECT_EQ(info.pageUrls.size(), static_cast<size_t>(kWebVisitedKept));
    EXPECT_EQ(info.pageNames.size(), info.pageUrls.size());
    // The last page added has the number kWebVisitedKept + 4 and sits at index 0, so index 8 holds
    // the one eight before it, kWebVisitedKept + 5 - 9.
    EXPECT_EQ(VisitedPageUrl(info, 8), "http://p/" + std::to_string(kWebVisitedKept + 5 - 9));
    EXPECT_EQ(VisitedPageUrl(info, 9), "") << "the drop-down offers nine entries";
}

TEST(WebCommandStateTest, CommandsFollowTheViewState) {
    DquorinWebState s;
    s.textSize = 1;
    // The state is captured by reference, so the same helper sees the changes made to it further
    // down.
    const auto enabled = [&s](int id) { return EvaluateWebCommand(id, s).enabled; };
    EXPECT_FALSE(enabled(kCmdWebBack));
    EXPECT_FALSE(enabled(kCmdWebStop));
    EXPECT_TRUE(enabled(kCmdWebRefresh));
    EXPECT_FALSE(enabled(kCmdFindNext)) << "no web find strings";
    EXPECT_FALSE(enabled(kCmdWebCopyLink));
    EXPECT_FALSE(enabled(kCmdWebTranslateSelection));
    EXPECT_FALSE(enabled(kCmdWebPageFirst));
    s.canGoBack = s.busy = s.hasFindStrings = s.hasLink = s.pageComplete = s.hasText = true;
    // With two visited pages the offsets 0 and 1 from kCmdWebPageFirst are enabled, and offset 2
    // is not.
    s.visitedPages = 2;
    EXPECT_TRUE(enabled(kCmdWebBack));
    // The chain above leaves the forward state alone, which shows that going back and going
    // forward are judged separately.
    EXPECT_FALSE(enabled(kCmdWebForward));
    EXPECT_TRUE(enabled(kCmdWebStop));
    // Stop and refresh exclude each other: a busy view offers stop, an idle one refresh.
    EXPECT_FALSE(enabled(kCmdWebRefresh));
    EXPECT_FALSE(enabled(kCmdWebVisitedPages));
    EXPECT_TRUE(enabled(kCmdFindPrev));
    EXPECT_TRUE(enabled(kCmdWebOpenLinkNew));
    EXPECT_TRUE(enabled(kCmdWebTranslateSelection));
    EXPECT_TRUE(enabled(kCmdWebPageFirst + 1));
    EXPECT_FALSE(enabled(kCmdWebPageFirst + 2));
    // Text size command ids run downwards as the size grows: the smallest is size 0, so size 1 is
    // one id below it.
    EXPECT_TRUE(EvaluateWebCommand(kCmdWebTextSizeSmallest - 1, s).checked);
    EXPECT_FALSE(EvaluateWebCommand(kCmdWebTextSizeSmallest, s).checked);
    EXPECT_EQ(EvaluateWebCommand(kCmdTranslateAll, s).kind, DviewCommandState::kUnchanged)
        << "a translation command is no command of the web view";
}

// An unknown context kind gives no popup instead of the default one. For keys, the last argument
// turns find next into find previous for the same key code, and D without the first modifier
// yields 0, meaning no command.
TEST(WebCommandStateTest, ContextKindsAndKeys) {
    EXPECT_EQ(WebContextPopup(kWebContextDefault), kWebPopupDefault);
    EXPECT_EQ(WebContextPopup(kWebContextTable), kWebPopupDefault);
    EXPECT_EQ(WebContextPopup(kWebContextControl), kWebPopupControl);
    EXPECT_EQ(WebContextPopup(kWebContextText), kWebPopupText);
    EXPECT_EQ(WebContextPopup(kWebContextAnchor), kWebPopupAnchor);
    EXPECT_EQ(WebContextPopup(6), kWebPopupNone);
    EXPECT_EQ(WebKeyCommand('D', true, false), kCmdWebLookup);
    EXPECT_EQ(WebKeyCommand('F', true, false), kCmdFind);
    EXPECT_EQ(WebKeyCommand(0x72, false, false), kCmdFindNext);
    EXPECT_EQ(WebKeyCommand(0x72, false, true), kCmdFindPrev);
    EXPECT_EQ(WebKeyCommand('D', false, false), 0);
    EXPECT_EQ(WebTextSizeCommand(4), kCmdWebTextSizeLargest);
    EXPECT_EQ(WebTextSizeOf(kCmdWebTextSizeSmallest), 0);
}

// With nothing selected the view selects the whole page itself, reads it and clears the selection
// again. The text is readable directly here, so the clipboard has to keep its old content.
TEST_F(WebViewTest, TranslatingWithoutSelectionTakesThePageAndLeavesNothingSelected) {
    browser.page = "The whole page is English text.";
    view.OnCommand(kCmdWebTranslateSelection);
    ASSERT_EQ(env.translations.size(), 1u);
    EXPECT_EQ(env.translations[0].direction, 0);
    EXPECT_EQ(env.translations[0].text, browser.page);
    EXPECT_NE(env.translations[0].path.find("WEB-EJ"), std::string::npos);
    EXPECT_FALSE(browser.selection.has_value());
    EXPECT_EQ(Clipboard(), "before") << "the selection goes straight to the work file";
    EXPECT_TRUE(env.display.Messages().empty());
}

// Most of the page is English, but only the selected text decides the direction. The selection
// existed before the command, so unlike one the view made itself it must not be cleared.
TEST_F(WebViewTest, TheSelectionsLanguageChoosesTheWebDocument) {
    browser.page = "English words and " + plat::Sjis("日本語の文章です。") + " more";
    Select(plat::Sjis("日本語の文章です。"));
    view.OnCommand(kCmdWebTranslateSelection);
    ASSERT_EQ(env.translations.size(), 1u);
    EXPECT_EQ(env.translations[0].direction, 1);
    EXPECT_EQ(env.translations[0].text, plat::Sjis("日本語の文章です。"));
    EXPECT_NE(env.translations[0].path.find("WEB-JE"), std::string::npos);
    EXPECT_TRUE(browser.selection.has_value()) << "the user's own selection stays";
}

TEST_F(WebViewTest, TheWindowLimitRefusesOnlyWithoutTheWebDocument) {
    browser.page = plat::Sjis("日本語の文章です。");
    // A maximum of 0 leaves no room for a further window, so a translation that would need a new
    // one is refused with a message.
    env.app.Engine().multiBootMax = 0;
    view.OnCommand(kCmdWebTranslateSelection);
    EXPECT_TRUE(env.translations.empty());
    const std::vector<CmsgMessage> messages = env.display.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string& text = messages[0].text;
    EXPECT_EQ(messages[0].style, 0x201u);
    EXPECT_EQ(text.find("JE"), 0u);
    EXPECT_NE(text.find(plat::Sjis("作業中のJEウィンドウ")), std::string::npos);
    EXPECT_FALSE(browser.selection.has_value()) << "the page selection is cleared again";

    // The limit is still 0. An open web document for this direction can take the text without a
    // new window, so the second try goes through.
    env.webDocuments[1] = true;
    view.OnCommand(kCmdWebTranslateSelection);
    EXPECT_EQ(env.translations.size(), 1u);
}

TEST_F(WebViewTest, AnUnreadableSelectionTravelsThroughTheClipboardWhichIsGivenBack) {
    browser.page = "Copied only.";
    Select("Copied only.");
    // Direct reads now fail, which leaves CopySelection as the only source of the text. That copy
    // overwrites "before", so the view has to save the old clipboard text and put it back.
    browser.failSelectionRead = true;
    view.OnCommand(kCmdWebTranslateSelection);
    ASSERT_EQ(env.translations.size(), 1u);
    EXPECT_EQ(env.translations[0].text, "Copied only.");
    EXPECT_EQ(Clipboard(), "before");
}

// Blanks and line breaks alone count as no text. The page was still selected for the attempt, so
// that selection has to go here as well.
TEST_F(WebViewTest, AnEmptyPageSaysThereIsNoText) {
    browser.page = "  \n ";
    view.OnCommand(kCmdWebTranslateSelection);
    EXPECT_TRUE(env.translations.empty());
    EXPECT_EQ(env.Texts(), std::vector<std::string>{kNoText});
    EXPECT_FALSE(browser.selection.has_value());
}

TEST_F(WebViewTest, LookUpAndRegisterTakeOneToAHundredBytes) {
    // 101 bytes is the first length over the limit. The Japanese word is 4 bytes in Shift_JIS and
    // goes to direction 1.
    browser.page = "word " + std::string(101, 'x') + " " + plat::Sjis("単語");
    view.OnCommand(kCmdWebLookup);
    Select(std::string(101, 'x'));
    view.OnCommand(kCmdWebRegister);
    EXPECT_EQ(env.Texts(), (std::vector<std::string>{kNoText, kTooLong}));
    EXPECT_TRUE(env.lookups.empty());

    Select("word");
    view.OnCommand(kCmdWebLookup);
    Select(plat::Sjis("単語"));
    view.OnCommand(kCmdWebRegister);
    ASSERT_EQ(env.lookups.size(), 2u);
    EXPECT_EQ(env.lookups[0].direction, 0);
    EXPECT_FALSE(env.lookups[0].registerWord);
    EXPECT_EQ(env.lookups[1].direction, 1);
    EXPECT_TRUE(env.lookups[1].registerWord);
    // Four commands ran but only two led to a look-up, and the focus was requested as many times
    // as there were look-ups.
    EXPECT_EQ(env.focused, 2);
}

// The selection wins over the keyword, which is still set when "term" is searched. A selection of
// 101 bytes is reported and does not fall back to the keyword, so only two searches are recorded.
TEST_F(WebViewTest, WebSearchTakesTheSelectionOrTheToolbarKeyword) {
    browser.page = "term " + std::string(101, 'y');
    view.OnCommand(kCmdWebSearch);
    EXPECT_TRUE(env.searches.empty()) << "no selection and no keyword";
    env.toolbarKeyword = "from toolbar";
    view.OnCommand(kCmdWebSearch);
    Select("term");
    view.OnCommand(kCmdWebSearch);
    Select(std::string(101, 'y'));
    view.OnCommand(kCmdWebSearch);
    EXPECT_EQ(env.searches, (std::vector<std::string>{"from toolbar", "term"}));
    EXPECT_EQ(env.Texts(), std::vector<std::string>{kTooLong});
}

// The popup depends only on the kind of context, so a script link still gets the anchor menu. The
// address is not kept as a link, though, and both link commands then do nothing. A later menu on a
// web address supplies the link they use.
TEST_F(WebViewTest, LinkCommandsOpenOnlyWebAddresses) {
    EXPECT_EQ(view.OnContextMenu(kWebContextAnchor, "javascript:evil()"), kWebPopupAnchor);
    EXPECT_FALSE(view.GetState().hasLink);
    view.OnCommand(kCmdWebOpenLinkNew);
    view.OnCommand(kCmdWebCopyLink);
    EXPECT_TRUE(env.newWindows.empty());
    EXPECT_EQ(Clipboard(), "before");

    view.OnContextMenu(kWebContextAnchor, "https://example.com/page");
    view.OnCommand(kCmdWebOpenLinkNew);
    view.OnCommand(kCmdWebCopyLink);
    EXPECT_EQ(env.newWindows, std::vector<std::string>{"https://example.com/page"});
    EXPECT_EQ(Clipboard(), "https://example.com/page");
}

// The error arrives between the start of the navigation and its completion, and is reported when
// the document completes. The code is shown in hexadecimal, so 0x194, 404 in decimal, appears as
// SC=194. It is used up there: the next page shows its plain address. The failed page is not added
// to the visited pages, and the repeated one is added once.
TEST_F(WebViewTest, AFailedPageIsReportedOnceAndVisitedPagesAreKept) {
    env.app.WebSearch().historyWebPage = 1;
    view.OnCommand(kCmdWebTextSizeLargest);
    view.OnNavigating();
    view.OnNavigationError(0x194);
    view.OnDocumentComplete("http://missing/", "missing");
    view.OnNavigating();
    view.OnDocumentComplete("http://a/", "A");
    view.OnNavigating();
    view.OnDocumentComplete("http://a/", "A");
    EXPECT_EQ(env.status, (std::vector<std::string>{
                              "http://missing/" + plat::Sjis(" のページは見つかりません。(SC=194)"),
                              "http://a/", "http://a/"}));
    EXPECT_EQ(env.app.WebSearch().pageUrls, std::vector<std::string>{"http://a/"});
    // One entry comes from the command itself and one from each of the three completed documents,
    // as the view sets the chosen size again for every page.
    EXPECT_EQ(browser.textSizes, (std::vector<int>{4, 4, 4, 4}));

    view.OnCommand(kCmdWebPageFirst);
    // Only one page was visited, so the second entry does not exist and the command navigates
    // nowhere.
    view.OnCommand(kCmdWebPageFirst + 1);
    EXPECT_EQ(browser.navigated, std::vector<std::string>{"http://a/"});
}

// A title is taken from the title event or, failing that, from the completed document, and only
// without either from the address. The third page sends no title event, so the old "Page" must not
// survive its completion.
TEST_F(WebViewTest, APageWithoutATitleIsTitledByItsAddress) {
    view.OnNavigating();
    view.OnNavigationError(8);
    view.OnDocumentComplete("http://example.invalid/", "");
    EXPECT_EQ(env.title, "http://example.invalid/");
    view.OnNavigating();
    view.OnTitleChanged("Page");
    view.OnDocumentComplete("http://a/", "Page");
    EXPECT_EQ(env.title, "Page");
    view.OnNavigating();
    view.OnDocumentComplete("http://b/", "Named late");
    EXPECT_EQ(env.title, "Named late");
}

// A navigation that became a download leaves the page as it was: its
// commands stay, and its address shows again.
TEST_F(WebViewTest, ANavigationThatStaysLeavesThePageAsItWas) {
    view.OnNavigating();
    view.OnTitleChanged("Page");
    view.OnDocumentComplete("http://a/", "Page");
    ASSERT_TRUE(view.GetState().pageComplete);

    view.OnNavigating();
    // A second start without a completion in between must not replace what is remembered of page a
    // with the unfinished state of the first start.
    view.OnNavigating();
    EXPECT_FALSE(view.GetState().pageComplete);
    view.OnNavigationStayed();
    EXPECT_TRUE(view.GetState().pageComplete);
    EXPECT_EQ(env.status.back(), "http://a/");
    view.OnCommand(kCmdFileProperty);
    EXPECT_EQ(env.properties, (std::pair<std::string, std::string>{"Page", "http://a/"}));
    // Only the navigation under way is undone: the next that reaches a page
    // leaves nothing to go back to.
    view.OnNavigating();
    view.OnDocumentComplete("http://b/", "B");
    view.OnNavigationStayed();
    EXPECT_TRUE(view.GetState().pageComplete);
    EXPECT_EQ(env.status.back(), "http://b/");

    // Before any page completed, the view stays incomplete.
    CquorinViewHtml fresh(env, browser, 2);
    fresh.OnNavigating();
    fresh.OnNavigationStayed();
    EXPECT_FALSE(fresh.GetState().pageComplete);
}

// The keyword arrives in Shift_JIS and is converted to the given code page, 65001 being UTF-8,
// before each byte is percent-encoded. With an empty address nothing is navigated, even though a
// keyword is given.
TEST_F(WebViewTest, NavigationAppendsTheEncodedKeyword) {
    view.NavigateTo("https://search/?q=", plat::Sjis("日本"), 65001);
    view.NavigateTo("", "ignored", 65001);
    EXPECT_EQ(browser.navigated, std::vector<std::string>{"https://search/?q=%E6%97%A5%E6%9C%AC"});
}

// A local page without a declaration of its own is read in the code page
// its bytes are in, not as Latin-1; an address is left to the page's server.
TEST_F(WebViewTest, ALocalPageIsReadInTheCodePageItsBytesAreIn) {
    testsupport::TempDir folder;
    const std::string page =
        "<html><head><title>日本語のページ</title></head><body><p>"
        "北の空に光が見えた。町は静かだった。</p></body></html>\n";
    folder.Write("sjis.html", plat::Sjis(page));
    folder.Write("utf8.html", page);
    view.NavigateTo(plat::Sjis(folder.File("sjis.html")), "", 65001);
    view.NavigateTo(plat::Sjis(folder.File("utf8.html")), "", 65001);
    view.NavigateTo(plat::Sjis(folder.File("missing.html")), "", 65001);
    view.NavigateTo("https://example.invalid/", "", 65001);
    EXPECT_EQ(browser.fallbackCharsets, (std::vector<std::string>{"Shift_JIS", "UTF-8", "", ""}));
}

// Every string is searched and the nearest match wins, not the first string in the list. From 0,
// beta at 6 beats gamma at 11; from 10, gamma at 11 beats beta at 23; from 16 only beta at 23 is
// left. From 27 nothing follows, so the search wraps round to 6.
TEST_F(WebViewTest, FindChoosesTheNearestStringAndWrapsAtThePageEnd) {
    browser.page = "alpha beta gamma alpha beta";
    FindStrings({"beta", "gamma"}, true);
    EXPECT_EQ(view.FindText(), 1);
    EXPECT_EQ(browser.selection, (DquorinWebRange{6, 10}));
    EXPECT_EQ(view.FindText(), 1);
    EXPECT_EQ(browser.selection, (DquorinWebRange{11, 16}));
    EXPECT_EQ(view.FindText(), 1);
    EXPECT_EQ(browser.selection, (DquorinWebRange{23, 27}));
    EXPECT_EQ(view.FindText(), 1) << "after the last match the search starts at the page's start";
    EXPECT_EQ(browser.selection, (DquorinWebRange{6, 10}));
    EXPECT_EQ(env.Texts(), std::vector<std::string>(4, kFound));

    // The command sets its own direction although the flags still say forwards. Nothing ends
    // before offset 6, so the search restarts from the end at 27, where beta at 23 is nearer than
    // gamma at 11.
    view.OnCommand(kCmdFindPrev);
    EXPECT_EQ(browser.selection, (DquorinWebRange{23, 27})) << "backwards wraps to the end";
}

TEST_F(WebViewTest, FindWithoutAMatchSaysSoOnce) {
    browser.page = "Nothing here";
    FindStrings({"absent", "HERE"}, true);
    // Replaces the flags FindStrings has just set, adding case matching. Without it "HERE" would
    // match "here" at 8.
    CfindTextDlgCore::WebFlags() = 0x02 | 0x04;
    EXPECT_EQ(view.FindText(), 0) << "matching case";
    EXPECT_EQ(env.Texts(), std::vector<std::string>{kNotFound});
    WebFindHistory().clear();
    EXPECT_EQ(view.FindText(), 0);
    EXPECT_EQ(env.display.Messages().size(), 1u) << "no strings, no search";
}

// The refused match at 0 is passed over and the next one, 8 to 11, is taken. If every selection is
// refused, wrapping round would find the same two matches for ever, so the attempts stop at
// kMaxFindAttempts and the result is reported as not found.
TEST_F(WebViewTest, AMatchThatCannotBeSelectedIsSkippedAndRetriesAreBounded) {
    browser.page = "one two one";
    FindStrings({"one"}, true);
    browser.refuseSelect = 1;
    EXPECT_EQ(view.FindText(), 1);
    EXPECT_EQ(browser.selection, (DquorinWebRange{8, 11}));

    // Clearing the selection makes the second search start afresh instead of behind the match just
    // found.
    browser.selection.reset();
    browser.refuseSelect = 1000;
    browser.selectCalls = 0;
    EXPECT_EQ(view.FindText(), 0);
    EXPECT_EQ(browser.selectCalls, CquorinViewHtml::kMaxFindAttempts);
    EXPECT_EQ(env.Texts().back(), kNotFound);
}

// A selection over the limit brings up the message and no dialog at all, rather than a dialog with
// a shortened text.
TEST_F(WebViewTest, FindDialogStartsWithTheSelection) {
    browser.page = "pick " + std::string(101, 'z');
    Select("pick");
    view.OnCommand(kCmdFind);
    Select(std::string(101, 'z'));
    view.OnCommand(kCmdFind);
    EXPECT_EQ(env.findDialogs, std::vector<std::string>{"pick"});
    EXPECT_EQ(env.Texts(), std::vector<std::string>{kTooLong});
}
