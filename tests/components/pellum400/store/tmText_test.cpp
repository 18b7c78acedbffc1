#include "components/pellum400/store/tmText.h"

#include <gtest/gtest.h>

#include "components/pellum400/store/tmSimilarity.h"

namespace pellum {
namespace {

std::vector<std::string> Texts(const std::vector<TmToken>& tokens) {
    std::vector<std::string> out;
    for (const TmToken& token : tokens) {
        out.push_back(token.text + (token.indexed ? "" : "/mark"));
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

TEST(TmText, TokensAreWordsIdeographsAndMarks) {
    std::vector<TmToken> tokens = TmTokenize("Open the FILE, 翻訳メモ。x2");
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"open", "the", "file", ",/mark", "翻", "訳",
                                                       "メ", "モ", "。/mark", "x2"}));
    // Byte ranges point into the original text.
    EXPECT_EQ(tokens[2].begin, 9u);
    EXPECT_EQ(tokens[2].end, 13u);
    EXPECT_EQ(TmIndexText(tokens), "open the file 翻 訳 メ モ x2");
}

TEST(TmSimilarity, ScoresAndDifferingTokens) {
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
    };
    for (const Case& c : cases) {
        std::vector<TmToken> query = TmTokenize(c.query);
        std::vector<TmToken> candidate = TmTokenize(c.candidate);
        std::vector<bool> differs;
        EXPECT_EQ(TmSimilarity(query, candidate), c.score) << c.query << " / " << c.candidate;
        EXPECT_EQ(TmSimilarity(query, candidate, &differs), c.score);
        EXPECT_EQ(differs, c.differs) << c.query << " / " << c.candidate;
    }
}

}  // namespace
}  // namespace pellum
