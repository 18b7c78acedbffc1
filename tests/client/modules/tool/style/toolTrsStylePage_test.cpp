/*
 * Checks the style page as text: the bar of categories, the reports below it, the escaping of
 * values and the conversion for writing. ToolTrsStylePage returns Shift-JIS, and Body turns that
 * into UTF-8 and cuts out the body, so expected text can stand here as plain literals. The
 * documents ej and je come from the StyleTree fixture and go with directions 0 and 1. The last
 * test needs no document.
 */
#include "client/modules/tool/style/toolTrsStylePage.h"

#include <gtest/gtest.h>

#include "client/app/quorinHtmlPageFolder.h"
#include "client/modules/tool/style/styleFixture.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// The part of the page between the body tags, as UTF-8.
std::string Body(const std::string& page) {
    // Converting comes before searching, so both offsets count bytes of the UTF-8 text. The 7
    // skips "<body>" and its line feed.
    const std::string utf8 = plat::Utf8FromSjis(page);
    const size_t start = utf8.find("<body>\n") + 7;
    return utf8.substr(start, utf8.find("</body>") - start);
}

class StylePageTest : public styletest::StyleTree {};

TEST_F(StylePageTest, TheBarMarksTheCurrentCategoryAndLinksTheOthers) {
    const std::string all = Body(ToolTrsStylePage(ej.get(), 0, kStyleCategoryAll));
    EXPECT_EQ(all.substr(0, all.find("<hr>") + 5),
              "<b class=CATEGORY>すべて表示</b>&nbsp;&nbsp;"
              "<a class=CATEGORY id=trans href=\"#\">翻訳</a>&nbsp;&nbsp;"
              "<a class=CATEGORY id=part href=\"#\">訳の指定</a>&nbsp;&nbsp;"
              "<a class=CATEGORY id=dict href=\"#\">辞書</a>&nbsp;&nbsp;"
              "<a class=CATEGORY id=check href=\"#\">英文チェック</a>&nbsp;&nbsp;\n<hr>\n");

    // In direction 1 the bar has no entry for part, and the current category is bold text without
    // id or link.
    const std::string dict = Body(ToolTrsStylePage(je.get(), 1, kStyleCategoryDictionaries));
    EXPECT_EQ(dict.substr(0, dict.find("<hr>") + 5),
              "<a class=CATEGORY id=all href=\"#\">すべて表示</a>&nbsp;&nbsp;"
              "<a class=CATEGORY id=trans href=\"#\">翻訳</a>&nbsp;&nbsp;"
              "<b class=CATEGORY>辞書</b>&nbsp;&nbsp;"
              "<a class=CATEGORY id=check href=\"#\">英文チェック</a>&nbsp;&nbsp;\n<hr>\n");
}

TEST_F(StylePageTest, EachCategoryShowsItsReportsInOrderSeparatedByRules) {
    const std::string bar = "\n<hr>\n";
    auto reports = [&](const CdataDocParam& doc, int direction, int category) {
        const std::string body = Body(ToolTrsStylePage(&doc, direction, category));
        // The first match is the rule that closes the bar; rules between reports stay in the
        // result.
        return body.substr(body.find(bar) + bar.size());
    };
    // The expected reports come from the document's own methods, so this test covers their choice
    // and order, not their wording.
    const std::string mode = plat::Utf8FromSjis(ej->GetModeHtml());
    const std::string renderings = plat::Utf8FromSjis(ej->GetTranSpecHtml());
    const std::string dict = plat::Utf8FromSjis(ej->GetDictHtml());
    const std::string spell = plat::Utf8FromSjis(ej->GetSpellHtml());
    EXPECT_EQ(reports(*ej, 0, kStyleCategoryAll),
              mode + "<hr>\n" + renderings + "<hr>\n" + dict + "<hr>\n" + spell);
    EXPECT_EQ(reports(*ej, 0, kStyleCategoryTranslation), mode);
    EXPECT_EQ(reports(*ej, 0, kStyleCategoryTranSpec), renderings);
    EXPECT_EQ(reports(*ej, 0, kStyleCategoryDictionaries), dict);
    EXPECT_EQ(reports(*ej, 0, kStyleCategoryCheck), spell);
    // From Japanese there is no page of renderings by word class.
    EXPECT_EQ(reports(*je, 1, kStyleCategoryAll), plat::Utf8FromSjis(je->GetModeHtml()) + "<hr>\n" +
                                                      plat::Utf8FromSjis(je->GetDictHtml()) +
                                                      "<hr>\n" +
                                                      plat::Utf8FromSjis(je->GetSpellHtml()));
    EXPECT_EQ(reports(*je, 1, kStyleCategoryTranSpec), "");
}

TEST_F(StylePageTest, ValuesAreEscapedAndTheWrittenPageDeclaresUtf8) {
    CmtBridgeDataDict dict;
    dict.SetDictName(Sjis("R&D <辞書>"));
    dict.SetPathName(Sjis("/tmp/a&b<c>.udc"));
    dict.SetID(42);
    ej->DictInfo().m_dictList.Add(dict);
    const std::string page = ToolTrsStylePage(ej.get(), 0, kStyleCategoryDictionaries);
    const std::string utf8 = plat::Utf8FromSjis(page);
    EXPECT_NE(utf8.find("R&amp;D &lt;辞書&gt;"), std::string::npos);
    EXPECT_EQ(utf8.find("<辞書>"), std::string::npos);
    EXPECT_EQ(utf8.find("a&b"), std::string::npos);

    const std::string written = CquorinHtmlPageFolder::Utf8Page(page);
    const size_t head = written.find("<head>");
    ASSERT_NE(head, std::string::npos);
    // The 6 steps over "<head>" and 23 is the length of the tag with its line feed, so the
    // declaration must follow at once.
    EXPECT_EQ(written.compare(head + 6, 23, "<meta charset=\"utf-8\">\n"), 0) << written;
    // Equal first and last positions mean that the word occurs just once.
    EXPECT_EQ(written.find("charset"), written.rfind("charset"));
}

TEST(StyleCategories, IdsAndDirections) {
    const struct {
        const char* id;
        int category;
    } cases[] = {{"all", 0},   {"trans", 1}, {"part", 2}, {"dict", 3},
                 {"check", 4}, {"ALL", -1},  {"", -1},    {"body", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToolTrsStyleCategoryOfId(c.id), c.category) << c.id;
    }
    EXPECT_TRUE(ToolTrsStyleHasCategory(0, kStyleCategoryTranSpec));
    EXPECT_FALSE(ToolTrsStyleHasCategory(1, kStyleCategoryTranSpec));
    EXPECT_TRUE(ToolTrsStyleHasCategory(1, kStyleCategoryCheck));
    // 5 lies one past the highest category, and -1 is what an unknown id gives, so that result can
    // go straight into this check and is refused.
    EXPECT_FALSE(ToolTrsStyleHasCategory(0, 5));
    EXPECT_FALSE(ToolTrsStyleHasCategory(0, -1));
}

}  // namespace
