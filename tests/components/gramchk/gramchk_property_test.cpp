// Properties of the English check on random text: whatever it finds, every
// word it proposes is a word of the dictionary, and a word it does not know
// is offered only words that it could be a slip of the keys for, never a
// different word that merely looks like it ("photoplethysmography" is not
// "photolithography").
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "components/gramchk/gramchkApi.h"
#include "components/gramchk/gramchkEngine.h"
#include "components/gramchk/gramchkSlips.h"
#include "platform/codePage.h"

namespace gramchkproperty {

const std::string kSys = std::string(TOLVANE_TEST_DATA) + "/../../install/common/sys/";

// Words of ordinary prose and the neighbours the word-form rules look at.
const char* const kWords[] = {
    "the",    "a",       "an",       "of",      "to",       "in",    "on",      "and",     "or",
    "nor",    "neither", "either",   "each",    "more",     "most",  "did",     "not",     "does",
    "didn't", "doesn't", "two",      "three",   "ten",      "was",   "were",    "is",      "are",
    "has",    "have",    "their",    "there",   "loose",    "lose",  "police",  "list",    "items",
    "box",    "boxes",   "report",   "reports", "team",     "staff", "pump",    "valve",   "cable",
    "opened", "closed",  "big",      "bigger",  "faster",   "happy", "happier", "easiest", "went",
    "writes", "carried", "by",       "secure",  "e-mail",   "e.g.",  "with",    "for",     "room",
    "rooms",  "teacher", "students", "manager", "children", "keys",  "car",     "own",     "to",
};

// Correct words to misspell, comparatives among them.
const char* const kToMisspell[] = {
    "bigger",   "faster",     "easier",   "happier",   "settings",      "received",
    "separate", "definitely", "platform", "keyboard",  "library",       "because",
    "warmer",   "heavier",    "cheapest", "strongest", "accommodation", "necessary",
};

// Pieces of the long words of a trade that no general dictionary holds.
const char* const kTermPieces[] = {"photo",  "plethysmo", "electro", "myo",     "cardio",
                                   "gastro", "entero",    "spectro", "histo",   "immuno",
                                   "nephro", "thrombo",   "angio",   "oculo",   "graphy",
                                   "metry",  "scopy",     "logy",    "kinesis", "plasty"};

// Makes one slip inside the word: a letter dropped, doubled, swapped with the next or replaced.
// The word can come back unchanged, as when the two g's of "bigger" are swapped, so a caller
// cannot count on a misspelling.
std::string Misspelt(std::string word, std::mt19937& random) {
    // Runs from the second letter to the last but one, so the first letter stays in place and
    // word[i + 1] exists for the swap. The word needs at least three letters for the range to be
    // valid.
    std::uniform_int_distribution<size_t> at(1, word.size() - 2);
    const size_t i = at(random);
    switch (random() % 4) {
        case 0:
            word.erase(i, 1);
            break;
        case 1:
            word.insert(i, 1, word[i]);
            break;
        case 2:
            std::swap(word[i], word[i + 1]);
            break;
        default:
            word[i] = static_cast<char>('a' + random() % 26);
            break;
    }
    return word;
}

// Joins two or three pieces drawn freely, so the result may repeat a piece or happen to be a real
// word such as "photography".
std::string Term(std::mt19937& random) {
    std::string term;
    const size_t pieces = 2 + random() % 2;
    for (size_t i = 0; i < pieces; ++i) {
        term += kTermPieces[random() % std::size(kTermPieces)];
    }
    return term;
}

// Adds 4 to 13 picks to "The". Of ten picks, about one is a misspelt word, one a made-up term, one
// "more" or "most" before a misspelt word, and the other seven come from the plain list.
std::string Sentence(std::mt19937& random) {
    std::string sentence = "The";
    const size_t length = 4 + random() % 10;
    for (size_t i = 0; i < length; ++i) {
        sentence += ' ';
        const unsigned pick = random() % 10;
        if (pick == 0) {
            sentence += Misspelt(kToMisspell[random() % std::size(kToMisspell)], random);
        } else if (pick == 1) {
            sentence += Term(random);
        } else if (pick == 2) {
            // The 14 limits the draw to the entries from "bigger" to "heavier" and leaves out
            // "cheapest", "strongest" and the two after them. Reordering that list changes which
            // words can follow "more" and "most".
            sentence += std::string(random() % 2 == 0 ? "more " : "most ") +
                        Misspelt(kToMisspell[random() % 14], random);
        } else {
            sentence += kWords[random() % std::size(kWords)];
        }
    }
    return sentence + ".";
}

// The lambda takes an unsigned char because tolower is undefined for the negative values that
// bytes above 127 can have as plain char.
std::string Lower(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// The words of the sentence with the correction in place of the span, as
// far as the correction reaches, the words it borders on read whole.
std::vector<std::string> WordsProposed(const std::string& sentence, size_t start, size_t length,
                                       const std::string& correction) {
    // False past the end of the sentence, so the walk to the right below needs no bound of its
    // own.
    auto inWord = [&](size_t at) {
        return at < sentence.size() &&
               (std::isalpha(static_cast<unsigned char>(sentence[at])) != 0 ||
                sentence[at] == '\'');
    };
    // A span may start or end inside a word. In "Click here , then" the span "e ," starts at 9;
    // walking back to 6 picks up "her", and with the correction "e," the text reads "here,", so
    // the word tested is "here" and not a lone "e".
    size_t from = start;
    while (from > 0 && inWord(from - 1)) {
        --from;
    }
    size_t to = start + length;
    while (inWord(to)) {
        ++to;
    }
    // The blank at the end closes the last word, which the loop stores only when it meets a
    // character outside a word.
    const std::string text = sentence.substr(from, start - from) + correction +
                             sentence.substr(start + length, to - start - length) + " ";
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        // An apostrophe counts only after a letter, so "doesn't" stays whole while an opening
        // quote is left out.
        if (std::isalpha(static_cast<unsigned char>(c)) != 0 || (c == '\'' && !word.empty())) {
            word += c;
        } else {
            // Single letters are dropped, so "e.g." yields nothing and "e-mail" yields "mail".
            if (word.size() > 1) {
                words.push_back(word);
            }
            word.clear();
        }
    }
    return words;
}

class GramchkProperty : public ::testing::Test {
  protected:
    void SetUp() override {
        init_.files = {kSys + "gen3mjpa.dat"};
        init_.profilePath = kSys + "genpfjpa.dat";
        ASSERT_EQ(Ginit(1, init_, user_), kGcOk);
        // Word salad does not parse; the grammar parser proposes no word.
        std::uint8_t off = 1;
        ASSERT_EQ(Gprofile(kGcSetGrammar, kGcTypeUnlinked, kGcProfileSwitch, &off, 0, user_),
                  kGcOk);
        ASSERT_EQ(Gprofile(kGcSetGrammar, kGcTypeNotInTime, kGcProfileSwitch, &off, 0, user_),
                  kGcOk);
    }
    void TearDown() override { Gterm(1, 0, nullptr, user_); }

    // The lower-case try lets a word pass that has its capital only from standing at the start of
    // the sentence.
    bool InDictionary(const std::string& word) {
        return user_.engine->Speller().IsCorrect(word) ||
               user_.engine->Speller().IsCorrect(Lower(word));
    }

    DgcInitBlock init_;
    DgcUser user_;
};

TEST_F(GramchkProperty, EveryProposedWordIsADictionaryWordAndASlipOfTheFlaggedOne) {
    // The fixed seed makes a failing sentence come back on the next run of the same build.
    std::mt19937 random(84);
    int proposals = 0;
    for (int n = 0; n < 120; ++n) {
        const std::string sentence = Sentence(random);
        int consumed = 0;
        // Just one call from offset 0, so the spans it reports index straight into the sentence.
        const int result = GCS(sentence.c_str(), static_cast<int>(sentence.size()) + 1, kGcCheckAll,
                               0, &consumed, user_);
        ASSERT_TRUE(result == kGcOk || result == kGcSentenceClean) << result;
        for (DgcError* error : user_.errors) {
            if (error == nullptr) {
                break;
            }
            const std::string span = sentence.substr(static_cast<size_t>(error->spanStart),
                                                     static_cast<size_t>(error->spanLength));
            std::vector<std::string> corrections = error->corrections;
            const bool spelling = (error->flags & kGcSpellFinding) != 0;
            if (spelling) {
                // All the alternatives are tested, not just the first few, since a user may be
                // shown any of them.
                Gspell(user_.words[static_cast<size_t>(error->word)], &corrections, 0, user_);
            }
            for (const std::string& sjis : corrections) {
                ++proposals;
                const std::string correction = plat::Utf8FromSjis(sjis);
                const std::string shown = "\"" + span + "\" -> \"" + correction + "\" in: ";
                for (const std::string& word :
                     WordsProposed(sentence, static_cast<size_t>(error->spanStart),
                                   static_cast<size_t>(error->spanLength), correction)) {
                    EXPECT_TRUE(InDictionary(word)) << shown << sentence;
                }
                // Other rules are exempt because a right form can be far from the typed one in
                // letters, as "go" is from "went".
                if (spelling) {
                    EXPECT_LE(SlipsBetween(span, correction), MostSlipsFor(span.size()))
                        << shown << sentence;
                }
            }
        }
    }
    // Without this the test would also pass if the checker proposed nothing at all.
    EXPECT_GT(proposals, 50);
}

}  // namespace gramchkproperty

// A swap of neighbours counts as one slip, as in "teh", and so does a missing blank, as in "alot";
// "Biger" shows that a difference in case costs nothing. The long pair comes to 5 by dropping p,
// y, s and m and changing e to i between "photo" and "graphy".
TEST(GramchkSlips, CountsTheSlipsOfTheKeysBetweenTwoWords) {
    const struct {
        const char* typed;
        const char* proposed;
        size_t slips;
    } kCases[] = {
        {"teh", "the", 1},
        {"recieve", "receive", 1},
        {"alot", "a lot", 1},
        {"definately", "definitely", 1},
        {"Biger", "bigger", 1},
        {"settings", "settings", 0},
        {"photoplethysmography", "photolithography", 5},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SlipsBetween(c.typed, c.proposed), c.slips) << c.typed;
    }
}
