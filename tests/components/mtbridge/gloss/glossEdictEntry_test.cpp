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

    for (const char* notEntries :
         {"", "no slash at all", "/(n) headless/", "word [open /x/", "word /(n)/(P)/"}) {
        EXPECT_FALSE(ParseEdictLine(notEntries)) << notEntries;
    }
}

TEST(GlossEdictEntry, EnglishKeysAreBareLowerCaseWords) {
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
