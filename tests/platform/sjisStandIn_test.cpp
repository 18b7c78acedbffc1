#include "platform/sjisStandIn.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

std::string Utf8StandIn(char32_t c) {
    return plat::Utf8FromSjis(plat::SjisStandIn(c));
}

// A letter Shift-JIS lacks is written as its base letter or its usual
// spelling; what has neither becomes the geta mark.
TEST(SjisStandIn, LettersTakeTheirBaseFormAndTheRestTheGetaMark) {
    struct Case {
        char32_t c;
        const char* want;
    };
    const Case cases[] = {
        {U'\u00E9', "e"},
        {U'\u00EB', "e"},
        {U'\u00F1', "n"},
        {U'\u00D1', "N"},
        {U'\u00F6', "o"},
        {U'\u00FC', "u"},
        {U'\u00C5', "A"},
        {U'\u00E7', "c"},
        {U'\u0161', "s"},
        {U'\u1EC7', "e"},
        {U'\u00DF', "ss"},
        {U'\u00D8', "O"},
        {U'\u00F8', "o"},
        {U'\u0142', "l"},
        {U'\u00C6', "AE"},
        {U'\u0153', "oe"},
        {U'\u00A9', "Copyright"},
        {U'\u00AE', "(R)"},
        {U'\u2122', "TM"},
        {U'\u20AC', "EUR"},
        {U'\uFB01', "fi"},
        {U'\u00B2', "2"},
        {U'\u00BD', "1/2"},
        {U'\u2013', "-"},
        {U'\u00A0', " "},
        {U'\u00B7', "・"},
        {U'\u03AC', "α"},
        {U'\u0439', "и"},
        // A mark written alone leaves nothing of itself.
        {U'\u02D8', "〓"},
        {U'\u00B8', "〓"},
        // Letters of scripts Shift-JIS has none of, kanji it lacks, signs.
        {U'\u05D0', "〓"},
        {U'\u4E02', "〓"},
        {U'\U00020B9F', "〓"},
        {U'\U0001F600', "〓"},
        // ⒈ decomposes to "1.", which would end a sentence.
        {U'\u2488', "〓"},
        {U'\u00BF', "〓"},
        {U'\uFE56', "〓"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8StandIn(c.c), c.want) << "U+" << std::hex << unsigned(c.c);
    }
}

// No stand-in of any character ends a sentence or is empty, and each holds
// only characters that read back as themselves.
TEST(SjisStandIn, NoStandInEndsASentence) {
    for (char32_t c = 0x80; c < 0x30000; ++c) {
        unsigned code = 0;
        if ((c >= 0xD800 && c < 0xE000) ||
            (c <= 0xFFFF && plat::Cp932FromUnicode(static_cast<char16_t>(c), code))) {
            continue;
        }
        const std::string standIn = plat::SjisStandIn(c);
        ASSERT_FALSE(standIn.empty()) << std::hex << unsigned(c);
        ASSERT_EQ(standIn.find_first_of(".?!"), std::string::npos) << std::hex << unsigned(c);
        ASSERT_EQ(plat::SjisFromUtf8(plat::Utf8FromSjis(standIn)), standIn)
            << std::hex << unsigned(c);
    }
}

}  // namespace
