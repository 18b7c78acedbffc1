// The equivalents pane's terminology and look-up rows: hits paired with
// their dictionary texts in order (a damaged text leaves its row empty, never
// shifts the others), and look-ups on the dictionary the build stages.
#include "client/app/rendPaneRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

using plat::Sjis;

EG_EQUIV_DIC_T Hit(const char* id, std::int16_t start, std::int16_t length) {
    EG_EQUIV_DIC_T hit;
    hit.dictId[0] = id[0];
    hit.dictId[1] = id[1];
    hit.equiv.count = 1;
    hit.equiv.range[0][0] = start;
    hit.equiv.range[0][1] = length;
    return hit;
}

TEST(RendTermRows, PairEachHitWithItsTextInOrder) {
    CmtBridgeParam guess;
    guess.SetEquivArray({Hit("01", 0, 6), Hit("02", 7, 4), Hit("01", 12, 3)});
    const std::string texts = "engine\t" + Sjis("名詞") + "\t" + Sjis("エンジン") +
                              std::string(1, '\0') + "damaged text" + std::string(1, '\0') +
                              "run\t" + Sjis("動詞") + "\t" + Sjis("実行") + std::string(1, '\0');
    guess.SetDictionaryText(texts);
    const std::vector<DrendTermRow> rows = RendTermRows(guess);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].word, "engine");
    EXPECT_EQ(rows[0].pos, Sjis("名詞"));
    EXPECT_EQ(rows[0].term, Sjis("エンジン"));
    EXPECT_EQ(rows[0].dictId, "01");
    EXPECT_EQ(rows[0].place.range[0][1], 6);
    EXPECT_TRUE(rows[1].word.empty() && rows[1].term.empty()) << "a damaged text stays empty";
    EXPECT_EQ(rows[1].place.range[0][0], 7);
    EXPECT_EQ(rows[2].term, Sjis("実行")) << "the rows after it keep their own texts";

    CmtBridgeParam missing;
    missing.SetEquivArray({Hit("01", 0, 1)});
    ASSERT_EQ(RendTermRows(missing).size(), 1u);
    EXPECT_TRUE(RendTermRows(missing)[0].term.empty());
}

TEST(RendLookUpWord, GivesTheOtherLanguagesEquivalentsEachOnce) {
    gloss::CglossDictionary dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.Load(CmtBridgeGlossEngine::IndexPath(TOLVANE_STAGE_DIR), &error))
        << error;
    auto japanese = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            return plat::IsSjisLeadByte(static_cast<unsigned char>(c));
        });
    };
    const std::vector<DrendLookupRow> english = RendLookUpWord(dictionary, 0, " To Translate ", 20);
    ASSERT_FALSE(english.empty());
    EXPECT_LE(english.size(), 20u);
    for (const DrendLookupRow& row : english) {
        EXPECT_TRUE(japanese(row.equivalent)) << row.equivalent;
    }
    EXPECT_TRUE(std::any_of(english.begin(), english.end(),
                            [](const DrendLookupRow& row) { return !row.pos.empty(); }));
    const std::vector<DrendLookupRow> back = RendLookUpWord(dictionary, 1, Sjis("翻訳"), 20);
    EXPECT_TRUE(std::any_of(back.begin(), back.end(), [](const DrendLookupRow& row) {
        return row.equivalent.find("translation") != std::string::npos;
    }));
    for (const auto& rows : {english, back}) {
        for (size_t i = 0; i < rows.size(); ++i) {
            for (size_t k = i + 1; k < rows.size(); ++k) {
                EXPECT_NE(rows[i].equivalent, rows[k].equivalent) << "each once";
            }
        }
    }
    EXPECT_EQ(RendLookUpWord(dictionary, 0, "big", 2).size(), 2u);
    EXPECT_TRUE(RendLookUpWord(dictionary, 0, "   ", 20).empty());
    EXPECT_TRUE(RendLookUpWord(dictionary, 0, "qzxqzxq", 20).empty());
}

// An inflected word is looked up under its base forms too, and the title
// says which; a base form only of a verb ending does not bring nouns.
TEST(RendLookUpWord, FindsInflectedWordsUnderTheirBaseForms) {
    gloss::CglossDictionary dictionary;
    std::string error;
    ASSERT_TRUE(dictionary.Load(CmtBridgeGlossEngine::IndexPath(TOLVANE_STAGE_DIR), &error))
        << error;
    gloss::CglossMecab mecab;
    ASSERT_TRUE(mecab.Open(&error)) << error;
    struct Case {
        int direction;
        const char* word;
        const char* base;
        const char* title;
    };
    const Case cases[] = {
        {0, "Lights", "light", "Lights → light"},
        {0, "watched", "watch", "watched → watch"},
        {0, " studies ", "study", "studies → study"},
        {1, "読んだ", "読む", "読んだ → 読む"},
        {1, "美しかった", "美しい", "美しかった → 美しい"},
    };
    for (const Case& c : cases) {
        const std::vector<DrendLookupRow> rows =
            RendLookUpWord(dictionary, c.direction, Sjis(c.word), 40, &mecab);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const DrendLookupRow& row) {
            return row.headword == Sjis(c.base);
        })) << c.word;
        EXPECT_EQ(plat::Utf8FromSjis(RendLookUpTitle(c.direction, Sjis(c.word), rows)), c.title);
    }
    const std::vector<DrendLookupRow> used = RendLookUpWord(dictionary, 0, "used", 40);
    EXPECT_TRUE(std::any_of(used.begin(), used.end(),
                            [](const DrendLookupRow& row) { return row.headword == "use"; }));
    EXPECT_TRUE(std::none_of(used.begin(), used.end(),
                             [](const DrendLookupRow& row) { return row.headword == "us"; }));
    // Without MeCab a Japanese word is looked up as it stands.
    const std::vector<DrendLookUpForm> alone = RendLookUpForms(1, Sjis("読んだ"), nullptr);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].text, Sjis("読んだ"));
    EXPECT_EQ(RendLookUpTitle(0, "light", RendLookUpWord(dictionary, 0, "light", 40)), "light");
}

// A run of like characters at the caret is widened to MeCab's word there:
// okurigana alone would be looked up as another word.
TEST(RendJapaneseWordAt, GivesTheWordARunOfCharactersFallsIn) {
    gloss::CglossMecab mecab;
    std::string error;
    ASSERT_TRUE(mecab.Open(&error)) << error;
    const std::string sentence = Sjis("昨日の花は美しかった。");
    const size_t okurigana = Sjis("昨日の花は美").size();
    EXPECT_EQ(RendJapaneseWordAt(mecab, sentence, okurigana), Sjis("美しかっ"));
    EXPECT_EQ(RendJapaneseWordAt(mecab, sentence, 0), Sjis("昨日"));
    EXPECT_EQ(RendJapaneseWordAt(mecab, sentence, sentence.size()), "");
    // Blanks MeCab leaves out do not shift the words after them.
    const std::string spaced = Sjis("本を　読んだ");
    EXPECT_EQ(RendJapaneseWordAt(mecab, spaced, Sjis("本を　").size()), Sjis("読ん"));
}

// The word the thesaurus gets for the caret: where it starts, what it is
// and its base form.
TEST(RendJapaneseWordSpan, GivesTheWordItsPlaceAndBaseForm) {
    gloss::CglossMecab mecab;
    std::string error;
    ASSERT_TRUE(mecab.Open(&error)) << error;
    const std::string sentence = Sjis("良い本は良かった。");
    struct Case {
        const char* before;  // the text before the caret
        const char* word;
        const char* base;
        const char* wordStartsAfter;
    };
    const Case cases[] = {
        {"良", "良い", "良い", ""},                      // inside a two-character word
        {"良い本は良か", "良かっ", "良い", "良い本は"},  // inside an inflected word
        {"良い", "本", "本", "良い"},                    // at a boundary: the word after it
    };
    for (const Case& c : cases) {
        const std::optional<DrendJapaneseWord> word =
            RendJapaneseWordSpan(mecab, sentence, Sjis(c.before).size());
        ASSERT_TRUE(word) << c.before;
        EXPECT_EQ(word->morpheme.surface, Sjis(c.word)) << c.before;
        EXPECT_EQ(word->morpheme.base, Sjis(c.base)) << c.before;
        EXPECT_EQ(word->start, Sjis(c.wordStartsAfter).size()) << c.before;
    }
    EXPECT_FALSE(RendJapaneseWordSpan(mecab, sentence, sentence.size()));
}

}  // namespace
