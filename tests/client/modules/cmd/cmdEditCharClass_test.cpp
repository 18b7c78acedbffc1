// Character classes of Shift-JIS text and the runs of like characters a word
// selection takes.
#include "client/modules/cmd/edit/cmdEditCharClass.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codePage.h"

namespace {

using plat::Sjis;

TEST(CmdEditCharClass, ClassOfEachKindOfCharacter) {
    struct Case {
        const char* utf8;
        int cls;
        bool doubleByte;
    };
    // A full-width letter counts as a symbol, not as kAlnum, and a space falls in the same class
    // as a comma.
    const Case cases[] = {
        {"a", ncharclass::kAlnum, false},    {"7", ncharclass::kAlnum, false},
        {",", ncharclass::kAscii, false},    {" ", ncharclass::kAscii, false},
        {"ｱ", ncharclass::kHalfKana, false}, {"あ", ncharclass::kHiragana, true},
        {"ん", ncharclass::kHiragana, true}, {"ア", ncharclass::kKatakana, true},
        {"ヶ", ncharclass::kKatakana, true}, {"ー", ncharclass::kMark, true},
        {"゛", ncharclass::kMark, true},     {"゜", ncharclass::kMark, true},
        {"亜", ncharclass::kKanji, true},    {"漢", ncharclass::kKanji, true},
        {"、", ncharclass::kSymbol, true},   {"Ａ", ncharclass::kSymbol, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails.
        bool doubleByte = !c.doubleByte;
        EXPECT_EQ(GetSjisCharClass(Sjis(c.utf8), 0, &doubleByte), c.cls) << c.utf8;
        EXPECT_EQ(doubleByte, c.doubleByte) << c.utf8;
    }
}

TEST(CmdEditCharClass, RunAroundAPosition) {
    struct Case {
        const char* text;
        const char* before;  // the text before the position
        const char* run;
    };
    const Case cases[] = {
        {"hello world", "h", "hello"},
        {"abc,,def", "abc,", ",,"},
        {"日本語のテキスト", "日本語のテ", "テキスト"},
        {"ひらがなカタカナ", "ひら", "ひらがな"},
        {"コーヒーを飲む", "コ", "コーヒー"},      // a mark joins the katakana before it
        {"コーヒーを飲む", "コーヒ", "コーヒー"},  // and the mark at the end
        {"漢字ーかな", "漢字", "ー"},              // a mark after kanji stands alone
        {"ーーあ", "ー", "ー"},
        {"ｱｲｳabc", "ｱ", "ｱｲｳ"},
    };
    for (const Case& c : cases) {
        const std::string text = Sjis(c.text);
        // Positions are byte offsets in the Shift-JIS text: five double-byte characters before the
        // position make 10, which lies inside the run from 8 to 16.
        const int p = static_cast<int>(Sjis(c.before).size());
        int start = -1;
        int end = -1;
        FindCharClassRun(text, p, &start, &end);
        // A negative start would turn into a huge index in substr and throw, so the test stops
        // here first.
        ASSERT_LE(0, start) << c.text;
        EXPECT_EQ(text.substr(start, end - start), Sjis(c.run)) << c.text << " at " << c.before;
    }
    int start = 0;
    int end = 0;
    // A position before the text comes back as the start, with the end at 0, so the pair cannot be
    // used for slicing unchecked.
    FindCharClassRun("abc", -3, &start, &end);
    EXPECT_EQ(start, -3);
    EXPECT_EQ(end, 0);
}

}  // namespace
