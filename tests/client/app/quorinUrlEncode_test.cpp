/*
 * Checks the percent-encoding of search keywords. The expected text comes from the iconv program,
 * an independent conversion of the same Shift-JIS bytes, and is compared with what
 * UrlEncodeKeyword makes for the target code page.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "client/app/quorinUrlEncode.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

// The keyword converted by iconv from CP932 to the target, percent-encoded.
std::string ExpectedFromIconv(const std::string& sjis, const char* target) {
    testsupport::TempDir dir;
    // The keyword goes through a file, so its bytes never meet the shell's quoting.
    dir.Write("in", sjis);
    std::string command = "iconv -f CP932 -t " + std::string(target) + " '" + dir.File("in") + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string bytes;
    // An int, because a char could not tell the byte 0xFF from EOF.
    int c;
    while (pipe != nullptr && (c = std::fgetc(pipe)) != EOF) {
        bytes.push_back(static_cast<char>(c));
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    std::string out;
    char hex[4];
    // Unsigned, so that a byte such as 0xE7 prints as %E7 and is not sign-extended; with the
    // terminator that fills hex exactly.
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%%%02X", b);
        out += hex;
    }
    return out;
}

TEST(UrlEncodeKeyword, ConvertsToTheTargetPageAndEncodesEveryByte) {
    struct Case {
        const char* utf8;
        int codePage;
        const char* iconvName;
    };
    const Case cases[] = {
        {"翻訳メモリ", 65001, "UTF-8"},
        {"～−¬ ＡＢ", 65001, "UTF-8"},
        {"検索 keyword", 51932, "EUC-JP"},
        {"日本語", 932, "CP932"},
    };
    for (const Case& c : cases) {
        std::string sjis = plat::Sjis(c.utf8);
        EXPECT_EQ(UrlEncodeKeyword(sjis, c.codePage), ExpectedFromIconv(sjis, c.iconvName))
            << c.utf8;
    }
}

TEST(UrlEncodeKeyword, AsciiIsEncodedTooAndEmptyStaysEmpty) {
    EXPECT_EQ(UrlEncodeKeyword("ab", 932), "%61%62");
    // A blank becomes %20, not a plus sign.
    EXPECT_EQ(UrlEncodeKeyword("a b", 65001), "%61%20%62");
    EXPECT_EQ(UrlEncodeKeyword("", 65001), "");
}

}  // namespace
