/*
 * Checks the lookup of web search engines and pages in CdataAppParam by table number and index.
 * The fixture writes the lists straight into the parameter object, and the getters return 1 with
 * the text or 0 with an empty one.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/modules/data/appParam/dataAppParam.h"

namespace {

class WebSearchTables : public ::testing::Test {
  protected:
    WebSearchTables() {
        // A reference, so the assignments below change param itself. The engine lists run in
        // parallel: one index picks the name, both addresses and the encoding.
        DdataWebSearchInfo& w = param.WebSearch();
        w.engineNames = {"first", "second"};
        w.engineUrl1 = {"https://one/", "https://two/"};
        w.engineUrl2 = {"https://one/?q=", "https://two/?q="};
        w.engineEncodings = {2, 0};
        w.pageNames = {"newest"};
        w.pageUrls = {"https://newest/"};
    }
    CdataAppParam param;
};

TEST_F(WebSearchTables, EntriesByTableColumnAndIndex) {
    std::string text = "stale";
    EXPECT_EQ(param.GetWebSearchString(&text, 0, 1), 1);
    EXPECT_EQ(text, "second");
    EXPECT_EQ(param.GetWebSearchString(&text, 2, 0), 1);
    EXPECT_EQ(text, "https://one/?q=");
    EXPECT_EQ(param.GetWebPage(&text, 1, 0), 1);
    EXPECT_EQ(text, "https://newest/");
    EXPECT_EQ(param.GetWebSearchCharset(0), 2);
    EXPECT_EQ(param.GetWebSearchCharset(1), 0);
}

// An index or table outside the lists is refused and leaves no stale text.
TEST_F(WebSearchTables, OutsideTheListsIsRefused) {
    struct Case {
        int table;
        int index;
    };
    // In order: one past the last engine, a negative index, one past the last table and a negative
    // table.
    for (Case c : {Case{0, 2}, Case{1, -1}, Case{3, 0}, Case{-1, 0}}) {
        std::string text = "stale";
        EXPECT_EQ(param.GetWebSearchString(&text, c.table, c.index), 0);
        EXPECT_EQ(text, "");
    }
    std::string text = "stale";
    EXPECT_EQ(param.GetWebPage(&text, 0, 1), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(param.GetWebPage(&text, 2, 0), 0);
    // A refused index gives 0, the same value as the valid second engine, so callers cannot tell
    // the two apart.
    EXPECT_EQ(param.GetWebSearchCharset(2), 0);
    EXPECT_EQ(param.GetWebSearchCharset(-1), 0);
}

}  // namespace
