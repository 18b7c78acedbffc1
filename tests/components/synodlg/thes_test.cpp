// Words of like meaning on the dictionary the build stages, and the
// thesaurus's answers through a recording chooser.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/synodlg/thes.h"
#include "components/synodlg/thesSynonyms.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// Compares whole strings byte for byte, so "Big" does not match "big", and Japanese words must be
// passed through Sjis() to match.
bool Has(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST(ThesSynonyms, GoesThroughTheOtherLanguageAndBack) {
    gloss::CglossDictionary dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.Load(CmtBridgeGlossEngine::IndexPath(TOLVANE_STAGE_DIR), &error))
        << error;
    // The spaces and the capital are deliberate: the lookup must still find "large", and must
    // still leave out "big" as the word asked for.
    const auto english = ThesSynonyms(dictionary, " Big ", 30);
    EXPECT_TRUE(Has(english, "large")) << english.size();
    EXPECT_FALSE(Has(english, "big"));
    EXPECT_LE(english.size(), 30u);
    const auto japanese = ThesSynonyms(dictionary, Sjis("大きい"), 30);
    EXPECT_FALSE(japanese.empty());
    EXPECT_FALSE(Has(japanese, Sjis("大きい")));
    for (const auto& words : {english, japanese}) {
        std::vector<std::string> sorted = words;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy puts equal words side by side, so one pass over neighbours finds a repeat
        // anywhere in the list.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each once";
    }
    // Exactly two, not at most two: this needs a staged dictionary with at least two words for
    // "big".
    EXPECT_EQ(ThesSynonyms(dictionary, "big", 2).size(), 2u);
    EXPECT_TRUE(ThesSynonyms(dictionary, "  ", 30).empty());
    EXPECT_TRUE(ThesSynonyms(dictionary, "qzxqzxq", 30).empty());
}

// Stands in for the dialog. The recorded values stay until the next Choose call, so after a
// createSynoDlg that never reaches the chooser they still describe the earlier one.
class ScriptedChooser : public CthesChooser {
  public:
    std::optional<std::string> Choose(const void*, const std::string& word,
                                      const std::vector<std::string>& candidates) override {
        asked = word;
        offered = candidates.size();
        return answer;
    }
    std::string asked;
    size_t offered = 0;
    std::optional<std::string> answer;
};

TEST(Thes, AnswersWhatTheUserChose) {
    ScriptedChooser chooser;
    Cthes thes;
    // Holds only while no chooser is set, so a test that leaves one registered would break it.
    EXPECT_EQ(thes.createSynoDlg(nullptr, TOLVANE_STAGE_DIR, "big"), -1);  // no dialog yet
    SetThesChooser(&chooser);
    chooser.answer = "large";
    EXPECT_EQ(thes.createSynoDlg(nullptr, TOLVANE_STAGE_DIR, "big"), 1);
    EXPECT_EQ(thes.GetWord(), "large");
    EXPECT_EQ(chooser.asked, "big");
    EXPECT_GT(chooser.offered, 0u);
    chooser.answer = std::nullopt;
    EXPECT_EQ(thes.createSynoDlg(nullptr, TOLVANE_STAGE_DIR, "big"), 0);
    // The "large" of the call before must not survive a cancelled choice.
    EXPECT_EQ(thes.GetWord(), "");
    chooser.answer = "";
    EXPECT_EQ(thes.createSynoDlg(nullptr, TOLVANE_STAGE_DIR, "big"), 0);
    EXPECT_EQ(thes.createSynoDlg(nullptr, "/nonexistent/", "big"), -1);

    // An inflected word the dictionary does not hold is offered its base
    // form's words, and the dialog still shows the word it replaces.
    EXPECT_EQ(thes.createSynoDlg(nullptr, TOLVANE_STAGE_DIR, Sjis("良かっ")), 0);
    // The earlier calls for "big" left a count above zero, so 0 shows the chooser was asked with
    // an empty list.
    EXPECT_EQ(chooser.offered, 0u);
    // The scripted answer is still empty, so the result is 0 with or without candidates; only the
    // count tells the two calls apart.
    EXPECT_EQ(thes.createSynoDlg(nullptr, TOLVANE_STAGE_DIR, Sjis("良かっ"), Sjis("良い")), 0);
    EXPECT_GT(chooser.offered, 0u);
    EXPECT_EQ(chooser.asked, Sjis("良かっ"));
    // The chooser is a local registered by address, so it is unregistered before it goes out of
    // scope.
    SetThesChooser(nullptr);
}

}  // namespace
