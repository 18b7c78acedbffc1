// The sentence-level edit commands over a real pane: the sentence as read
// (36051), alternative interpretations (36041) against a scripted engine,
// the thesaurus (36049) on the staged dictionary, bookmarks, the focus
// given back to the view, and the hover left alone during a batch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/edit/cmdEditReadText.h"
#include "client/modules/cmd/edit/cmdEditWindowApi.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/modules/cmd/edit/cmdJapaneseWordsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinToolServices.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeParam.h"
#include "components/synodlg/thes.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"

namespace {

using plat::Sjis;

// Each memo is run through CleanReadText and compared byte for byte. A run of blanks is cut to its
// first character, so \r\n leaves \r and two tabs leave one tab. A double-byte character has to be
// taken as a pair, because its second byte can have the value of an ordinary ASCII character.
TEST(CleanReadText, DropsLeadingBlanksFoldsRunsAndKeepsDoubleBytes) {
    struct Case {
        std::string memo;
        std::string cleaned;
    };
    // The literal with \xB2 is split before b because b is a hex digit, and the compiler would
    // otherwise read it as part of the escape.
    const Case cases[] = {
        {"  \tHello   world\r\n", "Hello world\r"},
        {Sjis("　日本語  の\t\t文"), Sjis("　日本語 の\t文")},  // the ideographic space is text
        {"a\xB1\xB2"
         "b",
         "ab"},  // half-width bytes dropped
        {"\x83"
         "\x5C"
         "x",
         "\x83\x5C"
         "x"},               // trail 0x5C kept with its lead
        {"end\x83", "end"},  // a lone lead byte at the end
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CleanReadText(c.memo), c.cleaned) << c.memo;
    }
}

// Answers request 9 with the solutions given (as one text, each ended by a
// NUL, or only counted when textsWith9 is off) and request 10 with the
// solution asked for.
class SolutionEngine : public CmtBridgeBase {
  public:
    // The type is recorded before the refusal is looked at, so types also lists the requests that
    // were turned down. A refused request returns 0 and leaves -1012 for GetResultCode; an
    // accepted one returns 1 and does not touch the code, so an earlier refusal's code stays.
    int Request(int type, CmtBridgeParam* block) override {
        types.push_back(type);
        if (type == refuse) {
            code = -1012;
            return 0;
        }
        if (type == eRequestTypeTranslate) {
            source = block->GetTranslateOriginalText();
            std::string all;
            for (const std::string& s : solutions) {
                // The NUL is a real character of the string here, so the solutions one and two
                // become a text of eight characters, with a NUL after each word.
                all += s + '\0';
            }
            // A count of zero or more replaces the true number, which lets a test announce 11
            // solutions while holding only one.
            block->SetTranslateNSol(count >= 0 ? count : static_cast<int>(solutions.size()));
            block->SetTranslateBufferSize(64);
            if (textsWith9) {
                // The info is empty in this answer. A test that gives info a special value sees it
                // arrive only with request 10.
                block->SetTranslateResult(all, "", {});
            }
        } else if (type == eRequestTypeTranslateResult) {
            // Solution numbers count from zero. With an unknown number, at() throws and the test
            // fails, where plain indexing would read past the vector.
            asked.push_back(block->GetTranslateSolNo());
            const int16_t phrases[] = {0};
            block->SetTranslateResult(solutions.at(block->GetTranslateSolNo()), info, phrases);
        }
        return 1;
    }
    int GetResultCode() const override { return code; }
    int GetEngineType() const override { return 0; }

    std::vector<std::string> solutions;
    std::vector<int> types;
    std::vector<int> asked;
    std::string source;
    std::string info = "abc";
    bool textsWith9 = true;
    int count = -1;
    int refuse = 0;
    int code = 0;
};

// Takes the place of the dialogs and of the view's focus. It keeps what the command showed or
// offered and answers at once with the values the test has set.
class RecordingWindow : public CcmdEditWindowApi {
  public:
    bool ShowOriginalDialog(CquorinViewApi*, const std::string& text) override {
        shown.push_back(text);
        return accept;
    }
    // The answer is an index into the solutions offered, and -1 stands for a cancelled dialog.
    // Each call replaces the list kept from the one before.
    int ShowOtherUnderstandDialog(CquorinViewApi*,
                                  const std::vector<std::string>& solutions) override {
        offered = solutions;
        return choice;
    }
    // Only counted, so a test can tell that the focus was given back once for each command,
    // whatever the command's outcome was.
    void FocusView(CquorinViewApi*) override { ++focused; }

    std::vector<std::string> shown;
    std::vector<std::string> offered;
    bool accept = true;
    int choice = -1;
    int focused = 0;
};

// Plays the user in the thesaurus dialog. With answer left empty nothing is chosen; otherwise the
// text is handed back even when it is not among the candidates, so a test does not depend on the
// words in the dictionary.
class RecordingChooser : public CthesChooser {
  public:
    std::optional<std::string> Choose(const void*, const std::string& word,
                                      const std::vector<std::string>& candidates) override {
        asked = word;
        offered = candidates;
        return answer;
    }
    std::string asked;
    std::vector<std::string> offered;
    std::optional<std::string> answer;
};

class CmdEditSentence : public CmdTest {
  protected:
    // Every test starts with two sentences: the first carries a memo of the text as read, the
    // second a translation. The base SetUp has to come first, because the store is used straight
    // after it.
    void SetUp() override {
        CmdTest::SetUp();
        // The text and the memo differ in their blanks: two spaces in one, leading spaces and two
        // tabs in the other. A test can therefore tell which of them ended up in the sentence.
        ASSERT_EQ(store()->InsertSent(0, "read  me", "", 0, 7, nstore::ListMode::kElements,
                                      "  read\t\tme", 1, 0),
                  0);
        Add("the big dog", Sjis("大きい犬"), 0x0101);
        Show();
        frame.engine = &engine;
        app.appParam = &appParam;
        services.editWindow = &window;
        // The chooser is set through a free function and not through the services, so it would
        // outlive the fixture. TearDown takes it back before the member it points to is destroyed.
        SetThesChooser(&chooser);
    }
    void TearDown() override { SetThesChooser(nullptr); }
    // Each call makes a new command. Whatever carries over from one run to the next, such as the
    // caret, the highlight or the text, is therefore held outside the command.
    int Run(int id, DcmdEditArgs args = {}) {
        CcmdEdit command(Context());
        return command.Execute(id, args);
    }

    SolutionEngine engine;
    RecordingWindow window;
    RecordingChooser chooser;
};

// The same command runs three times: the dialog is cancelled, then the question is answered no,
// then yes. Only the last run may change the sentence.
TEST_F(CmdEditSentence, SentenceAsReadPutsTheMemoBackAfterAsking) {
    pane->SetCaretPos({.sentence = 1});
    window.accept = false;
    EXPECT_EQ(Run(kCmdEditOriginal), kCmdDone);
    // The dialog gets the cleaned memo: the two leading spaces go and the two tabs become one.
    EXPECT_EQ(window.shown, std::vector<std::string>{"read\tme"});
    EXPECT_EQ(Visible(1, 0), "read me");

    window.accept = true;
    // Blob offset 0 already counts as a stored engine result, and that is what brings up question
    // 40284 in the next two runs.
    ASSERT_EQ(store()->SetBlobOffset(1, 0, nstore::ListMode::kSentences, 0),
              0);  // an engine result would be lost
    messages.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Run(kCmdEditOriginal), kCmdDone);
    EXPECT_EQ(Ids(), std::vector<unsigned>{40284});
    EXPECT_EQ(Visible(1, 0), "read me");

    messages.ScriptAnswers({kMsgAnswerYes});
    EXPECT_EQ(Run(kCmdEditOriginal), kCmdDone);
    // The list covers this run only; a list kept since the start would show 40284 twice.
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40284, 40283}));
    // What is put back is the memo itself, with its leading spaces and both tabs, not the cleaned
    // text that the dialog showed.
    EXPECT_EQ(store()->GetText(1, nstore::Side::kSource, nstore::ListMode::kSentences),
              std::string("  read\t\tme"));
    // One for each run: the focus returns to the view after the cancelled dialog and after the
    // refused question too, not only after a change.
    EXPECT_EQ(window.focused, 3);
}

// The caret's sentence goes to the engine, the solutions are offered, and the chosen one replaces
// the translation together with its engine result.
TEST_F(CmdEditSentence, AlternativeInterpretationAppliesTheChosenSolution) {
    engine.solutions = {Sjis("大きな犬"), Sjis("大型の犬"), Sjis("でかい犬")};
    pane->SetCaretPos({.sentence = 2});
    window.choice = 1;
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdDone);
    EXPECT_EQ(engine.source, "the big dog");
    EXPECT_EQ(window.offered, engine.solutions);
    // The texts came with request 9, so request 10 is sent once only, for the solution chosen.
    EXPECT_EQ(engine.asked, std::vector<int>{1});
    EXPECT_EQ(Visible(2, 1), Sjis("大型の犬"));
    // The value is 0x0103. It includes bit 0x02, which the thesaurus test also looks for after its
    // edit.
    EXPECT_EQ(store()->GetStatus(2, nstore::ListMode::kSentences), 0x0102 | 0x01);
    // An offset of zero or more means that the sentence now has an engine result stored with it.
    EXPECT_GE(store()->GetBlobOffset(2, nstore::ListMode::kSentences), 0);
    EXPECT_EQ(pane->GetHighlightSent(), 2);

    // Cancel leaves the translation and clears the highlight.
    window.choice = -1;
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdDone);
    EXPECT_EQ(Visible(2, 1), Sjis("大型の犬"));
    EXPECT_EQ(pane->GetHighlightSent(), 0);
}

// Here request 9 gives only the number of solutions, so the command has to collect the texts
// itself before it can open the dialog.
TEST_F(CmdEditSentence, AlternativeInterpretationFetchesTextsTheEngineOnlyCounted) {
    engine.solutions = {"one", "two"};
    engine.textsWith9 = false;
    pane->SetCaretPos({.sentence = 2});
    window.choice = 0;
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdDone);
    EXPECT_EQ(window.offered, engine.solutions);
    // Solutions 0 and 1 are fetched to fill the list, then 0 once more after the choice, because
    // the result to be stored is asked for separately from the texts offered.
    EXPECT_EQ(engine.asked, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Visible(2, 1), "one");
}

// Three failures in a row on one sentence: too many solutions, a refused request, and a result too
// long to keep. The translation has to come through the last two unchanged.
TEST_F(CmdEditSentence, AlternativeInterpretationRefusals) {
    pane->SetCaretPos({.sentence = 2});
    engine.solutions = {"a"};
    engine.count = 11;  // more than the ten asked for
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdFailed);
    EXPECT_EQ(Ids(), std::vector<unsigned>{40248});
    // The count is checked before the dialog opens, so the user is never offered a list that
    // cannot be used.
    EXPECT_TRUE(window.offered.empty());

    // The count goes back to the true number, so the refusal is the only thing left that can stop
    // this run.
    engine.count = -1;
    engine.refuse = eRequestTypeTranslate;
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdFailed);
    EXPECT_EQ(Ids(), std::vector<unsigned>{40247});
    EXPECT_EQ(Visible(2, 1), Sjis("大きい犬"));

    engine.refuse = 0;
    // Request 9 succeeds here, since its answer carries no info. The overlong info comes only with
    // request 10, after the user has chosen.
    engine.info.assign(64001, 'x');  // an engine result longer than the program keeps
    // A choice is needed to get as far as request 10; with -1 the command would end as cancelled
    // and return kCmdDone.
    window.choice = 0;
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdFailed);
    EXPECT_EQ(Visible(2, 1), Sjis("大きい犬"));
}

// A source of 1025 characters brings up question 40313 before anything is sent. Answering no is a
// normal end of the command, so the result is kCmdDone, with the text whole and no request made.
TEST_F(CmdEditSentence, ALongSentenceIsSplitOnlyWhenTheUserAgrees) {
    const std::string longSource(1025, 'a');
    Add(longSource, "x");
    pane->SetCaretPos({.sentence = 3});
    messages.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Run(kCmdEditOtherUnderstand), kCmdDone);
    EXPECT_EQ(Ids(), std::vector<unsigned>{40313});
    EXPECT_EQ(Visible(3, 0), longSource);
    EXPECT_TRUE(engine.types.empty());
}

// The word is found from the caret alone, with no selection, and the replacement is left selected.
TEST_F(CmdEditSentence, ThesaurusReplacesTheWordAtTheCaret) {
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked. Left as it was, later tests would find a dictionary that they expect to be missing.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOLVANE_STAGE_DIR);  // the system folder is the current one
    pane->SetCaretPos({.sentence = 2, .offset = 5});   // inside "big"
    chooser.answer = "large";
    EXPECT_EQ(Run(kCmdEditThesaurus), kCmdDone);
    std::filesystem::current_path(before);
    EXPECT_EQ(chooser.asked, "big");
    EXPECT_FALSE(chooser.offered.empty());
    EXPECT_EQ(Visible(2, 0), "the large dog");
    EXPECT_EQ(store()->GetStatus(2, nstore::ListMode::kSentences) & 0x02, 0x02);
    const nstore::Selection selection = pane->GetSelection();
    // The new word takes the place of big at offset 4 and is two letters longer, so the selection
    // now ends at 9 instead of 7.
    EXPECT_EQ(selection.start.offset, 4);
    EXPECT_EQ(selection.end.offset, 9);
}

// MeCab's division of the sentences the thesaurus tests use, and the
// places asked about.
class ThesScriptedJapaneseWords : public CcmdJapaneseWordsApi {
  public:
    // Walks the scripted words from the start of the sentence and returns the one whose bytes hold
    // the position. In 良い本は良かった。 the word 良かっ covers bytes 8 to 13, so position 12 gives it with
    // the base 良い. Position 4, where 良い ends, gives 本, the word that begins there. A sentence that
    // departs from the script, or a position past its end, gives nothing.
    std::optional<DcmdJapaneseWord> JapaneseWordAt(std::string_view sentence, size_t at) override {
        asked.push_back(at);
        size_t start = 0;
        for (const auto& [surface, base] : words) {
            const std::string word = Sjis(surface);
            if (sentence.compare(start, word.size(), word) != 0) {
                return std::nullopt;
            }
            // The start needs no check of its own: a position before it would already have been
            // answered by an earlier word.
            if (at < start + word.size()) {
                return DcmdJapaneseWord{start, word.size(), Sjis(base)};
            }
            start += word.size();
        }
        return std::nullopt;
    }
    // Pairs of surface and base form, in the order of the sentence. Only 良かっ has a base that
    // differs from it.
    std::vector<std::pair<const char*, const char*>> words = {{"良い", "良い"}, {"本", "本"},
                                                              {"は", "は"},     {"良かっ", "良い"},
                                                              {"た", "た"},     {"。", "。"}};
    std::vector<size_t> asked;
};

// With the caret in a Japanese word the thesaurus gets MeCab's word there,
// not the run of like characters (い of 良い), and an inflected word it does
// not hold is offered its base form's words.
TEST_F(CmdEditSentence, ThesaurusTakesTheJapaneseWordAtTheCaret) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOLVANE_STAGE_DIR);  // the system folder is the current one
    ThesScriptedJapaneseWords words;
    // The words live on this test's stack while the services belong to the fixture, so the pointer
    // is cleared again before the test ends.
    services.japaneseWords = &words;
    struct Case {
        const char* before;  // the translation before the caret
        const char* asked;
        bool offered;
        const char* after;  // the translation once 善 is chosen
    };
    const Case cases[] = {
        {"良", "良い", true, "善本は良かった。"},            // inside a two-character word
        {"良い本は良か", "良かっ", true, "良い本は善た。"},  // inside an inflected word
        {"良い", "本", false, "良い善は良かった。"},         // at a word boundary
    };
    for (const Case& c : cases) {
        // The sentence is set anew for each case, because the case before has replaced a word in
        // it.
        const std::string sentence = Sjis("良い本は良かった。");
        ASSERT_EQ(store()->SetText(2, nstore::Side::kTarget, sentence.c_str(),
                                   nstore::ListMode::kSentences, 1, 0),
                  0);
        // The caret takes a character offset, while the size of the Shift-JIS prefix is in bytes:
        // 良い本は良か is 12 bytes for six characters.
        const int caret =
            store()->ByteToChar(2, nstore::Side::kTarget, static_cast<int>(Sjis(c.before).size()),
                                nstore::ListMode::kSentences);
        pane->ClearSelection(0);  // the word chosen last is selected
        pane->SetCaretPos({.sentence = 2, .offset = caret, .side = nstore::Side::kTarget});
        chooser.answer = Sjis("善");
        // Emptied so that candidates left by the case before cannot pass for this one's.
        chooser.offered.clear();
        EXPECT_EQ(Run(kCmdEditThesaurus), kCmdDone) << c.before;
        EXPECT_EQ(chooser.asked, Sjis(c.asked)) << c.before;
        // A false value only leaves the list unchecked here; it does not claim that the list is
        // empty.
        if (c.offered) {
            EXPECT_FALSE(chooser.offered.empty()) << c.before;
        }
        EXPECT_EQ(Visible(2, 1), Sjis(c.after)) << c.before;
    }
    // The English side does not ask for a Japanese word.
    words.asked.clear();
    pane->ClearSelection(0);
    pane->SetCaretPos({.sentence = 2, .offset = 5});
    chooser.answer = "large";
    EXPECT_EQ(Run(kCmdEditThesaurus), kCmdDone);
    std::filesystem::current_path(before);
    services.japaneseWords = nullptr;
    EXPECT_EQ(chooser.asked, "big");
    EXPECT_TRUE(words.asked.empty());
}

// A selected inflected word is offered its base form's words as at the
// caret, and the selection itself is replaced; a selection of more than one
// word is looked up as it is.
TEST_F(CmdEditSentence, ThesaurusOffersASelectedInflectedWordItsBaseFormsWords) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOLVANE_STAGE_DIR);  // the system folder is the current one
    ThesScriptedJapaneseWords words;
    services.japaneseWords = &words;
    struct Case {
        const char* selected;
        bool offered;
        const char* after;  // the translation once 善 is chosen
    };
    // 良かった is two words in the script, 良かっ and た, so no base form is looked for and the list stays
    // empty.
    const Case cases[] = {
        {"良かっ", true, "良い本は善た。"},
        {"良かった", false, "良い本は善。"},
    };
    for (const Case& c : cases) {
        const std::string sentence = Sjis("良い本は良かった。");
        ASSERT_EQ(store()->SetText(2, nstore::Side::kTarget, sentence.c_str(),
                                   nstore::ListMode::kSentences, 1, 0),
                  0);
        // Both ends are measured in bytes and then converted. The prefix is 8 bytes, so the
        // selection ends at byte 14 for 良かっ and at byte 16 for 良かった.
        const int from =
            store()->ByteToChar(2, nstore::Side::kTarget, static_cast<int>(Sjis("良い本は").size()),
                                nstore::ListMode::kSentences);
        const int to =
            store()->ByteToChar(2, nstore::Side::kTarget,
                                static_cast<int>(Sjis("良い本は").size() + Sjis(c.selected).size()),
                                nstore::ListMode::kSentences);
        pane->SetSelection(nstore::Position{2, from, 0, nstore::Side::kTarget},
                           nstore::Position{2, to, 0, nstore::Side::kTarget}, 2);
        chooser.answer = Sjis("善");
        chooser.offered.clear();
        EXPECT_EQ(Run(kCmdEditThesaurus), kCmdDone) << c.selected;
        EXPECT_EQ(chooser.asked, Sjis(c.selected)) << c.selected;
        // Unlike the caret test, this one checks both directions. The chooser is opened even with
        // an empty list, and its answer still replaces the selection.
        EXPECT_EQ(chooser.offered.empty(), !c.offered) << c.selected;
        EXPECT_EQ(Visible(2, 1), Sjis(c.after)) << c.selected;
    }
    std::filesystem::current_path(before);
    services.japaneseWords = nullptr;
}

// The current folder is left alone here, so the staged dictionary is not found. The chooser has an
// answer ready, and the unchanged text shows that it was not used.
TEST_F(CmdEditSentence, ThesaurusWithoutItsDictionarySaysSo) {
    pane->SetCaretPos({.sentence = 2, .offset = 5});
    chooser.answer = "large";
    EXPECT_EQ(Run(kCmdEditThesaurus), kCmdFailed);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Visible(2, 0), "the big dog");
}

// Only sentence 3 is marked. The first step reaches it, and both further steps fail without moving
// the caret.
TEST_F(CmdEditSentence, BookmarkStepsGoThroughThePane) {
    Add("three", "tres");
    ASSERT_EQ(store()->MarkRange(3, 3, 1), 0);
    pane->SetCaretPos({.sentence = 1});
    EXPECT_EQ(Run(kCmdBookmarkNext), kCmdDone);
    EXPECT_EQ(pane->GetCaretSentence(), 3);
    EXPECT_EQ(Run(kCmdBookmarkNext), kCmdFailed);
    EXPECT_EQ(Run(kCmdBookmarkPrev), kCmdFailed);  // nothing marked before
    EXPECT_EQ(pane->GetCaretSentence(), 3);
    // The two failed steps give the focus back as well.
    EXPECT_EQ(window.focused, 3);
}

// Counts how often the category editor is opened and answers with accept. The other tools do
// nothing, since no test here calls for them.
class ScriptedCategoryEditor : public CquorinToolServices {
  public:
    bool IsDefinedWordProcessing() const override { return false; }
    bool EditBookmarkCategories(CdataNBase&) override {
        ++opened;
        return accept;
    }
    void RegisterDefinedWord(std::string_view, std::string_view) override {}
    void ShowDefinedWordSetup() override {}
    void ExtractDefinedWords() override {}
    void ShowTermExtraction() override {}
    int opened = 0;
    bool accept = false;
};

// Cancelling the editor and accepting it both end in kCmdDone; only a missing editor makes the
// command fail.
TEST_F(CmdEditSentence, TheCategoryEditorRunsOnTheStore) {
    EXPECT_EQ(Run(kCmdBookmarkCategory), kCmdFailed);  // no editor registered
    ScriptedCategoryEditor editor;
    services.tools = &editor;
    EXPECT_EQ(Run(kCmdBookmarkCategory), kCmdDone);
    editor.accept = true;
    EXPECT_EQ(Run(kCmdBookmarkCategory), kCmdDone);
    services.tools = nullptr;
    // The first run had no editor to open, so two of the three runs are counted.
    EXPECT_EQ(editor.opened, 2);
}

TEST_F(CmdEditSentence, TheHoverRestsDuringABatchAndKeepsTheFocus) {
    const int16_t none[1] = {0};
    // Gives sentence 2 an engine result first, so that the hover has something to ask the engine
    // about once the batch is over.
    ASSERT_EQ(store()->StoreEngineResult(2, nstore::ListMode::kSentences, 4, "info", none, none, 1),
              0);
    frame.batch = true;
    DcmdEditArgs args;
    args.third = 2;
    args.fourth = 4;
    // During a batch the command reports that it is done without sending a request, which keeps
    // the engine free for the batch.
    EXPECT_EQ(Run(kCmdEditEquivPos, args), kCmdDone);
    EXPECT_TRUE(engine.types.empty());
    frame.batch = false;
    // The same arguments now reach the engine, so it was the batch alone that held them back. The
    // requests recorded are what counts here, and the return value is not compared.
    Run(kCmdEditEquivPos, args);
    EXPECT_FALSE(engine.types.empty());
    // The hover follows the mouse and not a command of the user's, so it must not take the focus
    // to the view, unlike the other edit commands tested above.
    EXPECT_EQ(window.focused, 0);
}

}  // namespace
