/*
 * Checks the lists behind the tool bars' boxes and drop-down menus: the keyword history, the style
 * names of a direction, the web pages and the search engines. The tests fill plain vectors or a
 * CdataAppParam, let the list functions build the entries and compare texts, order, command ids
 * and the selected index. A command id is a base number plus the entry's index, and
 * SelectSearchEngine turns it back into that index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/quorinToolbarLists.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "platform/codePage.h"

namespace {

using Items = std::vector<DquorinDropDownItem>;

// Gives stem0 up to stem(count - 1), so an entry's name tells its place in the source list.
std::vector<std::string> Numbered(const char* stem, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(stem + std::to_string(i));
    }
    return names;
}

// A keyword already listed in another case is not inserted and the entry keeps its old spelling;
// an empty keyword is ignored. The return value tells whether the list grew.
TEST(KeywordList, AKeywordGoesOnTopOnceWhateverItsCase) {
    const struct {
        std::vector<std::string> before;
        std::string keyword;
        bool inserted;
        std::vector<std::string> after;
    } cases[] = {
        {{}, "memory", true, {"memory"}},
        {{"memory"}, "Memory", false, {"memory"}},
        {{"a", "b"}, "c", true, {"c", "a", "b"}},
        {{"a"}, "", false, {"a"}},
        // Only ASCII letters fold: full-width letters are other keywords.
        {{"ａｂ"}, "ＡＢ", true, {"ＡＢ", "ａｂ"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> entries;
        for (const std::string& e : c.before) {
            // The cases are written in UTF-8, but the list holds Shift-JIS. Folding must not touch
            // the second byte of a character, which can have the value of an ASCII letter.
            entries.push_back(plat::Sjis(e));
        }
        EXPECT_EQ(InsertKeywordAtTop(entries, plat::Sjis(c.keyword)), c.inserted) << c.keyword;
        std::vector<std::string> expected;
        for (const std::string& e : c.after) {
            expected.push_back(plat::Sjis(e));
        }
        EXPECT_EQ(entries, expected) << c.keyword;
    }
}

TEST(KeywordList, FillingKeepsTheHistorysOrderAndSelectsTheCurrentKeyword) {
    std::vector<std::string> entries = {"typed"};
    // "TYPED" matches the entry already there and is skipped; the other three go above it in the
    // history's order.
    FillKeywordList(entries, {"newest", "middle", "TYPED", "oldest"});
    EXPECT_EQ(entries, (std::vector<std::string>{"newest", "middle", "oldest", "typed"}));
    EXPECT_EQ(KeywordSelection(entries, "oldest"), 2);
    // An unknown keyword falls back to the first entry; -1 is left for an empty list.
    EXPECT_EQ(KeywordSelection(entries, "unknown"), 0);
    EXPECT_EQ(KeywordSelection({}, "x"), -1);
}

TEST(StyleBox, ListsTheDirectionsStylesSortedAndSelectsByExactName) {
    CdataAppParam app;
    CdataStyleInfoList& styles = app.GetStyleList();
    styles.Add("Manual", 0, 1);
    styles.Add("Letter", 1, 1);
    styles.Add("Default", 0, 1);
    styles.Add("Man", 0, 1);
    // The second argument of Add is the direction, so "Letter" is missing here, and the names come
    // sorted, not in the order added.
    const std::vector<std::string> ej = StyleNamesOf(styles, 0);
    EXPECT_EQ(ej, (std::vector<std::string>{"Default", "Man", "Manual"}));
    EXPECT_EQ(StyleNamesOf(styles, 1), (std::vector<std::string>{"Letter"}));
    EXPECT_TRUE(StyleNamesOf(styles, 2).empty());
    // A name that only begins another is not that other.
    EXPECT_EQ(StyleSelection(ej, "Manual"), 2);
    EXPECT_EQ(StyleSelection(ej, "Man"), 1);
    // Case counts for styles, unlike keywords: "manual" matches nothing and falls back to the
    // first entry.
    EXPECT_EQ(StyleSelection(ej, "manual"), 0);
    EXPECT_EQ(StyleSelection({}, "Man"), -1);
}

TEST(WebSearchMenus, PagesShowTheNineNewestThenOpenUrl) {
    CdataAppParam app;
    app.WebSearch().pageNames = Numbered("page", 12);
    app.WebSearch().pageUrls = Numbered("https://example.org/", 12);
    const Items pages = WebPagesDropDown(app);
    // Nine of the twelve pages, a separator and the command that opens a URL make 11.
    ASSERT_EQ(pages.size(), 11u);
    EXPECT_EQ(pages[0], (DquorinDropDownItem{37200, "page0"}));
    EXPECT_EQ(pages[8], (DquorinDropDownItem{37208, "page8"}));
    EXPECT_EQ(pages[9], DquorinDropDownItem{});
    EXPECT_EQ(pages[10], (DquorinDropDownItem{36219, plat::Sjis("URLを開く(&U)...")}));

    const Items history = HistoryMenuPages(app);
    ASSERT_EQ(history.size(), 9u);
    EXPECT_EQ(history[0], (DquorinDropDownItem{37200, "(&1) page0"}));
    EXPECT_EQ(history[8], (DquorinDropDownItem{37208, "(&9) page8"}));

    app.WebSearch().pageNames.clear();
    // Without pages the separator goes as well, leaving the command alone.
    EXPECT_EQ(WebPagesDropDown(app), (Items{{36219, plat::Sjis("URLを開く(&U)...")}}));
    EXPECT_TRUE(HistoryMenuPages(app).empty());
}

TEST(WebSearchMenus, EnginesShowTheFirstThirtyWithTheCurrentChecked) {
    CdataAppParam app;
    app.WebSearch().engineNames = Numbered("engine", 40);
    app.WebSearch().engineIndex = 3;
    const Items engines = SearchEnginesDropDown(app);
    ASSERT_EQ(engines.size(), 30u);
    EXPECT_EQ(engines[0], (DquorinDropDownItem{37220, "engine0", false, true}));
    EXPECT_EQ(engines[3], (DquorinDropDownItem{37223, "engine3", true, true}));
    // The first engine has id 37220, so the thirtieth has 37220 + 29 = 37249.
    EXPECT_EQ(engines[29].commandId, 37249);

    EXPECT_TRUE(SelectSearchEngine(app, 37229));
    EXPECT_EQ(app.WebSearch().engineIndex, 9);
    app.WebSearch().engineNames.resize(5);
    // 37229 means index 9, which five engines no longer reach, and 37219 lies below the first id.
    // Both are refused and the index stays as it was.
    EXPECT_FALSE(SelectSearchEngine(app, 37229));
    EXPECT_FALSE(SelectSearchEngine(app, 37219));
    EXPECT_EQ(app.WebSearch().engineIndex, 9);
}

}  // namespace
