#include "lib/sgml/sgmlDataRun.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

// A run ends at a byte that begins markup, a record end or a reference, or
// before a lead byte without its trail byte; a trail byte may be "]". Runs
// of ASCII go block by block, the rest character by character, and both
// meet anywhere.
TEST(SgmlDataRun, EndsWhereTheTextRuleEnds) {
    struct Case {
        std::string text;
        size_t run;
    };
    const std::string a15(15, 'a');
    const Case cases[] = {
        {"", 0},
        {"<p>", 0},
        {"abc<", 3},
        {"abc&x", 3},
        {"a/b", 1},
        {"a]]>", 1},
        {"ab\r\n", 2},
        {"ab\x1b$B", 2},
        {std::string("a\0b", 3), 3},
        {"\x81]x<", 3},
        {"\x81\x81\x81<", 2},
        {"a\x81", 1},
        {"\x9f\x40\xe0\x7e\xfc\xfc\xfd\xa0\x80\x7f", 10},
        {"\x81\x7f", 0},
        {a15 + "\x82\xa0<", 17},
        {a15 + "a<", 16},
        {a15 + a15 + "a]", 31},
        {a15 + a15 + "aa" + "\x88\x9f" + a15 + "\x88\n", 49},
    };
    for (const Case& c : cases) {
        const char* text = c.text.data();
        EXPECT_EQ(static_cast<size_t>(sgmldata::RunEnd(text, text + c.text.size()) - text), c.run)
            << c.text;
    }
}

// The text rule taken a byte at a time: a lead byte takes the next byte when
// it may be a trail byte, any other byte that ends no run stands alone.
size_t RuleRun(const std::string& text, size_t from) {
    auto lead = [](unsigned char c) {
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    };
    auto trail = [](unsigned char c) {
        return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
    };
    size_t at = from;
    while (at < text.size() &&
           std::string_view("<&/]\r\n\x1b").find(text[at]) == std::string::npos) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (!lead(c)) {
            ++at;
        } else if (at + 1 < text.size() && trail(static_cast<unsigned char>(text[at + 1]))) {
            at += 2;
        } else {
            break;
        }
    }
    return at - from;
}

// Random mixes of ASCII, double-byte and UTF-8 Japanese text with the bytes
// that end runs, read from every place: the same runs as the rule's.
TEST(SgmlDataRun, RandomTextGivesTheRuleRuns) {
    const std::string pieces[] = {"a",
                                  "The ",
                                  "12.5",
                                  " ",
                                  "\x82\xa0",
                                  "\x88\x9f\x8e\x9a",
                                  "\xe3\x81\x82",
                                  "\xe6\x97\xa5",
                                  "\xb1",
                                  "<",
                                  "&",
                                  "/",
                                  "]",
                                  "\r\n",
                                  "\x1b",
                                  "\x81",
                                  "\xfc",
                                  "\xfd",
                                  std::string(1, '\0')};
    std::mt19937 random(61);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            // Long stretches of one kind of text, now and then another piece.
            const size_t kind = random() % 4 == 0 ? random() % std::size(pieces) : round % 7;
            text += pieces[kind];
        }
        for (size_t from = 0; from <= text.size(); ++from) {
            const char* begin = text.data() + from;
            ASSERT_EQ(
                static_cast<size_t>(sgmldata::RunEnd(begin, text.data() + text.size()) - begin),
                RuleRun(text, from))
                << "round " << round << " from " << from;
        }
    }
}

}  // namespace
