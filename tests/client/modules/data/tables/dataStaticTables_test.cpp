/*
 * Compares the constant tables for editions, directions, parts of speech and sample texts with
 * literal expectations, byte for byte. Japanese expectations are written in UTF-8 and pass through
 * S, because the tables are compared in Shift-JIS. Lookups outside a table are part of the
 * contract: an edition out of range reads the row of edition 0, and a part of speech out of range
 * gives an empty string. The find histories are the exception to the constant data, since they can
 * be changed and keep their content between calls.
 */
#include "client/modules/data/tables/dataStaticTables.h"

#include <gtest/gtest.h>

#include <string>

#include "client/modules/data/tables/dataFindHistory.h"
#include "platform/codePage.h"

namespace {

std::string S(const char* utf8) {
    return plat::Sjis(utf8);
}

// One expected result for an edition and a direction, 0 for ej and 1 for je. The learn folder can
// hold Japanese and is converted before the comparison; the other texts are plain ASCII and
// compared as they stand.
struct EditionRow {
    int edition;
    int direction;
    const char* extension;
    const char* wildcard;
    const char* filter;
    const char* learn;
    const char* user;
};

// Out-of-range editions (before the settings object knows it) read GENX.
constexpr EditionRow kEditionRows[] = {
    {0, 0, ".edh", "*.edh *.eih *.ebh", "*.edh;*.eih;*.ebh", "ej/学習", "ej/user"},
    {0, 1, ".jdh", "*.jdh *.jih *.jbh", "*.jdh;*.jih;*.jbh", "je/学習", "je/user"},
    {1, 0, ".ebh", "*.ebh *.edh *.eih", "*.ebh;*.edh;*.eih", "ej/learn", "ej/bioxuser"},
    {1, 1, ".jbh", "*.jbh *.jdh *.jih", "*.jbh;*.jdh;*.jih", "je/learn", "je/bioxuser"},
    {2, 0, ".eih", "*.eih *.edh *.ebh", "*.eih;*.edh;*.ebh", "ej/特許学習", "ej/ipxuser"},
    {2, 1, ".jih", "*.jih *.jdh *.jbh", "*.jih;*.jdh;*.jbh", "je/特許学習", "je/ipxuser"},
    {3, 0, ".edh", "*.edh *.eih *.ebh", "*.edh;*.eih;*.ebh", "ej/学習", "ej/user"},
    {4, 1, ".jdh", "*.jdh *.jih *.jbh", "*.jdh;*.jih;*.jbh", "je/学習", "je/user"},
    {-1, 0, ".edh", "*.edh *.eih *.ebh", "*.edh;*.eih;*.ebh", "ej/学習", "ej/user"},
    {5, 1, ".jdh", "*.jdh *.jih *.jbh", "*.jdh;*.jih;*.jbh", "je/学習", "je/user"},
};

TEST(StaticTables, EditionTablesByRow) {
    for (const EditionRow& row : kEditionRows) {
        // Adds the row to a failure's message, as "2/1", since all rows share the same checks.
        SCOPED_TRACE(testing::Message() << row.edition << "/" << row.direction);
        EXPECT_EQ(NativeExtensionTable(row.edition, row.direction), row.extension);
        EXPECT_EQ(NativeWildcardTable(row.edition, row.direction), row.wildcard);
        EXPECT_EQ(NativeFilterPatternTable(row.edition, row.direction), row.filter);
        EXPECT_EQ(LearnDicFolderTable(row.edition, row.direction), S(row.learn));
        EXPECT_EQ(UserDicFolderTable(row.edition, row.direction), row.user);
        EXPECT_EQ(DicListFileTable(row.edition, row.direction),
                  row.direction == 0 ? "ej/dic/DicLstEJ.ini" : "je/dic/DicLstJE.ini");
    }
    // Each edition takes two rows, one per direction, so edition 2 with direction 1 is row 2 * 2 +
    // 1 = 5. Edition 7 is out of range and falls back to the first pair, here row 0.
    EXPECT_EQ(EditionTableRow(2, 1), 5);
    EXPECT_EQ(EditionTableRow(7, 0), 0);
}

TEST(StaticTables, DirectionTables) {
    EXPECT_EQ(UserDicExtensionTable(0), ".udc");
    EXPECT_EQ(UserDicExtensionTable(1), ".jdc");
    EXPECT_EQ(DirectionFolderTable(0), "ej/");
    EXPECT_EQ(DirectionFolderTable(1), "je/");
    EXPECT_EQ(DicSourceFilterTable(1),
              S("日英辞書ソースファイル (*.dic)|*.dic|全てのファイル (*.*)|*.*||"));
}

TEST(StaticTables, PartOfSpeechRowsEndAtTheirFirstEmptyName) {
    // The 17 names have the indexes 0 to 16, so the last one checked below is also the last one
    // counted.
    EXPECT_EQ(PartOfSpeechNameCount(0), 17);
    EXPECT_EQ(PartOfSpeechNameTable(0, 0), S("名詞"));
    EXPECT_EQ(PartOfSpeechNameTable(0, 3), S("動詞(原形)"));
    EXPECT_EQ(PartOfSpeechNameTable(0, 16), S("不定"));
    // The JE list stops after "不定" because the ninth name is empty.
    EXPECT_EQ(PartOfSpeechNameCount(1), 8);
    EXPECT_EQ(PartOfSpeechNameTable(1, 7), S("不定"));
    // Index 8 is the empty name that ends the count of 8. Larger or negative indexes and an
    // unknown direction give the same empty string, so a caller can't tell them apart by the
    // result.
    EXPECT_EQ(PartOfSpeechNameTable(1, 8), "");
    EXPECT_EQ(PartOfSpeechNameTable(1, 18), "");
    EXPECT_EQ(PartOfSpeechNameTable(2, 0), "");
    EXPECT_EQ(PartOfSpeechNameTable(0, -1), "");
}

TEST(StaticTables, ConstantStrings) {
    ASSERT_EQ(PrintTokenTable().size(), 13u);
    EXPECT_EQ(PrintTokenTable().front(), "&T");
    EXPECT_EQ(PrintTokenTable()[5], "&d");
    EXPECT_EQ(PrintTokenTable().back(), "&V");
    EXPECT_EQ(NoStyleName(), S("<スタイルなし>"));
    ASSERT_EQ(ModeEJGroupKeys().size(), 6u);
    EXPECT_EQ(ModeEJGroupKeys()[3], "ARTPRO");
    ASSERT_EQ(ModeJEBeVerbTexts().size(), 4u);
    EXPECT_EQ(ModeJEBeVerbTexts()[3], S("Is …/Takes …"));
    EXPECT_EQ(FontSampleTexts()[0], S("Aaあぁアァ亜宇"));
    ASSERT_EQ(FontSampleTextsEx().size(), 6u);
    EXPECT_EQ(FontSampleTextsEx()[1], "AaBbYyZz");
    // Ties the two sample tables together: a change to the first plain sample has to be made in
    // the last extended one too.
    EXPECT_EQ(FontSampleTextsEx()[5], FontSampleTexts()[0]);
}

TEST(FindHistory, OneListPerDirectionAndOneForTheWeb) {
    FindHistoryTable(1).push_back("je");
    EXPECT_TRUE(FindHistoryTable(0).empty());
    EXPECT_EQ(FindHistoryTable(1), std::vector<std::string>{"je"});
    EXPECT_TRUE(WebFindHistory().empty());
    // The list outlives this test, as the second call above shows, so the entry is removed before
    // other tests in the process can meet it.
    FindHistoryTable(1).clear();
}

}  // namespace
