/*
 * Checks how one EDICT line in Shift-JIS becomes an entry, and how a gloss is cut down to its
 * English look-up key. A line that is no entry gives an empty result. Tags in round brackets can
 * hold for later glosses too, so the order of the glosses matters here.
 */
#include "components/mtbridge/gloss/glossEdictEntry.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

using namespace gloss;

TEST(GlossEdictEntry, ReadsHeadwordsReadingsSensesAndCommonMark) {
    const auto entry = ParseEdictLine(
        plat::Sjis("読む [よむ] /(v5m,vt) (1) to read/(2) to count/(n) reading (sic)/(P)/"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->headwords, std::vector<std::string>{plat::Sjis("読む")});
    EXPECT_EQ(entry->readings, std::vector<std::string>{plat::Sjis("よむ")});
    EXPECT_TRUE(entry->common);
    EXPECT_EQ(entry->verbClass, kVerbMu);
    // Four pieces stand between the slashes, but (P) only sets the common mark, which leaves three
    // glosses.
    ASSERT_EQ(entry->glosses.size(), 3u);
    EXPECT_EQ(entry->glosses[0].text, "to read");
    EXPECT_EQ(entry->glosses[0].pos, kPosVerb);
    EXPECT_EQ(entry->glosses[1].pos, kPosVerb);  // a part of speech holds until the next one
    EXPECT_EQ(entry->glosses[2].text, "reading (sic)");
    EXPECT_EQ(entry->glosses[2].pos, kPosNoun);

    const auto kana = ParseEdictLine(plat::Sjis("ああ /(int) Ah!/Oh!/"));
    ASSERT_TRUE(kana);
    EXPECT_TRUE(kana->readings.empty());
    EXPECT_FALSE(kana->common);
    EXPECT_EQ(kana->glosses[0].pos, kPosInterjection);

    // In turn: an empty line, no gloss part, no headword, a reading bracket that never closes, and
    // tags without any gloss text.
    for (const char* notEntries :
         {"", "no slash at all", "/(n) headless/", "word [open /x/", "word /(n)/(P)/"}) {
        EXPECT_FALSE(ParseEdictLine(notEntries)) << notEntries;
    }
}

TEST(GlossEdictEntry, ADoubleByteCharacterEndingInABracketByteIsNoReading) {
    // ー is 0x81 0x5B: its second byte is '[' and must not open a reading.
    const auto table = ParseEdictLine(plat::Sjis("テーブル /(n) table/(P)/"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->headwords, std::vector<std::string>{plat::Sjis("テーブル")});
    EXPECT_TRUE(table->readings.empty());
    // This headword ends in the byte 0x5B, and the real bracket after the space must still open
    // the reading.
    const auto withReading = ParseEdictLine(plat::Sjis("珈琲ー [コーヒー] /(n) coffee/"));
    ASSERT_TRUE(withReading);
    EXPECT_EQ(withReading->readings, std::vector<std::string>{plat::Sjis("コーヒー")});
}

TEST(GlossEdictEntry, NotesMarkASenseUntilTheNextSenseStarts) {
    const auto entry = ParseEdictLine(plat::Sjis(
        "為る [する] /(oK) (vs-i) (1) (uk) to do/to carry out/(vs-i) (2) to make/(vs-i) (3) "
        "(male) (ksb:) to eat/(P)/"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->oddSpelling);
    ASSERT_EQ(entry->glosses.size(), 4u);
    // Pairs of marked and usuallyKana. The (uk) of sense 1 covers both "to do" and "to carry out",
    // sense 2 clears it, and sense 3 is marked. As uk sets only its flag, the first two glosses
    // have no notes.
    const std::pair<bool, bool> markedAndKana[] = {
        {false, true}, {false, true}, {false, false}, {true, false}};
    for (size_t g = 0; g < 4; ++g) {
        EXPECT_EQ(entry->glosses[g].marked, markedAndKana[g].first) << g;
        EXPECT_EQ(entry->glosses[g].usuallyKana, markedAndKana[g].second) << g;
        EXPECT_EQ(entry->glosses[g].notes.size(), g == 3 ? 2u : 0u) << g;
    }
    EXPECT_EQ(entry->glosses[3].notes, (std::vector<std::string>{"male", "ksb:"}));
    EXPECT_FALSE(
        ParseEdictLine(plat::Sjis("食べる [たべる] /(v1,vt) (1) to eat/(P)/"))->oddSpelling);
}

TEST(GlossEdictEntry, EnglishKeysAreBareLowerCaseWords) {
    // A leading "to" or article and any bracketed text are dropped. The key is empty for the
    // four-word gloss, the one with a non-ASCII byte and the one that is only a note.
    const std::pair<const char*, const char*> cases[] = {
        {"to read", "read"},         {"The Book", "book"},       {"a cat (esp. tame)", "cat"},
        {"an (old) apple", "apple"}, {"one two three four", ""}, {"caf\xe9", ""},
        {"(only a note)", ""},
    };
    for (const auto& [gloss, key] : cases) {
        EXPECT_EQ(EnglishKeyOfGloss(gloss), key) << gloss;
    }
}

}  // namespace
