/*
 * Checks the table of names by number that td_init_ej loads and td_end_ej empties, and the
 * unpacking of binary analysis data into 16-bit values.
 */
#include "components/wordtagej/wordtagej.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

TEST(Wordtagej, ReadsTheShippedTable) {
    ASSERT_EQ(td_init_ej(std::string(TOLVANE_STAGE_DIR) + "/ej"), 0);
    EXPECT_EQ(td_get_posname_ej(0x10), Sjis("名詞"));
    EXPECT_EQ(td_get_posname_ej(256), Sjis("文"));
    EXPECT_EQ(td_get_posname_ej(0x77), "");
    td_end_ej();
    EXPECT_EQ(td_get_posname_ej(0x10), "");
}

TEST(Wordtagej, RefusesAMissingOrBrokenTableAndKeepsTheOld) {
    testsupport::TempDir dir;
    dir.Write("wordtag.gtb", "# names\r\n0x21\t動詞\r\n\r\n40\tforty\n");
    ASSERT_EQ(td_init_ej(dir.Path().string()), 0);
    EXPECT_EQ(td_get_posname_ej(0x21), Sjis("動詞"));
    EXPECT_EQ(td_get_posname_ej(40), "forty");
    // In turn: no tab, no number, an empty name, and a name that is not UTF-8. Each refuses the
    // whole table, and the names loaded before stay in use.
    for (const char* broken : {"0x21 no tab\n", "zz\tname\n", "0x10\t\n", "12\t\xFF\xFE\n"}) {
        dir.Write("wordtag.gtb", broken);
        EXPECT_EQ(td_init_ej(dir.Path().string()), -1) << broken;
        EXPECT_EQ(td_get_posname_ej(0x21), Sjis("動詞"));
    }
    EXPECT_EQ(td_init_ej(dir.File("missing")), -1);
    td_end_ej();
}

TEST(Wordtagej, DecodesTheEnginesAnalysisData) {
    const unsigned char data[] = {'E', '1', 0x02, 0x05, 0xFF, 'a', 0x00, 'b', 0x00};
    int16_t table[8] = {};
    ASSERT_EQ(td_get_data_ej(data, sizeof data, table, sizeof table), 0);
    // The byte 0xFF arrives as -1, so values are widened with their sign. Two values take 4 bytes,
    // which leaves too little of 6 for the texts.
    EXPECT_EQ(table[0], 5);
    EXPECT_EQ(table[1], -1);
    EXPECT_EQ(td_get_data_ej(data, sizeof data, table, 6), -1);  // the texts do not fit
}

}  // namespace
