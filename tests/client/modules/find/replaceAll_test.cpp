// Replace all against a brute-force model: random sentences over a small
// alphabet, several search strings, replacements that hold the search text
// or change the length, and a caret anywhere when the replacing starts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "findFixture.h"

namespace {

// Leftmost match of any string, the later string winning a tie; the scan
// goes on after each replacement.
std::string Model(const std::string& text, const std::vector<std::string>& strings,
                  const std::string& replacement, int* count) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t best = std::string::npos;
        size_t length = 0;
        for (const std::string& s : strings) {
            const size_t at = text.find(s, i);
            if (at != std::string::npos && (best == std::string::npos || at <= best)) {
                best = at;
                length = s.size();
            }
        }
        if (best == std::string::npos) {
            break;
        }
        out += text.substr(i, best - i) + replacement;
        i = best + length;
        ++*count;
    }
    return out + text.substr(std::min(i, text.size()));
}

class ReplaceAll : public FindTest {};

TEST_F(ReplaceAll, MatchesTheModel) {
    struct Case {
        std::vector<std::string> strings;
        std::string replacement;
    };
    const std::vector<Case> cases = {
        {{"ab"}, "xaby"},                     // the replacement holds the search text
        {{"a", "ab"}, "b"},                   // ties and a shorter replacement
        {{"ba", "b"}, "abba"}, {{"aa"}, ""},  // deletion
        {{"b"}, "bb"},                        // a replacement that grows into new matches
    };
    std::mt19937 random(7);
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << "case " << k << " side " << side);
            Create(CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese);
            std::vector<std::string> texts;
            for (int s = 0; s < 30; ++s) {
                std::string text;
                const int length = 1 + static_cast<int>(random() % 12);
                for (int i = 0; i < length; ++i) {
                    text.push_back("abc"[random() % 3]);
                }
                texts.push_back(text);
                Add(side == 0 ? text : "q", side == 1 ? text : "q");
            }
            Show();
            CfindReplaceDlgCore dialog(pane.get(), nullptr, nullptr, 0);
            pane->GetFindState().strings = c.strings;
            const int startSentence = 1 + static_cast<int>(random() % 30);
            Caret(startSentence, static_cast<int>(random() % 3), side);
            int expected = 0;
            std::vector<std::string> want;
            for (const std::string& t : texts) {
                want.push_back(Model(t, c.strings, c.replacement, &expected));
            }
            EXPECT_EQ(pane->ReplaceAll(0x0F, c.replacement.c_str()), expected);
            for (int s = 1; s <= 30; ++s) {
                ASSERT_EQ(Visible(s, side), want[s - 1]) << "sentence " << s;
            }
        }
    }
}

TEST_F(ReplaceAll, RegularExpressionsAndJapanese) {
    Add("aab xab", J("東京と東京"));
    Add("b", J("京都"));
    Show();
    CfindReplaceDlgCore dialog(pane.get(), nullptr, nullptr, 0);
    pane->GetFindState().strings = {"a+b"};
    EXPECT_EQ(pane->ReplaceAll(0x1B, "X"), 2);
    EXPECT_EQ(Visible(1, 0), "X xX");
    pane->GetFindState().strings = {J("東京")};
    Caret(2, 0, 1);
    EXPECT_EQ(pane->ReplaceAll(0x0B, J("大東京").c_str()), 2);
    EXPECT_EQ(Visible(1, 1), J("大東京と大東京"));
    EXPECT_EQ(Visible(2, 1), J("京都"));
}

}  // namespace
