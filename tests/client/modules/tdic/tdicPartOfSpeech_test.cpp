#include "client/modules/tdic/tdicPartOfSpeech.h"

#include <gtest/gtest.h>

#include "client/modules/data/tables/dataStaticTables.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// Each name of the registration dialog's lists of both directions is
// stored as the code that tells the engine that part of speech, and a stored
// code is shown by its name again.
TEST(TdicPartOfSpeech, TheListsNamesAreStoredAsTheEnginesCodes) {
    const struct {
        int direction;
        const char* name;
        std::int16_t code;
    } cases[] = {
        {0, "名詞", 0x10},   {0, "他動詞", 0x21},     {0, "過去分詞", 0x21}, {0, "形容詞", 0x22},
        {0, "副詞句", 0x30}, {0, "従属接続詞", 0x60}, {0, "固有名詞", 0x10}, {0, "前置詞", 0},
        {0, "不定", 0},      {1, "動詞", 0x21},       {1, "形容動詞", 0x23}, {1, "格助詞", 0},
    };
    for (const auto& c : cases) {
        bool listed = false;
        for (int n = 0; n < PartOfSpeechNameCount(c.direction); ++n) {
            listed = listed || PartOfSpeechNameTable(c.direction, n) == Sjis(c.name);
        }
        EXPECT_TRUE(listed) << c.name;
        EXPECT_EQ(TdicPosCodeOfName(Sjis(c.name)), c.code) << c.name;
    }
    EXPECT_EQ(TdicPosNameOfCode(0x21), Sjis("動詞"));
    EXPECT_EQ(TdicPosNameOfCode(0x23), Sjis("形容動詞"));
    EXPECT_EQ(TdicPosNameOfCode(0), "");
    EXPECT_EQ(TdicPosNameOfCode(3), "");  // an entry of an earlier build
}

}  // namespace
