#include "components/pellum400/store/tmText.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <string>

#include "components/pellum400/store/tmSimilarity.h"

namespace pellum {
namespace {

std::vector<std::string> Texts(const std::vector<TmToken>& tokens) {
    std::vector<std::string> out;
    for (const TmToken& token : tokens) {
        out.push_back(token.text);
    }
    return out;
}

TEST(TmText, NormalisedFormFoldsWidthCaseAndSpace) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"  The  Cat\tsat. ", "the cat sat."},
        {"ＡＢＣ　１２３", "abc 123"},  // full-width letters, digits and space
        {"ｶﾀｶﾅ", "カタカナ"},           // half-width katakana
        {"Straße", "strasse"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TmNormalize(c.in), c.out) << c.in;
    }
    EXPECT_EQ(TmHash(TmNormalize("Hello  World")), TmHash(TmNormalize("hello world")));
    EXPECT_NE(TmHash("hello world"), TmHash("hello worle"));
}

// The fold of text in UTF-8 agrees with ICU's fold of the same text in
// UTF-16 for compositions, compatibility forms and case, and ill-formed
// bytes still become U+FFFD.
TEST(TmText, FoldAgreesWithTheUtf16Fold) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folder = icu::Normalizer2::getNFKCCasefoldInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    for (const char* in : {"ｶﾞｲﾄﾞ", "ﬁle Ⅻ ㍻ ㌔", "e\xCC\x81 Å ΣΑΣ", "한글 가", "翻訳メモリ。",
                           "ＡＢＣ\xE3\x80\x80ｘ",
                           "a\xFF\xFE"
                           "b 翻",
                           "\xE3\x81"}) {
        icu::UnicodeString folded = folder->normalize(icu::UnicodeString::fromUTF8(in), status);
        std::string expected;
        folded.toUTF8String(expected);
        // TmNormalize also trims and joins blanks: the texts are compared
        // without them.
        std::erase(expected, ' ');
        std::string got = TmNormalize(in);
        std::erase(got, ' ');
        EXPECT_EQ(got, expected) << in;
    }
    EXPECT_EQ(TmNormalize("ｶﾞｲﾄﾞ ﬁle"), "ガイド file");
}

TEST(TmText, TokensAreWordsIdeographsAndMarks) {
    std::vector<TmToken> tokens = TmTokenize("Open the FILE, 翻訳メモ。x2");
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"open", "the", "file", ",", "翻", "訳", "メ",
                                                       "モ", "。", "x2"}));
    // Byte ranges point into the original text.
    EXPECT_EQ(tokens[2].begin, 9u);
    EXPECT_EQ(tokens[2].end, 13u);
}

TEST(TmText, OccurrenceTermsNumberRepeatedTexts) {
    EXPECT_EQ(TmOccurrenceTerms(TmTokenize("The cat, the CAT and the dog.")),
              (std::vector<std::string>{"the", "cat", ",",
                                        "the\x02"
                                        "2",
                                        "cat\x02"
                                        "2",
                                        "and",
                                        "the\x02"
                                        "3",
                                        "dog", "."}));
}

std::vector<std::string> GramTerms(std::string_view text, std::string_view more = {}) {
    std::vector<std::string> terms;
    for (uint64_t gram : TmShortGrams(text, more)) {
        terms.push_back(TmGramTerm(gram));
    }
    std::sort(terms.begin(), terms.end());
    return terms;
}

// Pieces of case-folded characters (of three where all are ASCII), each
// once (sorted here by their terms' bytes).
TEST(TmText, ShortGramsArePiecesOfFoldedCharacters) {
    EXPECT_EQ(GramTerms("AbA"), (std::vector<std::string>{"a", "ab", "aba", "b", "ba"}));
    EXPECT_EQ(GramTerms("翻訳X"), (std::vector<std::string>{"x", "翻", "翻訳", "訳", "訳x"}));
    EXPECT_EQ(GramTerms("x翻ab"),
              (std::vector<std::string>{"a", "ab", "b", "x", "x翻", "翻", "翻a"}));
    EXPECT_EQ(GramTerms("ＡÉΣ"), (std::vector<std::string>{"é", "éσ", "σ", "ａ", "ａé"}));
    EXPECT_TRUE(GramTerms("").empty());
    // Two texts: each piece once, none across them.
    EXPECT_EQ(GramTerms("abc", "D"),
              (std::vector<std::string>{"a", "ab", "abc", "b", "bc", "c", "d"}));
    // NUL is left out; a broken byte is a replacement character.
    using namespace std::string_literals;
    EXPECT_EQ(GramTerms("a\0b\xff"s),
              (std::vector<std::string>{"a", "ab", "b", "b\uFFFD", "\uFFFD"}));
}

TEST(TmSimilarity, ScoresAndDifferingTokensByAlignment) {
    struct Case {
        const char* query;
        const char* candidate;
        int score;
        std::vector<bool> differs;
    } cases[] = {
        {"the cat sat", "The cat sat", 100, {false, false, false}},
        {"the cat sat", "the dog sat", 66, {false, true, false}},
        {"the cat sat", "the cat sat down", 75, {false, false, false, true}},
        {"the cat sat down", "the cat sat", 75, {false, false, false}},
        {"a b c d", "x y", 0, {true, true}},
        {"", "", 100, {}},
        {"翻訳メモリ", "翻訳メモ", 80, {false, false, false, false}},
        // A word dropped or added early marks only that word, not the rest.
        {"save the file to the disk",
         "save the document to the disk",
         83,
         {false, false, true, false, false, false}},
        {"open the file", "now open the file", 75, {true, false, false, false}},
        {"copy all the files now", "copy the files now", 80, {false, false, false, false}},
        {"the file the", "the the file", 33, {false, false, true}},
    };
    for (const Case& c : cases) {
        std::vector<TmToken> query = TmTokenize(c.query);
        std::vector<TmToken> candidate = TmTokenize(c.candidate);
        EXPECT_EQ(TmSimilarity(query, candidate), c.score) << c.query << " / " << c.candidate;
        EXPECT_EQ(TmDiffering(query, candidate), c.differs) << c.query << " / " << c.candidate;
    }
}

}  // namespace
}  // namespace pellum
