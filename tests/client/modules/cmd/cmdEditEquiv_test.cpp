// The equivalents commands against a recording engine: the request sequence
// with the learning dictionary switched off and on, translation-memory and
// unusable sentences, the popups with more than 19 candidates and the
// registration question, applying a candidate, unlearning, and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditTermRanges.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/seams/quorinCommandIds.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeDataDict.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/recordingEquivPane.h"

namespace {

using plat::Sjis;

// Answers the word requests about one word (index 5) whose source is the
// first three characters and whose translation is the first one; records
// every request type, the learn modes and the changes asked for.
class EquivEngine : public CmtBridgeBase {
  public:
    int Request(int type, CmtBridgeParam* block) override {
        // Recorded before the refusal is looked at, so a refused request still appears in the
        // sequence.
        types.push_back(type);
        code = 0;
        if (type == refuse) {
            // A refusal works once: the requests that follow, such as putting the dictionary lists
            // back, succeed again. A test that loops has to set it anew in each pass.
            refuse = 0;
            code = refuseCode;
            return 0;
        }
        switch (type) {
            // Ranges are a start and a length in characters. The source ranges come first and the
            // translation stands at index count: here {0, 3} for "cat" and, at index 1, {0, 1} for
            // 猫.
            case eRequestTypeGetEquiv: {
                EG_TRAN_EQUIV_T equiv;
                equiv.count = 1;
                equiv.flag = 1;
                equiv.range[0][0] = 0;
                equiv.range[0][1] = 3;
                equiv.range[1][0] = 0;
                equiv.range[1][1] = 1;
                block->SetEquiv(equiv, 5);
                break;
            }
            case eRequestTypeGetWordList:
                block->SetWordList(words, true, false);
                break;
            case eRequestTypeGetHinshiList:
                block->SetWordList(parts, true, false);
                break;
            case eRequestTypeChangeEquiv:
            case eRequestTypeChangeHinshi:
                // Notes the candidate the command chose before answering with the translation the
                // test has prepared.
                changes.push_back(block->GetEquivChangeChoice());
                block->SetTranslateResult(changed, "new!", std::vector<int16_t>{0});
                break;
            case eRequestTypeLearnWord:
                learnModes.push_back(block->GetLearnMode());
                break;
            case eRequestTypeSentenceSearch:
                // The final '\0' is appended as a char because one inside the literal would end
                // the text there.
                block->SetDictionaryText(std::string("cat\tn\t") + Sjis("猫") + '\0');
                break;
            case eRequestTypeGuessAllEquiv:
                block->SetEquivArray(termHits);
                break;
            // Requests without an answer of their own, the dictionary lists among them, are
            // recorded and succeed.
            default:
                break;
        }
        return 1;
    }
    int GetResultCode() const override { return code; }
    int GetEngineType() const override { return 0; }
    // The requests in order, with "D" for each run of dictionary lists (the
    // learning dictionary switched off or on).
    std::string Sequence() const {
        std::string out;
        bool inLists = false;
        // A run of list requests folds into one "D" however many dictionaries there are: two
        // lists, 17 and another list read "D 17 D ". Each entry ends in a space, so a search for a
        // number followed by a space cannot stop in the middle of a longer number.
        for (int t : types) {
            if (t == eRequestTypeSetDictList) {
                if (!inLists) {
                    out += "D ";
                }
                inLists = true;
            } else {
                out += std::to_string(t) + " ";
                inLists = false;
            }
        }
        return out;
    }

    // The translation a change of equivalent or part of speech gives.
    std::string changed = Sjis("犬が座った");
    CmtBridgeDataWordList words;
    CmtBridgeDataWordList parts;
    std::vector<EG_EQUIV_DIC_T> termHits;
    std::vector<int> types;
    std::vector<int> learnModes;
    std::vector<int> changes;
    int refuse = 0;
    // Unlike refuse, this stays as set until a test changes it.
    int refuseCode = -1012;
    int code = 0;
};

// Sentence 1 has an engine result, sentence 2 comes from the translation memory and sentence 3 has
// no usable result. The engine offers one part of speech and two candidates, which explains the
// counts the tests expect from the pane.
class CmdEditEquiv : public CmdTest {
  protected:
    void SetUp() override {
        CmdTest::SetUp();
        AddEngineAndMemoryRows();
        Add("no result", "x", 0x0101);
        Show();
        frame.tranKind = 0;
        frame.engine = &engine;
        UseSettings();
        services.equivPane = &equivPane;
        engine.parts.Add(CmtBridgeDataWord(Sjis("名詞"), 1, ""));
        engine.words.Add(CmtBridgeDataWord(Sjis("猫"), 1, Sjis("基本")));
        engine.words.Add(CmtBridgeDataWord("R&D", 3, Sjis("技術")));
    }
    // The command is new on each call. The word one command finds reaches the next through
    // quorinView.equiv, so a test that applies a candidate or unlearns first runs kCmdEditEquiv.
    int Run(int id, const DcmdEditArgs& args = {}) {
        CcmdEdit command(Context());
        return command.Execute(id, args);
    }

    EquivEngine engine;
    RecordingEquivPane equivPane;
};

TEST_F(CmdEditEquiv, TheWordAtTheCaretAsksTheEngineInOrder) {
    // Offset 1 lies inside "cat", the word the engine answers about.
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdEditEquiv), kCmdDone);
    // The two list requests, 17 and 15, each stand between two runs of dictionary lists, so the
    // learning dictionary is switched around each of them separately.
    EXPECT_EQ(engine.Sequence(), "12 14 D 17 D 15 D ");
    EXPECT_EQ(quorinView.equiv.wordIndex, 5);
    EXPECT_EQ(quorinView.equiv.posClass, 0);  // a noun
    EXPECT_EQ(equivPane.calls, (std::vector<std::string>{"parts 1", "words 2"}));
    EXPECT_EQ(pane->GetHighlightSent(), 1);
    int s = 0;
    NPhraseSel ranges;
    // The answer 2 counts the ranges, one in the source and one in the translation.
    EXPECT_EQ(pane->GetDisplay()->GetPhraseSelection(&s, &ranges, 0), 2);
    EXPECT_EQ(ranges.ranges[0][1], 3);
    // The engine counts characters and the display counts bytes, so its length of 1 has become 2.
    EXPECT_EQ(ranges.ranges[1][1], 2);  // one double-byte character
    EXPECT_EQ(Ids().back(), 40218u);
}

TEST_F(CmdEditEquiv, APressOnAWordTheHoverHighlightedListsItsCandidatesInThePane) {
    DcmdEditArgs hover;
    hover.third = 1;
    hover.fourth = 1;
    ASSERT_EQ(Run(kCmdEditEquivPos, hover), kCmdDone);
    ASSERT_EQ(quorinView.equiv.wordIndex, 5);
    EXPECT_TRUE(equivPane.calls.empty());  // the hover only highlights
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdEditEquivChange), kCmdDone);
    // The part-of-speech list is not refilled here, whereas kCmdEditEquiv fills it before the
    // words.
    EXPECT_EQ(equivPane.calls, (std::vector<std::string>{"words 2", "menu"}));
    // Nothing is selected: the popup and the registration question name the
    // highlighted word.
    ASSERT_FALSE(equivPane.menu.empty());
    EXPECT_EQ(equivPane.menu[0].text.substr(0, 4), "cat\t");
    engine.words.Clear();
    // A lone candidate of kind 0 stands for a word no dictionary knows, which leads to the
    // question instead of the popup.
    engine.words.Add(CmtBridgeDataWord("cat", 0, ""));
    // The question is asked inside Execute, so its answer has to be waiting beforehand.
    messages.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Run(kCmdEditEquivChange), kCmdDone);
    // rfind with position 0 can match at the very beginning only, so this tests a prefix.
    EXPECT_EQ(messages.Messages().back().text.rfind("cat " + Sjis("は辞書に"), 0), 0u);
}

TEST_F(CmdEditEquiv, SentencesWithoutAnEngineResultSelectTheWordOnly) {
    // Sentence 2 matched the translation memory, which gets a message of its own in place of
    // 40210.
    pane->SetCaretPos({.sentence = 2, .offset = 6});
    EXPECT_EQ(Run(kCmdEditEquiv), kCmdDone);
    EXPECT_EQ(messages.Messages().back().text, Sjis("翻訳メモリにマッチしました。"));
    messages.Clear();
    pane->SetCaretPos({.sentence = 3});
    EXPECT_EQ(Run(kCmdEditEquiv), kCmdDone);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40210}));
    // The list was not cleared in between, so this covers both sentences: neither sent the engine
    // a request.
    EXPECT_TRUE(engine.types.empty());
    const nstore::Selection selection = pane->GetSelection();
    EXPECT_EQ(selection.end.offset - selection.start.offset, 2);  // "no"
}

TEST_F(CmdEditEquiv, ThePopupListsAtMostNineteenCandidates) {
    engine.words.Clear();
    for (int i = 0; i < 25; ++i) {
        // The first candidate is of kind 1, the basic dictionary; the others are of kind 3 and
        // carry their dictionary's name in the menu.
        engine.words.Add(CmtBridgeDataWord("w" + std::to_string(i), i == 0 ? 1 : 3, "D"));
    }
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdEditEquivChange), kCmdDone);
    const std::vector<DcmdMenuItem>& menu = equivPane.menu;
    // Two leading items, 19 candidates, an empty item and the closing note make 23. The candidates
    // fill places 2 to 20 with ids 37000 to 37018.
    ASSERT_EQ(menu.size(), 23u);
    EXPECT_TRUE(menu[0].menuBarBreak);
    EXPECT_EQ(menu[0].text, "cat\t" + Sjis("学習 ON"));  // a writable learning dictionary
    EXPECT_EQ(menu[2].id, 37000);
    EXPECT_EQ(menu[2].text, "w0\t");  // the basic dictionary is not named
    EXPECT_EQ(menu[3].text, "w1\t" + Sjis("←【D】"));
    EXPECT_EQ(menu[20].id, 37018);
    EXPECT_EQ(menu[21].text, "");
    EXPECT_EQ(menu[22].text, Sjis("他は訳語ペインを参照"));
    // One past the last id given out: 37000 + 19.
    EXPECT_EQ(quorinView.equiv.equivRangeEnd, 37019);

    // An ampersand is doubled.
    engine.words.Clear();
    // In a Windows menu a single ampersand marks the next letter as the access key and is not
    // shown itself, so it has to be doubled for the text to read "R&D".
    engine.words.Add(CmtBridgeDataWord("R&D", 3, ""));
    engine.words.Add(CmtBridgeDataWord("x", 3, ""));
    EXPECT_EQ(Run(kCmdEditEquivChange), kCmdDone);
    EXPECT_EQ(equivPane.menu[2].text, "R&&D\t");

    // A word no dictionary knows leads to the registration question.
    engine.words.Clear();
    engine.words.Add(CmtBridgeDataWord("cat", 0, ""));
    messages.ScriptAnswers({kMsgAnswerNo});
    // Emptied so that a menu left by the previous call cannot pass for a new one.
    equivPane.menu.clear();
    EXPECT_EQ(Run(kCmdEditEquivChange), kCmdDone);
    EXPECT_TRUE(equivPane.menu.empty());
    EXPECT_EQ(messages.Messages().back().style, 0x400u);
}

TEST_F(CmdEditEquiv, ApplyingACandidateKeepsItToTheSentenceWithoutLearning) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    // Finds the word first; the selection below applies to the word index this leaves in the view.
    ASSERT_EQ(Run(kCmdEditEquiv), kCmdDone);
    engine.types.clear();
    DcmdEditArgs args;
    // The index of the candidate, counted from 0, which arrives at the engine unchanged as the
    // choice.
    args.third = 1;
    EXPECT_EQ(Run(kCmdEditEquivSelect, args), kCmdDone);
    EXPECT_EQ(engine.learnModes, (std::vector<int>{1}));
    EXPECT_EQ(engine.changes, (std::vector<int>{1}));
    // The first 16 characters hold the steps up to the request 12; what the command asks for after
    // that is left open.
    EXPECT_EQ(engine.Sequence().substr(0, 16), "D 19 16 14 D 12 ");
    EXPECT_EQ(Visible(1, 1), Sjis("犬が座った"));
    EXPECT_NE(store()->GetStatus(1, nstore::ListMode::kSentences) & 0x02, 0);
    EXPECT_EQ(Ids().back(), 42001u);
}

// A correspondence the engine cannot give is one box for the equivalents or
// their popup asked for, and a note on the status line after a double click,
// which has selected its word.
TEST_F(CmdEditEquiv, AnUnknownCorrespondenceIsOneMessage) {
    struct Case {
        int id;
        int afterDoubleClick;
        unsigned style;
    };
    // The equivalents command reports with 0x102, or with 0x100 after a double click.
    const Case cases[] = {
        {kCmdEditEquiv, 0, 0x102u},
        {kCmdEditEquiv, 1, 0x100u},
        {kCmdEditEquivChange, 0, 0x102u},
    };
    for (const Case& c : cases) {
        // Offset 12 is the end of "cat sat down".
        pane->SetCaretPos({.sentence = 1, .offset = 12});
        // Forgets the word an earlier case may have left, so each case starts without one.
        quorinView.equiv.wordIndex = -1;
        messages.Clear();
        equivPane.menu.clear();
        engine.refuse = eRequestTypeGetEquiv;
        DcmdEditArgs args;
        args.first = c.afterDoubleClick;
        EXPECT_EQ(Run(c.id, args), kCmdFailed) << c.id;
        // Exactly one message: a second report of the same refusal further up would fail here.
        ASSERT_EQ(messages.Messages().size(), 1u) << c.id << "/" << c.afterDoubleClick;
        EXPECT_EQ(messages.Messages()[0].id, 40219u);
        EXPECT_EQ(messages.Messages()[0].style, c.style) << c.id << "/" << c.afterDoubleClick;
        EXPECT_TRUE(equivPane.menu.empty());
    }
    // A sentence whose stored result is not its own (split off a translated
    // one): the note on the status line, for Ctrl+Y too.
    for (const int id : {kCmdEditEquiv, kCmdEditEquivChange}) {
        pane->SetCaretPos({.sentence = 1, .offset = 1});
        quorinView.equiv.wordIndex = -1;
        messages.Clear();
        // Sentence 1 does have a stored result, but the engine refuses to take it. With code -1030
        // this gives 40210, the message for a sentence without a result, not 40219 as above.
        engine.refuse = eRequestTypeSetEquiv;
        engine.refuseCode = -1030;
        Run(id);
        ASSERT_EQ(messages.Messages().size(), 1u) << id;
        EXPECT_EQ(messages.Messages()[0].id, 40210u) << id;
        EXPECT_EQ(messages.Messages()[0].style, 0x100u) << id;
        EXPECT_TRUE(equivPane.menu.empty());
    }
    // A sentence without an engine result, after a double click.
    pane->SetCaretPos({.sentence = 3});
    messages.Clear();
    DcmdEditArgs args;
    args.first = 1;
    // A sentence without a result counts as done although it is reported, unlike the refusals
    // above, which fail.
    EXPECT_EQ(Run(kCmdEditEquiv, args), kCmdDone);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].id, 40210u);
    EXPECT_EQ(messages.Messages()[0].style, 0x100u);
}

// A longer translation is drawn whole at once, on the rows it now needs.
TEST_F(CmdEditEquiv, ALongerEquivalentIsDrawnWhole) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    ASSERT_EQ(Run(kCmdEditEquiv), kCmdDone);
    // Thirty-one double-byte characters make 62 bytes against the 10 of the old translation,
    // enough to need more rows. The last character differs from the rest, so finding it shows that
    // the end was drawn.
    engine.changed.clear();
    for (int i = 0; i < 30; ++i) {
        engine.changed += Sjis("写");
    }
    engine.changed += Sjis("終");
    // Drops what was drawn before, so only the drawing done by the command is examined.
    host.surface.Clear();
    DcmdEditArgs args;
    args.third = 1;
    ASSERT_EQ(Run(kCmdEditEquivSelect, args), kCmdDone);
    std::string drawn;
    for (const auto& text : host.surface.texts) {
        // Keeps the pieces drawn at x 408 or further right and joins them, since a wrapped
        // translation is drawn in several parts.
        if (text.x >= 408) {
            drawn += text.bytes;
        }
    }
    EXPECT_NE(drawn.find(Sjis("終")), std::string::npos) << "the translation is drawn cut";
    // The next sentence moved down a row and is drawn there too.
    EXPECT_NE(drawn.find("tm"), std::string::npos) << "the next sentence was left where it was";
}

TEST_F(CmdEditEquiv, RefusedLearningStepsAreReportedAndStop) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    ASSERT_EQ(Run(kCmdEditEquiv), kCmdDone);
    for (int id : {kCmdEditEquivSelect, kCmdEditEquivSelect2}) {
        engine.types.clear();
        messages.Clear();
        // Set in each pass because the engine drops a refusal once it has used it.
        engine.refuse = eRequestTypeLearnWord;
        EXPECT_EQ(Run(id), kCmdFailed);
        // Learning comes before the change, so a refusal there leaves the translation alone.
        EXPECT_TRUE(engine.changes.empty());
        // The dictionary lists are sent even on the failing path; without that the learning
        // dictionary would stay switched as it was for the change.
        EXPECT_EQ(engine.types.back(), eRequestTypeSetDictList);  // learning back on
        EXPECT_EQ(Ids().back(), 40240u);
    }
    EXPECT_EQ(Visible(1, 1), Sjis("猫が座った"));
}

TEST_F(CmdEditEquiv, UnlearningNeedsTheLearningSwitch) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    ASSERT_EQ(Run(kCmdEditEquiv), kCmdDone);
    engine.types.clear();
    // With the learning setting off the command fails before it sends the engine a request.
    EXPECT_EQ(Run(kCmdEditUnlearn), kCmdFailed);
    EXPECT_TRUE(engine.types.empty());
    edit.equivPane.learning = 1;
    EXPECT_EQ(Run(kCmdEditUnlearn), kCmdDone);
    // Unlearning sends mode 2, where applying a candidate sent 1.
    EXPECT_EQ(engine.learnModes, (std::vector<int>{2}));
    EXPECT_EQ(equivPane.calls.back(), "clear");
    EXPECT_EQ(Ids().back(), 40241u);
    // The popup variant takes the same path; a refused request gives 40242 in place of 40241.
    engine.refuse = eRequestTypeLearnWord;
    EXPECT_EQ(Run(kCmdEditUnlearnPopup), kCmdFailed);
    EXPECT_EQ(Ids().back(), 40242u);
}

TEST_F(CmdEditEquiv, PartOfSpeechNamesAndWordSelection) {
    struct Case {
        int direction;
        const char* name;
        int cls;
    };
    // The two directions have separate sets of names: 固有名詞 is class 7 in direction 0 and unknown,
    // -1, in direction 1. The order matters too: 不定 follows a name of class 7, so a call that left
    // the old class standing for an unknown name would fail.
    const Case cases[] = {{0, "名詞", 0},     {0, "他動詞", 1},   {0, "副詞句", 3},
                          {0, "固有名詞", 7}, {0, "不定", -1},    {0, "xyz", -1},
                          {1, "形容動詞", 3}, {1, "連体助詞", 6}, {1, "固有名詞", -1}};
    CcmdEdit command(Context());
    for (const Case& c : cases) {
        command.ClassifyPosName(c.direction, Sjis(c.name));
        EXPECT_EQ(quorinView.equiv.posClass, c.cls) << c.name;
    }
    // Offset 5 is the "a" of "sat" in "cat sat down"; the selection grows to the whole word, from
    // 4 up to but not including 7.
    command.SelectWordAt(1, 5, nstore::Side::kSource);
    const nstore::Selection selection = pane->GetSelection();
    EXPECT_EQ(std::to_string(selection.start.offset) + "-" + std::to_string(selection.end.offset),
              "4-7");  // "sat"
}

}  // namespace

namespace {

// A place of a term: source ranges, then one translation range.
EG_TRAN_EQUIV_T Place(std::initializer_list<std::array<int16_t, 2>> source,
                      std::array<int16_t, 2> translation) {
    EG_TRAN_EQUIV_T place;
    int k = 0;
    for (const auto& r : source) {
        place.range[k][0] = r[0];
        place.range[k++][1] = r[1];
    }
    // k now equals the number of source ranges, which is also the index of the translation range.
    // Place({{4, 3}}, {2, 3}) gives a count of 1, {4, 3} at index 0 and {2, 3} at index 1.
    place.count = static_cast<int16_t>(k);
    place.flag = 1;
    place.range[k][0] = translation[0];
    place.range[k][1] = translation[1];
    return place;
}

// Pieces are pairs of start and length. The result runs from the last place to the first, so that
// replacing text at one place does not shift the places still to come.
TEST(MergeTermRanges, MergesClipsSkipsAndGoesFromTheEnd) {
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case {
        Ranges pieces;
        int length;
        Ranges merged;
    };
    // {2, 4} and {3, 5} cover 2 to 6 and 3 to 8, which together give {2, 6}. A piece that runs
    // over the end is cut, {8, 5} to {8, 2} in a text of 10, but one with a negative start is
    // dropped whole.
    const Case cases[] = {
        {{{0, 2}, {6, 2}}, 10, {{6, 2}, {0, 2}}},  // later first
        {{{2, 2}, {4, 3}}, 10, {{2, 5}}},          // contiguous
        {{{2, 4}, {3, 5}}, 10, {{2, 6}}},          // overlapping
        {{{3, 2}, {3, 2}}, 10, {{3, 2}}},          // the same range once
        {{{-1, 3}, {4, 0}, {12, 2}}, 10, {}},      // invalid or past the text
        {{{8, 5}}, 10, {{8, 2}}},                  // clipped to the text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MergeTermRanges(c.pieces, c.length), c.merged);
    }
}

class CmdEditTerms : public CmdEditEquiv {
  protected:
    void SetUp() override {
        // Comes first because it sets up the document parameters and the engine used below.
        CmdEditEquiv::SetUp();
        CmtBridgeDataDict terms;
        terms.SetID(12);
        terms.SetKind(3);
        terms.SetUsed(true);
        terms.SetYougo(true);
        docParam->DictInfo().m_dictList.Add(terms);
        EG_EQUIV_DIC_T hit;
        // The hit names its dictionary by the two-character form of the id, so it has to be made
        // from the same 12 as the dictionary added above.
        const std::string id = CmtBridgeDataDict::GetDictIDText(12);
        hit.dictId[0] = id[0];
        hit.dictId[1] = id[1];
        hit.equiv = Place({{0, 3}}, {0, 1});  // "cat" and 猫
        engine.termHits = {hit};
    }
};

TEST_F(CmdEditTerms, DisplayAsksTheDictionariesAndMarksTheTerms) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    DcmdEditArgs args;
    args.first = 1;
    EXPECT_EQ(Run(kCmdEditTermDisplay, args), kCmdDone);
    EXPECT_NE(engine.Sequence().find("34 33 "), std::string::npos) << engine.Sequence();
    // Stops the test here if the list is empty, as the next line takes its first entry.
    ASSERT_EQ(pane->GetDisplay()->GetTermList().size(), 1u);
    const NTermEntry& term = pane->GetDisplay()->GetTermList()[0];
    EXPECT_EQ(term.kind, 1);
    EXPECT_EQ(term.srcCount, 1);
    EXPECT_EQ(term.ranges[1][1], 2);  // one double-byte character
    // The pane's old terms are cleared before the new ones are listed.
    EXPECT_EQ(equivPane.calls.front(), "clear terms");
    EXPECT_EQ(equivPane.calls.back(), "terms 1");

    engine.refuse = eRequestTypeSentenceSearch;
    EXPECT_EQ(Run(kCmdEditTermDisplay, args), kCmdFailed);
    EXPECT_EQ(Ids().back(), 41201u);
    // The first run left one term, so an empty list shows that a failed request does not leave old
    // marks behind.
    EXPECT_TRUE(pane->GetDisplay()->GetTermList().empty());
}

TEST_F(CmdEditTerms, ReplaceWritesEveryPlaceFromTheEnd) {
    // 猫が座った: the term stands at 猫 and at 座った.
    DcmdTermHit hit;
    // Character ranges of the translation: {0, 1} is 猫 and {2, 3} is 座った. Working from the end,
    // 猫が座った becomes 猫が犬 and then 犬が犬.
    hit.places = {Place({{0, 3}}, {0, 1}), Place({{4, 3}}, {2, 3})};
    hit.replacement = Sjis("犬");
    equivPane.chosen = hit;
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdEditTermReplace), kCmdDone);
    EXPECT_EQ(Visible(1, 1), Sjis("犬が犬"));
    // The replacement writes to the translation; the source stays as it was.
    EXPECT_EQ(Visible(1, 0), "cat sat down");
}

TEST_F(CmdEditTerms, HighlightShowsATermAtTheStartToo) {
    DcmdTermHit hit;
    // The source range starts at 0, a valid start that must not be taken for a missing range.
    hit.places = {Place({{0, 3}}, {0, 1})};
    equivPane.chosen = hit;
    pane->SetCaretPos(
        {.sentence = 1, .offset = 2, .side = nstore::Side::kTarget});  // on the translation
    EXPECT_EQ(Run(kCmdEditTermHighlight), kCmdDone);
    int s = 0;
    NPhraseSel ranges;
    EXPECT_EQ(pane->GetDisplay()->GetPhraseSelection(&s, &ranges, 0), 2);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(ranges.ranges[0][0], 0);
    EXPECT_EQ(ranges.ranges[0][1], 3);
    // The caret has moved from the translation to the start of the term in the source.
    EXPECT_EQ(pane->Caret().side, nstore::Side::kSource);
    EXPECT_EQ(pane->Caret().offset, 0);
}

}  // namespace
