#include "platform/codePageConverter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/tempDir.h"

namespace {

using plat::CodePageConverter;
using plat::ConvertCodePage;

// Runs iconv on bytes; fails the test when iconv cannot convert them.
std::string Iconv(const std::string& bytes, const char* from, const char* to) {
    testsupport::TempDir dir;
    dir.Write("in", bytes);
    std::string command = std::string("iconv -f ") + from + " -t " + to + " " + dir.File("in") +
                          " > " + dir.File("out");
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir.Read("out");
}

std::string ConvertInChunks(const std::string& in, int from, int to, size_t chunk, size_t& lost) {
    CodePageConverter converter(from, to);
    std::string out;
    for (size_t pos = 0; pos < in.size(); pos += chunk) {
        converter.Convert(std::string_view(in).substr(pos, chunk), pos + chunk >= in.size(), out);
    }
    if (in.empty()) {
        converter.Convert({}, true, out);
    }
    lost = converter.Lost();
    return out;
}

// The changes as one line per kind: "U+00A5>818F x2 @1,3 +0" (the bytes
// written in hex), and the characters past the kinds.
std::string Summary(const plat::CharChanges& changes) {
    std::string text;
    char head[64];
    for (const plat::CharChanges::Kind& k : changes.Kinds()) {
        std::snprintf(head, sizeof head, "U+%04X>", static_cast<unsigned>(k.original));
        text += head;
        for (char byte : k.written) {
            std::snprintf(head, sizeof head, "%02X", static_cast<unsigned char>(byte));
            text += head;
        }
        text += " x" + std::to_string(k.count) + " @";
        for (size_t line : k.lines) {
            text += std::to_string(line) + ",";
        }
        text += " +" + std::to_string(k.unplaced) + "\n";
    }
    return text + "unlisted " + std::to_string(changes.Unlisted());
}

struct Page {
    int codePage;
    const char* iconvName;
    const char* text;  // UTF-8, every character of it in both code pages
};

const char kJapanese[] =
    "日本語のテキスト、カタカナとひらがな。\n漢字：東京都港区（括弧）「引用」ＡＢＣ１２３\r\n"
    "①Ⅲ㈱ plain ASCII text, tab\tand 記号※→◎ ∴≒ 最後";
// ISO-2022-JP as iconv knows it has no NEC row 13.
const char kJis[] =
    "日本語のテキスト、カタカナとひらがな。\n漢字：東京都港区（括弧）「引用」ＡＢＣ１２３\r\n"
    "plain ASCII text, tab\tand 記号※→◎ ∴≒ 最後";
const char kWestern[] = "Plain text with \xC2\xA7 section, \xC3\x97 times, \xC2\xB0 degree";

// Every code page converts to and from Shift-JIS as iconv does, wherever the
// chunks are cut.
TEST(CodePageConverter, MatchesIconvForAnyChunking) {
    const Page pages[] = {
        {65001, "UTF-8", kJapanese},        {1200, "UTF-16LE", kJapanese},
        {1201, "UTF-16BE", kJapanese},      {51932, "EUC-JP-MS", kJapanese},
        {50220, "ISO-2022-JP", kJis},       {932, "CP932", kJapanese},
        {1252, "CP1252", kWestern},         {28591, "ISO-8859-1", kWestern},
        {20127, "ASCII", "only ASCII\r\n"},
    };
    for (const Page& page : pages) {
        std::string source = Iconv(page.text, "UTF-8", page.iconvName);
        std::string sjis = Iconv(page.text, "UTF-8", "CP932");
        for (size_t chunk : {1, 2, 3, 5, 7, 64, 100000}) {
            size_t lost = 0;
            EXPECT_EQ(ConvertInChunks(source, page.codePage, 932, chunk, lost), sjis)
                << page.codePage << " chunk " << chunk;
            EXPECT_EQ(lost, 0u);
            EXPECT_EQ(ConvertInChunks(sjis, 932, page.codePage, chunk, lost), source)
                << page.codePage << " chunk " << chunk;
            EXPECT_EQ(lost, 0u);
        }
    }
}

// A text of many megabytes, whose output the one call writes on large
// pages, comes out of the one call as it does in chunks, both ways.
TEST(CodePageConverter, ALargeTextConvertsInOneCallAsInChunks) {
    std::string utf8;
    while (utf8.size() < (12u << 20)) {
        utf8 += kJapanese;
    }
    size_t lost = 0;
    const std::string sjis = ConvertCodePage(utf8, 65001, 932, &lost);
    EXPECT_EQ(lost, 0u);
    EXPECT_EQ(sjis, ConvertInChunks(utf8, 65001, 932, 8192, lost));
    EXPECT_EQ(ConvertCodePage(sjis, 932, 65001, &lost), utf8);
    EXPECT_EQ(lost, 0u);
}

// Every valid code page 932 code decodes as Python's cp932 codec decodes it,
// and the text goes back to the bytes that codec writes, except that Windows
// (unlike Python) writes the IBM code of an NEC-selected IBM extension.
TEST(CodePageConverter, EveryCp932CodeAgreesWithPython) {
    testsupport::TempDir dir;
    std::string command =
        "python3 -c \"import sys\n"
        "codes = bytearray()\n"
        "for b in range(0x10000):\n"
        "  bs = bytes([b]) if b < 0x100 else bytes([b >> 8, b & 0xff])\n"
        "  if b >= 0x100 and (b & 0xff) < 0x40: continue\n"
        "  try: s = bs.decode('cp932')\n"
        "  except UnicodeDecodeError: continue\n"
        "  if len(s) == 1: codes += bs\n"
        "open(sys.argv[1], 'wb').write(codes)\n"
        "open(sys.argv[2], 'wb').write(codes.decode('cp932').encode('utf-8'))\n"
        "text = codes.decode('cp932')\n"
        "twin = {}\n"
        "for b in range(0xFA40, 0xFC4C):\n"
        "  try: twin.setdefault(bytes([b >> 8, b & 0xff]).decode('cp932'), bytes([b >> 8, b & "
        "0xff]))\n"
        "  except UnicodeDecodeError: pass\n"
        "back = b''.join(twin[c] if 0xED <= c.encode('cp932')[0] <= 0xEE else c.encode('cp932') "
        "for c in text)\n"
        "open(sys.argv[3], 'wb').write(back)\n\" " +
        dir.File("sjis") + " " + dir.File("utf8") + " " + dir.File("back");
    ASSERT_EQ(std::system(command.c_str()), 0);
    size_t lost = 0;
    // Compared as booleans: a mismatch would print every code.
    EXPECT_TRUE(ConvertInChunks(dir.Read("sjis"), 932, 65001, 4093, lost) == dir.Read("utf8"));
    EXPECT_EQ(lost, 0u);
    EXPECT_TRUE(ConvertInChunks(dir.Read("utf8"), 65001, 932, 4093, lost) == dir.Read("back"));
    EXPECT_EQ(lost, 0u);
}

// Every two-byte EUC-JP code of rows 1-84 reads as iconv's eucJP-ms reads it
// (rows 85-94 differ on purpose: there Windows has the NEC-selected IBM
// extensions and no user-defined characters).
TEST(CodePageConverter, EucJpRowsAgreeWithIconv) {
    std::string euc;
    for (int row = 0xA1; row < 0xF5; ++row) {
        for (int cell = 0xA1; cell < 0xFF; ++cell) {
            euc += static_cast<char>(row);
            euc += static_cast<char>(cell);
            euc += '\n';
        }
    }
    testsupport::TempDir dir;
    dir.Write("in", euc);
    std::string command = "iconv -c -f EUC-JP-MS -t CP932 " + dir.File("in") + " > " +
                          dir.File("out") + " 2>/dev/null";
    // iconv -c exits with 1 after dropping characters; the output is what counts.
    (void)std::system(command.c_str());
    std::string expected = dir.Read("out");
    std::string ours = ConvertCodePage(euc, 51932, 932);
    size_t e = 0;
    size_t o = 0;
    int compared = 0;
    while (e < expected.size() && o < ours.size()) {
        size_t eEnd = expected.find('\n', e);
        size_t oEnd = ours.find('\n', o);
        std::string want = expected.substr(e, eEnd - e);
        std::string got = ours.substr(o, oEnd - o);
        // iconv drops what it cannot map; here that is "?".
        if (!(want.empty() && got == "?")) {
            ASSERT_EQ(got, want) << "line " << compared;
        }
        ++compared;
        e = eEnd + 1;
        o = oEnd + 1;
    }
    EXPECT_EQ(compared, 84 * 94);
}

// EUC-JP goes to Shift-JIS by one table; every pair of bytes, valid or not,
// and every three-byte form come out as decoding to UTF-16 and encoding
// again gives them, with the same count of lost characters.
TEST(CodePageConverter, EucJpToSjisMatchesTheWayThroughUtf16) {
    std::string euc;
    for (int b1 = 0x00; b1 < 0x100; b1 += b1 < 0x80 ? 0x1F : 1) {
        for (int b2 = 0x80; b2 < 0x100; ++b2) {
            euc += static_cast<char>(b1);
            euc += static_cast<char>(b2);
            euc += 'x';
        }
    }
    euc += "\x8F\xB0\xA1\x8F\xA1\x8F\xB0\xA1\xA4";
    size_t lostThrough = 0;
    const std::string through =
        ConvertCodePage(ConvertCodePage(euc, 51932, 1200, &lostThrough), 1200, 932, &lostThrough);
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{4096}, euc.size()}) {
        size_t lost = 0;
        EXPECT_EQ(ConvertInChunks(euc, 51932, 932, chunk, lost), through) << "chunk " << chunk;
        EXPECT_EQ(lost, lostThrough) << "chunk " << chunk;
    }
}

// UTF-8 goes to Shift-JIS straight through the table; the way through
// UTF-16 (ICU's UTF-8 decoder, then the table) gives the same bytes and the
// same count of lost characters for ill-formed and unmappable input, wherever
// the chunks and the converter's own blocks cut a sequence.
TEST(CodePageConverter, Utf8ToSjisMatchesTheWayThroughUtf16) {
    const std::string pieces[] = {
        "\xE6\x97\xA5\xE6\x9C\xAC",  // two kanji
        "\xEF\xBD\xB1",              // half-width katakana: one byte
        "\xE3\x80\x9C",              // a Windows fallback (wave dash)
        "\xC2\xA5\xC3\x97",          // two-byte forms, one of them a fallback
        "\xE4\xB8\x82",              // a kanji outside code page 932
        "\xC3\xA9",                  // a two-byte character outside it
        "\xF0\x9F\x98\x80",          // outside the basic plane
        "\xE6\x97",                  // a character cut short
        "\xF0\x9F\x98",              // a four-byte character cut short
        "\x80\xBF",                  // continuation bytes alone
        "\xC0\xAF\xC1\xBF",          // overlong two-byte forms
        "\xE0\x80\xAF\xE0\x9F\xBF",  // overlong three-byte forms
        "\xED\xA0\x80\xED\xBF\xBF",  // surrogates
        "\xF4\x90\x80\x80\xF5\x80",  // past U+10FFFF
        "\xFE\xFF",                  // never in UTF-8
        "\xE2\x80\xBE\n",            // a one-way mapping (overline), then a new line
        "plain ASCII, longer than a word",
    };
    // Each piece is met after Japanese text of a different length, so that the
    // text is long enough to cross the converter's blocks at many places.
    std::string text;
    for (int round = 0; round < 40; ++round) {
        for (const std::string& piece : pieces) {
            for (int k = 0; k < round % 7; ++k) {
                text += "\xE3\x81\x82";
            }
            text += piece;
            text += static_cast<char>('a' + round % 26);
        }
    }
    text += "\xE6\x97";  // the text itself ends inside a character
    size_t lostThrough = 0;
    const std::string through =
        ConvertCodePage(ConvertCodePage(text, 65001, 1200, &lostThrough), 1200, 932, &lostThrough);
    ASSERT_GT(lostThrough, 0u);
    // The characters not kept, and their lines, are the same whichever way
    // and however cut.
    CodePageConverter viaUtf16(1200, 932);
    std::string unused;
    viaUtf16.Convert(ConvertCodePage(text, 65001, 1200), true, unused);
    const std::string changesThrough = Summary(viaUtf16.Changes());
    EXPECT_NE(changesThrough.find("U+203E>7E x40 @1,2,"), std::string::npos) << changesThrough;
    for (size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{5}, size_t{4093},
                         size_t{4097}, text.size()}) {
        CodePageConverter converter(65001, 932);
        std::string out;
        for (size_t pos = 0; pos < text.size(); pos += chunk) {
            converter.Convert(std::string_view(text).substr(pos, chunk), pos + chunk >= text.size(),
                              out);
        }
        EXPECT_EQ(out, through) << "chunk " << chunk;
        EXPECT_EQ(converter.Lost(), lostThrough) << "chunk " << chunk;
        EXPECT_EQ(Summary(converter.Changes()), changesThrough) << "chunk " << chunk;
    }
    // Two chunks cut anywhere: the last one finishes what the first began
    // and goes on past it.
    const std::string head = text.substr(0, 60);
    size_t lostHead = 0;
    const std::string headThrough =
        ConvertCodePage(ConvertCodePage(head, 65001, 1200, &lostHead), 1200, 932, &lostHead);
    for (size_t cut = 0; cut <= head.size(); ++cut) {
        CodePageConverter converter(65001, 932);
        std::string out;
        converter.Convert(std::string_view(head).substr(0, cut), false, out);
        converter.Convert(std::string_view(head).substr(cut), true, out);
        EXPECT_EQ(out, headThrough) << "cut " << cut;
        EXPECT_EQ(converter.Lost(), lostHead) << "cut " << cut;
    }
}

TEST(CodePageConverter, JapaneseCodePagesFollowWindows) {
    size_t lost = 0;
    // An IBM extension goes out as its NEC-selected twin and comes back as itself.
    EXPECT_EQ(ConvertCodePage("\xFA\x40", 932, 51932, &lost), "\xFC\xF1");
    EXPECT_EQ(ConvertCodePage("\xFC\xF1", 51932, 932, &lost), "\xFA\x40");
    EXPECT_EQ(ConvertCodePage("\xFA\x40", 932, 50220, &lost), "\x1B$B|q\x1B(B");
    EXPECT_EQ(ConvertCodePage("\x87\x40", 932, 50220, &lost), "\x1B$B-!\x1B(B");
    EXPECT_EQ(ConvertCodePage("\x1B$B-!\x1B(B", 50220, 932, &lost), "\x87\x40");
    // Half-width katakana: EUC-JP keeps them, ISO-2022-JP writes full-width ones.
    EXPECT_EQ(ConvertCodePage("\xB6\xDE", 932, 51932, &lost), "\x8E\xB6\x8E\xDE");
    EXPECT_EQ(ConvertCodePage("\xB6\xDE", 932, 50220, &lost), "\x1B$B%+!+\x1B(B");
    // Half-width katakana read from ISO-2022-JP in every form Windows accepts.
    EXPECT_EQ(ConvertCodePage("\x1B(I6\x1B(Ba\x0E"
                              "6\x0F"
                              "b\xB6",
                              50220, 932, &lost),
              "\xB6"
              "a\xB6"
              "b\xB6");
    EXPECT_EQ(ConvertCodePage("\x1B$@%+\x1B(J\\", 50220, 932, &lost), "\x83\x4A\\");
    EXPECT_EQ(lost, 0u);
}

TEST(CodePageConverter, LostCharactersBecomeQuestionMarksAndAreCounted) {
    struct Case {
        std::string in;
        int from;
        int to;
        std::string out;
        size_t lost;
    };
    const Case cases[] = {
        // JIS X 0212 kanji have no code page 932 form: the geta mark stands
        // in for them.
        {"a\x8F\xB0\xA1"
         "b",
         51932, 932,
         "a\x81\xAC"
         "b",
         1},
        {"a\x1B$(D0!\x1B(Bb", 50220, 932,
         "a\x81\xAC"
         "b",
         1},
        // Unfinished characters at the end of the input.
        {"a\x88", 932, 65001, "a?", 1},
        {"a\xA4", 51932, 932, "a?", 1},
        {"a\xE6\x97", 65001, 932, "a?", 1},
        {"a\x1B$B0", 50220, 932, "a?", 1},
        {"a\x1B$", 50220, 932, "a?", 1},
        {std::string("a\0b", 3), 1200, 932, "a?", 1},
        // Broken sequences inside the text.
        {"a\x88 b", 932, 65001, "a? b", 1},
        {"a\xFF"
         "b",
         65001, 932, "a?b", 1},
        // A letter with a base form is written as it.
        {"caf\xE9", 1252, 932, "cafe", 0},
        {"\xC3\xA9\xF0\x9F\x98\x80!", 65001, 51932,
         "?"
         "?!",
         2},
        {"\xF0\x9F\x98\x80", 65001, 932, "\x81\xAC", 1},
        // A surrogate written in UTF-8 and an overlong form are ill-formed
        // byte by byte.
        {"a\xED\xA0\x80"
         "b",
         65001, 932, "a???b", 3},
        {"\xC0\xAF", 65001, 932, "??", 2},
        {"\x82\xA0", 932, 1252, "?", 1},
        {"\x80\xA0", 932, 51932, "??", 2},
        {"a\x1B"
         "b",
         932, 50220, "a?b", 1},
    };
    for (const Case& c : cases) {
        size_t lost = 0;
        EXPECT_EQ(ConvertCodePage(c.in, c.from, c.to, &lost), c.out) << c.in << " " << c.from;
        EXPECT_EQ(lost, c.lost) << c.in << " " << c.from;
    }
}

}  // namespace

// What will not come back as it was is named with its lines: characters
// without a code and one-way mappings; bytes that are no character are only
// counted. The lists stay bounded however much is lost.
TEST(CodePageConverter, NamesTheCharactersNotKeptWithTheirLines) {
    struct Case {
        const char* name;
        std::string in;
        int from;
        std::string out;
        std::string changes;
    };
    const std::string utf8 =
        "\xC2\xA5"
        "1\n\n\xE2\x80\xBE\xC2\xA5\n\xE2\x82\xAC\xF0\x9F\x98\x80\x80!";
    const Case cases[] = {
        {"utf-8", utf8, 65001,
         "\x81\x8F"
         "1\n\n~\x81\x8F\nEUR\x81\xAC?!",
         "U+00A5>818F x2 @1,3, +0\nU+203E>7E x1 @3, +0\nU+20AC>455552 x1 @4, +0\n"
         "U+1F600>81AC x1 @4, +0\nunlisted 0"},
        {"utf-16", ConvertCodePage(utf8, 65001, 1200), 1200,
         "\x81\x8F"
         "1\n\n~\x81\x8F\nEUR\x81\xAC?!",
         "U+00A5>818F x2 @1,3, +0\nU+203E>7E x1 @3, +0\nU+20AC>455552 x1 @4, +0\n"
         "U+1F600>81AC x1 @4, +0\nunlisted 0"},
        // Windows-1252 reaches the yen and the euro through UTF-16.
        {"western", "\xA5\n\x80", 1252, "\x81\x8F\nEUR",
         "U+00A5>818F x1 @1, +0\nU+20AC>455552 x1 @2, +0\nunlisted 0"},
        // EUC-JP's supplementary characters (JIS X 0212) as ICU reads them.
        {"euc-jp", "\x8F\xB0\xA1\n\x8F\xA2\xC3\x8F\xA2\xAF", 51932, "\x81\xAC\n\xFA\x55\x81\xAC",
         "U+4E02>81AC x1 @1, +0\nU+00A6>FA55 x1 @2, +0\nU+02D8>81AC x1 @2, +0\nunlisted 0"},
        {"kept", "\xE5\x86\x86 \xEF\xBF\xA5\xE3\x80\x9C", 65001, "\x89\x7E \x81\x8F\x81\x60",
         "U+301C>8160 x1 @1, +0\nunlisted 0"},
    };
    for (const Case& c : cases) {
        CodePageConverter converter(c.from, 932);
        std::string out;
        converter.Convert(c.in, true, out);
        EXPECT_EQ(out, c.out) << c.name;
        EXPECT_EQ(Summary(converter.Changes()), c.changes) << c.name;
    }

    // Forty different lost characters, one of them on fifteen lines.
    std::string many;
    for (int line = 0; line < 15; ++line) {
        many += "\xE2\x82\xAC\n";
    }
    for (int k = 0; k < 39; ++k) {
        many += "\xC4";  // U+0100 to U+0126: Latin letters code page 932 lacks
        many += static_cast<char>(0x80 + k);
    }
    CodePageConverter converter(65001, 932);
    std::string out;
    converter.Convert(many, true, out);
    const plat::CharChanges& changes = converter.Changes();
    ASSERT_EQ(changes.Kinds().size(), plat::CharChanges::kMaxKinds);
    EXPECT_EQ(changes.Kinds()[0].count, 15u);
    EXPECT_EQ(changes.Kinds()[0].lines.size(), plat::CharChanges::kMaxLines);
    EXPECT_EQ(changes.Lost() + changes.Changed(), 15u + 39u);
    EXPECT_EQ(changes.Unlisted(), 15u + 39u - 15u - (plat::CharChanges::kMaxKinds - 1));
}
