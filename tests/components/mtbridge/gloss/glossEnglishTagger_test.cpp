// Parts of speech of ordinary English against a hand-tagged sample.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossEnglishTagger.h"
#include "components/mtbridge/gloss/glossEnglishToJapanese.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossPos.h"
#include "platform/fileSystem.h"

namespace {

// An unknown tag is reported as a failure and then gives 0, the code the test uses for units it
// does not score. The run goes on to the end of the sample but cannot pass.
std::int16_t CodeOfTag(const std::string& tag) {
    static const std::pair<const char*, std::int16_t> kTags[] = {
        {"N", gloss::kCodeNoun},           {"PRO", gloss::kCodePronoun},
        {"V", gloss::kCodeVerb},           {"AUX", gloss::kCodeAuxiliary},
        {"ADJ", gloss::kCodeAdjective},    {"ADV", gloss::kCodeAdverb},
        {"DET", gloss::kCodeDeterminer},   {"CONJ", gloss::kCodeConjunction},
        {"PREP", gloss::kCodePreposition}, {"INTJ", gloss::kCodeInterjection},
    };
    for (const auto& [name, code] : kTags) {
        if (tag == name) {
            return code;
        }
    }
    ADD_FAILURE() << "unknown tag " << tag;
    return 0;
}

// At least 95% of a sample's words get their part of speech, and no word
// of a closed class, no verb and no adjective is taken for a noun. The
// second sample was written apart from the first, so that rules fitted to
// one are seen on the other.
class GlossEnglishTagger : public testing::TestWithParam<const char*> {};

TEST_P(GlossEnglishTagger, TagsEnglishAsTaggedByHand) {
    gloss::CglossDictionary dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.Load(TOLVANE_STAGE_DIR "/common/dic/edict.gdx", &error)) << error;
    ASSERT_TRUE(dictionary.WaitLoaded(&error)) << error;
    const gloss::CglossLexicon lexicon(dictionary);
    std::string sample;
    ASSERT_EQ(plat::ReadWholeFile(std::string(TOLVANE_TEST_DATA "/gloss/") + GetParam(), &sample),
              0);
    std::istringstream lines(sample);
    std::string line;
    int words = 0;
    int right = 0;
    std::string wrong;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream pairs(line);
        std::string pair;
        std::string sentence;
        std::vector<std::pair<std::string, std::int16_t>> tagged;
        while (pairs >> pair) {
            // The last slash divides word from tag, so a word may hold slashes itself:
            // "and/or/CONJ" gives "and/or" and "CONJ".
            const size_t slash = pair.rfind('/');
            const std::string word = pair.substr(0, slash);
            const std::string tag = pair.substr(slash + 1);
            // An empty tag marks a unit that is not scored, and it is joined without a space:
            // "came/V ./" rebuilds "came.". The tagger thus gets the sentence as it would be
            // written.
            sentence += (sentence.empty() || tag.empty() ? "" : " ") + word;
            tagged.emplace_back(word, tag.empty() ? 0 : CodeOfTag(tag));
        }
        // The engine must cut the rebuilt sentence into as many units as the sample has pairs,
        // because codes and tags are matched by index below.
        const std::vector<std::string> units = gloss::EnglishUnitsOf(sentence);
        ASSERT_EQ(units.size(), tagged.size()) << sentence;
        const std::vector<std::int16_t> codes = gloss::TagEnglish(units, lexicon);
        for (size_t i = 0; i < tagged.size(); ++i) {
            const auto& [word, want] = tagged[i];
            if (want == 0) {
                continue;
            }
            ++words;
            if (codes[i] == want) {
                ++right;
                continue;
            }
            wrong += word + " (" + std::to_string(want) + " as " + std::to_string(codes[i]) +
                     ") in: " + sentence + "\n";
            // A word wanted as a noun and tagged so has already left the loop, so a noun here is a
            // wrong one. It fails the test whatever the overall rate, while other mistakes count
            // towards the rate alone.
            EXPECT_NE(codes[i], gloss::kCodeNoun) << word << " taken for a noun in: " << sentence;
        }
    }
    // Keeps an empty or badly shortened sample from passing, and keeps the division below from
    // having zero under it.
    ASSERT_GE(words, 100);
    std::printf("%s: %d of %d words tagged right (%.1f%%)\n", GetParam(), right, words,
                100.0 * right / words);
    // Whole numbers avoid rounding at the limit: 190 right of 200 gives 19000 against 19000 and
    // passes, 189 does not.
    EXPECT_GE(right * 100, words * 95) << wrong;
}

INSTANTIATE_TEST_SUITE_P(Samples, GlossEnglishTagger,
                         testing::Values("english-tagged.txt", "english-tagged-instructions.txt",
                                         "english-tagged-notices.txt"));

}  // namespace
