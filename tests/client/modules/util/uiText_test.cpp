/*
 * Pins the small text helpers: trimming blanks, colours as text and back, direction codes, joining
 * with a plus sign and removing control characters. The Shift-JIS cases check that double-byte
 * characters come through whole.
 */
#include "client/modules/util/uiText.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

using plat::Sjis;

TEST(TrimBlanks, RemovesHalfAndFullWidthBlanksAtBothEndsOnly) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {Sjis("　keyword\t"), "keyword"},
        {" \r\n a b \v\f", "a b"},
        {Sjis("　 全角　内側 　"), Sjis("全角　内側")},
        {Sjis("＝@"), Sjis("＝@")},  // 81 81 40: the trail byte 81 and "@" are no full-width space
        {Sjis("＝@　"), Sjis("＝@")},
        {Sjis("ア "), Sjis("ア")},
        {Sjis("　 \t　"), ""},
        {"", ""},
        {std::string("x\x81"), std::string("x\x81")},  // a lone lead byte at the end stays
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        TrimBlanks(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(UiText, ColourDirectionJoinAndCharacters) {
    // Red is the lowest byte: 0x00FF8001 splits into 0x01, 0x80 and 0xFF, hence 1, 128, 255.
    EXPECT_EQ(ColorToText(0x00FF8001), "1,128,255");
    EXPECT_EQ(ColorToText(0), "0,0,0");
    EXPECT_EQ(TextToColor("1,128,255"), 0x00FF8001u);
    EXPECT_EQ(TextToColor(ColorToText(0x00123456)), 0x00123456u);
    // 257 wraps to 1 and -1 to 255, which gives 0x01 in the red byte and 0xFF in the green.
    EXPECT_EQ(TextToColor("257,-1,0"), 0x0000FF01u) << "each part modulo 256";
    // Text without three numbers gives 0, which is also the value of black, so a caller cannot
    // tell the two apart.
    EXPECT_EQ(TextToColor("1,2"), 0u);
    EXPECT_EQ(TextToColor("red"), 0u);
    EXPECT_EQ(GetDirectionCode(0), "EJ");
    EXPECT_EQ(GetDirectionCode(1), "JE");
    EXPECT_EQ(GetDirectionCode(2), "");
    EXPECT_EQ(GetDirectionCode(-1), "");
    EXPECT_EQ(JoinWithPlus("Ctrl", ""), "Ctrl");
    EXPECT_EQ(JoinWithPlus("", "F1"), "F1");
    EXPECT_EQ(JoinWithPlus("Ctrl", "F1"), "Ctrl+F1");
    EXPECT_EQ(JoinWithPlus("", ""), "");
    EXPECT_EQ(CharToText('A'), "A");
}

TEST(UiText, RemoveControlCharsKeepsDoubleByteCharacters) {
    // The space stays while the tab, 0x7F and the line end go.
    std::string text = std::string("a\tb\x01\x1F\x7F ") + Sjis("表示") + "\r\n";
    RemoveControlChars(text);
    EXPECT_EQ(text, "ab " + Sjis("表示"));
}

}  // namespace
