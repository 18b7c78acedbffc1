#include "platform/codePage.h"
#include "platform/asciiNoCase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/asciiNoCase.h"
#include "platform/sjisChar.h"

namespace {

using plat::SjisFromUtf16;
using plat::SjisFromUtf8;
using plat::Utf16FromSjis;
using plat::Utf8FromSjis;

// Every valid CP932 code, decoded by Python's cp932 codec, must decode the
// same here; each one's canonical bytes must survive a round trip.
TEST(CodePage, AgreesWithPythonCp932OnEveryCode) {
    FILE* pipe = popen(
        "python3 -c \""
        "import sys\n"
        "for b in range(0x10000):\n"
        "  if b < 0x100: bs = bytes([b])\n"
        "  elif (0x81 <= b >> 8 <= 0x9f or 0xe0 <= b >> 8 <= 0xfc) and (b & 0xff) >= 0x40: "
        "bs = bytes([b >> 8, b & 0xff])\n"
        "  else: continue\n"
        "  try: s = bs.decode('cp932')\n"
        "  except UnicodeDecodeError: continue\n"
        "  if len(s) == 1: print('%x %x' % (b, ord(s)))\n"
        "\"",
        "r");
    ASSERT_NE(pipe, nullptr);
    unsigned code = 0;
    unsigned unicode = 0;
    int checked = 0;
    while (std::fscanf(pipe, "%x %x", &code, &unicode) == 2) {
        std::string bytes;
        if (code > 0xFF) {
            bytes.push_back(static_cast<char>(code >> 8));
        }
        bytes.push_back(static_cast<char>(code & 0xFF));
        size_t lost = 0;
        std::u16string u = Utf16FromSjis(bytes, &lost);
        ASSERT_EQ(u, std::u16string(1, static_cast<char16_t>(unicode))) << std::hex << code;
        ASSERT_EQ(lost, 0u);
        std::string back = SjisFromUtf16(u, &lost);
        ASSERT_EQ(lost, 0u) << std::hex << code;
        ASSERT_EQ(Utf16FromSjis(back), u) << std::hex << code;
        ++checked;
    }
    pclose(pipe);
    EXPECT_GT(checked, 9000);
}

TEST(CodePage, WindowsFallbacksConvertWithoutLoss) {
    struct Case {
        char16_t unicode;
        const char* bytes;
    };
    const Case cases[] = {
        {0x301C, "\x81\x60"}, {0x2212, "\x81\x7C"}, {0x00AC, "\x81\xCA"},
        {0x2016, "\x81\x61"}, {0x00A2, "\x81\x91"}, {0x00A3, "\x81\x92"},
    };
    for (const Case& c : cases) {
        size_t lost = 0;
        EXPECT_EQ(SjisFromUtf16(std::u16string(1, c.unicode), &lost), c.bytes);
        EXPECT_EQ(lost, 0u);
    }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarksAndAreCounted) {
    size_t lost = 0;
    // U+00E9 (e acute) and U+1F600 (outside the BMP) have no CP932 code.
    EXPECT_EQ(SjisFromUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80!", &lost), "caf? ?!");
    EXPECT_EQ(lost, 2u);

    lost = 0;
    // A lead byte followed by a byte that cannot trail, and a lone final lead byte.
    EXPECT_EQ(Utf8FromSjis("\x88\x20x\x88", &lost), "? x?");
    EXPECT_EQ(lost, 2u);

    lost = 0;
    EXPECT_EQ(SjisFromUtf8("a\xFF"
                           "b",
                           &lost),
              "a?b");
    EXPECT_EQ(lost, 1u);
}

TEST(CodePage, JapaneseLiteralBecomesShiftJis) {
    EXPECT_EQ(plat::Sjis("日本語"), "\x93\xFA\x96\x7B\x8C\xEA");
    EXPECT_EQ(Utf8FromSjis(plat::Sjis("メイリオ")), "メイリオ");
}

TEST(SjisChar, TrailByteIsNeverReadAsACharacter) {
    // 0x95 0x5C is one character whose trail byte equals '\\'.
    EXPECT_FALSE(plat::SjisEndsWithChar("\x95\x5C", '\\'));
    EXPECT_TRUE(plat::SjisEndsWithChar("\x95\x5C\\", '\\'));
    EXPECT_EQ(plat::SjisLastCharOffset("a\x95\x5C"), 1u);
    EXPECT_EQ(plat::SjisLastCharOffset(""), 0u);
    // Case folds for ASCII letters only: 0x82 0x61 and 0x82 0x41 are two
    // different characters whose trail bytes are 'a' and 'A'.
    EXPECT_TRUE(plat::SjisEqualNoCase("/Net/TM\x95\x5C", "/net/tm\x95\x5C"));
    EXPECT_FALSE(plat::SjisEqualNoCase("\x82\x61", "\x82\x41"));
    EXPECT_FALSE(plat::SjisEqualNoCase("/a", "/ab"));
}

TEST(AsciiNoCase, FoldsOnlyAsciiLetters) {
    EXPECT_TRUE(plat::AsciiEqualNoCase("RegServer", "regserver"));
    EXPECT_FALSE(plat::AsciiEqualNoCase("[", "{"));                // 0x5B and 0x7B differ by 32 too
    EXPECT_FALSE(plat::AsciiEqualNoCase("\xC3\xA9", "\xC3\x89"));  // é and É stay apart
    EXPECT_FALSE(plat::AsciiEqualNoCase("abc", "abcd"));
    EXPECT_TRUE(plat::AsciiStartsWithNoCase("HTTPS://x", "https://"));
    EXPECT_FALSE(plat::AsciiStartsWithNoCase("http", "https://"));
    EXPECT_TRUE(plat::AsciiEndsWithNoCase("Script.PY", ".py"));
    EXPECT_FALSE(plat::AsciiEndsWithNoCase("py", ".py"));
}

}  // namespace
