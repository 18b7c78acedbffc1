/*
 * Runs the grammar check over a string held in memory and compares what the check did with what
 * the test scripted. DuckInitGc starts the check, DuckCheckGc walks the sentences and DuckTermGc
 * ends it, so each successful start is paired with an end. During a run Side plays the document:
 * it receives command ids and reads the span and the replacement from GcCheckValues(). Windows
 * plays the user and answers each dialog with the next scripted press. The tests then look at
 * three records: the text, the selections and the flagged words shown. The last tests start the
 * check from folders with absent or broken files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "client/modules/gramcheck/gcBinding.h"
#include "client/modules/gramcheck/gcReview.h"
#include "client/modules/gramcheck/gcRuleStatus.h"
#include "client/modules/gramcheck/gcState.h"
#include "client/modules/gramcheck/gcWindows.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"

namespace gcrun {

// Run() hands both ids to DuckCheckGc, and they come back through OnCheckCommand, which tells a
// selection from a replacement by comparing with kSelect.
constexpr int kSelect = 36102;
constexpr int kReplace = 36103;

// The document side that follows the check: one string, the selections it
// was asked for, and replacements it may refuse.
class Side : public IgcCheckTarget {
  public:
    explicit Side(std::string text) : text(std::move(text)) {}
    bool OnCheckCommand(int id) override {
        // The offsets count bytes in the text as it is now, not as it was when the run began.
        // After "Read the the manual." (20 bytes) becomes "Read the manual." (16 bytes), the next
        // sentence must be asked for at 16.
        const DgcCheckValues& v = GcCheckValues();
        if (id == kSelect) {
            // An empty span is recorded as an empty string, which is how a cleared selection shows
            // up in the tests. A start beyond the end of the text makes substr throw, so a badly
            // shifted offset does not pass unnoticed.
            selections.push_back(text.substr(v.spanStart, v.spanEnd - v.spanStart));
            return true;
        }
        // The refusal comes before the edit, so the text keeps its old bytes and the check learns
        // of it from the false result. Selections are still recorded while refuse is set.
        if (refuse) {
            return false;
        }
        text.replace(v.spanStart, v.spanEnd - v.spanStart, v.replacement);
        return true;
    }
    std::string text;
    std::vector<std::string> selections;
    bool refuse = false;
};

// The review dialog's user: one scripted button per dialog shown.
using Press = std::function<int(CgcReview&)>;
// Each dialog uses up one press from the front of the queue, and the flagged text is recorded
// before the press is looked up, so a finding that no press was written for is still seen in
// shown.
class Windows : public IgcWindows {
  public:
    void PumpOne() override {}
    int RunReview(CgcReview& review, MsgOwnerWindow) override {
        // Start() has to run before the sentence and span are read. When it returns false there is
        // nothing to show, so no text is recorded and no press is used up.
        if (!review.Start()) {
            return kGcReviewNext;
        }
        shown.push_back(review.Sentence().substr(review.SpanStart(), review.SpanLength()));
        // With the script used up, further findings are skipped. A test that only wants to see the
        // findings can therefore leave presses empty, and its text stays unchanged.
        if (presses.empty()) {
            return review.Skip();
        }
        Press press = presses.front();
        presses.pop_front();
        return press(review);
    }
    std::deque<Press> presses;
    std::vector<std::string> shown;
};

// Takes the suggestion at index 0 and passes the sentence back as it stands, which means the user
// typed nothing.
Press ReplaceFirst() {
    return [](CgcReview& r) { return r.Replace(0, r.Sentence()); };
}

// The closing slash is needed because file names are appended by plain concatenation, as in
// kCommon + "sys/gen3mjpa.dat".
const std::string kCommon = std::string(TOLVANE_TEST_DATA) + "/../../install/common/";

class CheckRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder. The
        // folder is removed but not created here, so the personal dictionary has to be written
        // without relying on the fixture for it.
        folder_ = std::filesystem::temp_directory_path() / ("gcrun-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        ASSERT_EQ(DuckInitGc(messages_, windows_, nullptr, kCommon,
                             (folder_ / "personal.dic").string(), 1),
                  0);
    }
    void TearDown() override {
        // The check was started with messages_ and windows_, so it is ended while both still exist
        // and before its dictionary folder goes.
        DuckTermGc();
        std::filesystem::remove_all(folder_);
    }
    // Checks the whole string, from offset 0 to its size in bytes. Findings are answered from
    // windows_.presses, so these must be set before the call.
    int Run(Side& side, int spellCheck = 1) {
        return DuckCheckGc(side, &side, kSelect, kReplace, side.text.c_str(),
                           static_cast<int>(side.text.size()), 0,
                           static_cast<int>(side.text.size()), spellCheck);
    }

    // messages_ is built on display_, so display_ has to be declared first. Members are destroyed
    // in reverse order, which keeps the display alive as long as its user.
    CmsgRecordingDisplay display_;
    CmsgApi messages_{display_};
    Windows windows_;
    std::filesystem::path folder_;
};

// The first edit removes 4 bytes and the second adds 1. The second sentence therefore starts at 16
// instead of 20, and the third at 35 instead of 38. A wrong shift would cut the selections listed
// below at the wrong places.
TEST_F(CheckRun, ReplacingCorrectsTheDocumentAndLaterSentencesFollowTheShift) {
    Side side("Read the the manual. Open a error log. Press  the key.");
    windows_.presses = {ReplaceFirst(), ReplaceFirst(), ReplaceFirst()};
    EXPECT_EQ(Run(side), 0);
    EXPECT_EQ(side.text, "Read the manual. Open an error log. Press the key.");
    // The span of a doubled word takes in the blank before it, so removing " the" leaves one blank
    // between the words.
    EXPECT_EQ(windows_.shown, (std::vector<std::string>{" the", "a error", "  "}));
    // Each sentence is selected as the check reaches it, then after its edit.
    EXPECT_EQ(side.selections, (std::vector<std::string>{
                                   "Read the the manual.", "Read the manual.", " Open a error log.",
                                   " Open an error log.", " Press  the key.", " Press the key."}));
    EXPECT_TRUE(display_.Messages().empty());
}

// Correcting "manaul" changes a sentence that still holds the skipped " the". Just two dialogs may
// appear, so the skip has to outlast the edit of its sentence.
TEST_F(CheckRun, ASkippedFindingIsNotShownAgainAfterAnotherIsCorrected) {
    Side side("Read the the manaul.");
    windows_.presses = {[](CgcReview& r) { return r.Skip(); }, ReplaceFirst()};
    EXPECT_EQ(Run(side), 0);
    ASSERT_EQ(windows_.shown.size(), 2u) << ::testing::PrintToString(windows_.shown);
    EXPECT_EQ(windows_.shown[0], " the");
    EXPECT_EQ(windows_.shown[1], "manaul");
    // The exact correction depends on the first spelling suggestion, so the test only asks that
    // the text changed and that the skipped words before it did not.
    EXPECT_NE(side.text, "Read the the manaul.");
    EXPECT_EQ(side.text.rfind("Read the the ", 0), 0u);
}

// "Open a error log." is 17 bytes long. Had the refused edit still counted as one byte of growth,
// the second sentence would be selected from 18 and lose its leading blank.
TEST_F(CheckRun, ARefusedReplacementLeavesTheDocumentAndTheOffsets) {
    Side side("Open a error log. Read the the manual.");
    side.refuse = true;
    windows_.presses = {ReplaceFirst(), ReplaceFirst()};
    EXPECT_EQ(Run(side), 0);
    EXPECT_EQ(side.text, "Open a error log. Read the the manual.");
    EXPECT_EQ(side.selections.back(), " Read the the manual.");
}

TEST_F(CheckRun, IgnoreAddsTheWordToThePersonalDictionary) {
    // In small letters: a capitalised word that starts a sentence before a
    // verb is taken for a name.
    Side side("Start tolvane now. Then tolvane runs fast.");
    windows_.presses = {[](CgcReview& r) { return r.Ignore(); }};
    // The word stands in both sentences but may be shown once only: after Ignore the second
    // occurrence has to pass. With no press left, a second dialog would still be recorded in
    // shown.
    EXPECT_EQ(Run(side), 0);
    EXPECT_EQ(windows_.shown, (std::vector<std::string>{"tolvane"}));
    std::ifstream in(folder_ / "personal.dic");
    std::string word;
    std::getline(in, word);
    EXPECT_EQ(word, "tolvane");
    EXPECT_EQ(side.text, "Start tolvane now. Then tolvane runs fast.");
}

// The second sentence has a finding of its own, so a single entry in shown proves that the run
// ended at the first. The last selection is an empty span.
TEST_F(CheckRun, StopEndsTheRunAndClearsTheSelection) {
    Side side("Open a error log. Read the the manual.");
    windows_.presses = {[](CgcReview& r) { return r.Stop(); }};
    EXPECT_EQ(Run(side), kGcRunStopped);
    EXPECT_EQ(windows_.shown.size(), 1u);
    EXPECT_EQ(side.selections.back(), "");
}

TEST_F(CheckRun, TypingTurnsReplaceIntoEditAndSkipShowsTheFindingAgain) {
    Side side("Open a error log.");
    windows_.presses = {[](CgcReview& r) {
                            // Typing changes what the buttons do: the replace button gets its edit
                            // label and Ignore is no longer offered. Skip then drops the typed
                            // text and brings the same finding up again instead of moving on.
                            r.OnEdited("Open a log.", true);
                            EXPECT_EQ(r.ReplaceLabel(), plat::Sjis("編集(&A)"));
                            EXPECT_FALSE(r.CanIgnore());
                            return r.Skip();
                        },
                        [](CgcReview& r) {
                            // The label is back to replacing because the second dialog starts
                            // afresh, without the text typed in the first.
                            EXPECT_EQ(r.ReplaceLabel(), plat::Sjis("置換(&A)"));
                            r.OnEdited("Open the log.", true);
                            // Once the sentence was typed in, the typed text goes into the
                            // document although index 0 names a suggestion.
                            return r.Replace(0, "Open the log.");
                        }};
    EXPECT_EQ(Run(side), 0);
    EXPECT_EQ(side.text, "Open the log.");
    EXPECT_EQ(windows_.shown.size(), 2u);
}

// Blanks and a line break after a full stop are counted to the start of the next sentence, hence
// the second selection of "  \\r\\nIt slept.".
TEST_F(CheckRun, SentenceEndsWithoutItsBlanksAndLineBreaks) {
    Side side("The cat sat.  \r\nIt slept.\n");
    EXPECT_EQ(Run(side), 0);
    // The line break left at the end is an empty sentence, which ends the run.
    EXPECT_EQ(side.selections, (std::vector<std::string>{"The cat sat.", "  \r\nIt slept.", ""}));
}

TEST_F(CheckRun, LevelSwitchAndSpellingOnly) {
    // The same Side serves both levels, because with no presses the finding is skipped and the
    // text stays as it was.
    Side passive("The file is opened by the program.");
    EXPECT_EQ(DuckSetGcMode(5), 1);  // formal
    EXPECT_EQ(Run(passive), 0);
    EXPECT_EQ(windows_.shown, (std::vector<std::string>{"is opened"}));
    // shown gathers findings over several runs, so it is emptied before the next one is judged.
    windows_.shown.clear();
    EXPECT_EQ(DuckSetGcMode(0), 1);  // casual
    EXPECT_EQ(Run(passive), 0);
    EXPECT_TRUE(windows_.shown.empty());
    Side grammar("Open a error log with teh key.");
    // With 0 for spellCheck, "a error" passes and the misspelled "teh" is the one finding shown.
    // The casual level set above is still in force.
    EXPECT_EQ(Run(grammar, 0), 0);
    EXPECT_EQ(windows_.shown, (std::vector<std::string>{"teh"}));
}

// OK of the rule-status dialog: the rule is switched (32: 1 turns it off),
// then its hold released (16: 0) or kept (16: 1).
TEST(RuleStatusOk, SwitchesTheRuleThenReleasesOrKeepsItsHold) {
    // The two inputs act separately: switchState depends on the box for the rule alone and is 1
    // when it is off, holdState depends on release alone and is 1 when the hold is kept.
    struct Case {
        bool release;
        bool on;
        std::uint8_t switchState;
        std::uint8_t holdState;
    };
    for (const Case& c : {Case{true, true, 0, 0}, Case{true, false, 1, 0}, Case{false, true, 0, 1},
                          Case{false, false, 1, 1}}) {
        const auto calls = GcRuleStatusOkCalls(c.release, c.on);
        // The index pins the order of the two calls: the switch goes first and the hold second.
        EXPECT_EQ(calls[0].operation, kGcProfileSwitch);
        EXPECT_EQ(calls[0].state, c.switchState) << c.release << c.on;
        EXPECT_EQ(calls[1].operation, kGcProfileHold);
        EXPECT_EQ(calls[1].state, c.holdState) << c.release << c.on;
    }
}

// Opened on a finding, the dialog shows the rule on and the hold to end;
// OK with the rule unticked turns it off for the rest of the run.
TEST_F(CheckRun, RuleStatusOkTurnsTheRuleOffForLaterChecks) {
    Side side("Read the the manual.");
    windows_.presses = {[](CgcReview& r) {
        // The press runs while the dialog is open, so r.Error() is the finding on show and names
        // the rule to switch.
        CgcRuleStatus status(r.Error());
        DgcRuleStatusView view;
        EXPECT_TRUE(status.Open(&view));
        EXPECT_TRUE(view.on);
        EXPECT_TRUE(view.release);
        EXPECT_TRUE(status.Ok(view.release, false));
        // A second object reads the state anew, which shows that Ok() stored the change outside
        // the first one.
        CgcRuleStatus again(r.Error());
        DgcRuleStatusView reopened;
        EXPECT_TRUE(again.Open(&reopened));
        EXPECT_FALSE(reopened.on);
        return r.Skip();
    }};
    EXPECT_EQ(Run(side), 0);
    EXPECT_EQ(windows_.shown, (std::vector<std::string>{" the"}));
    windows_.shown.clear();
    // A second run under the same start, since DuckTermGc is only called in TearDown. The
    // switched-off rule has to carry over from one DuckCheckGc call to the next.
    Side again("Read the the manual.");
    EXPECT_EQ(Run(again), 0);
    // The rule's finding is gone; the grammar may still find the words.
    EXPECT_EQ(std::count(windows_.shown.begin(), windows_.shown.end(), " the"), 0)
        << ::testing::PrintToString(windows_.shown);
    EXPECT_TRUE(display_.Messages().empty());
}

// The start reads its files where it is called or, prepared, on a thread of
// its own: the same results and messages either way.
TEST(CheckStart, MissingProfileFailsWithoutAMessageAndABrokenRuleFileIsReportedOnce) {
    const std::filesystem::path common =
        std::filesystem::temp_directory_path() / ("gcstart-" + std::to_string(getpid()));
    const std::string folder = common.string() + "/";
    for (const bool prepared : {false, true}) {
        std::filesystem::remove_all(common);
        std::filesystem::create_directories(common / "sys");
        // Only the rule file is copied, so genpfjpa.dat is absent and the start fails without
        // telling the user.
        std::filesystem::copy_file(kCommon + "sys/gen3mjpa.dat", common / "sys/gen3mjpa.dat");
        CmsgRecordingDisplay display;
        CmsgApi messages(display);
        Windows windows;
        if (prepared) {
            DuckPrepareGc(folder);
        }
        EXPECT_EQ(DuckInitGc(messages, windows, nullptr, folder, "", 0), kGcInitFailed);
        EXPECT_FALSE(IsGcStarted());
        // Setting the level returns 0 while the check is not started, against 1 in a started one.
        EXPECT_EQ(DuckSetGcMode(1), 0);
        EXPECT_TRUE(display.Messages().empty());
        // Now the profile exists, though empty, and the rule file has a pattern with an unclosed
        // bracket. Each stream is a temporary that closes at the end of its statement, so the
        // bytes are written before the next start reads them.
        std::ofstream(common / "sys/genpfjpa.dat") << "";
        std::ofstream(common / "sys/gen3mjpa.dat") << "rule 3 1 3 Bad\npattern (\n";
        // The files have changed since the first preparation, so the start is prepared again to
        // work from the broken rule file.
        if (prepared) {
            DuckPrepareGc(folder);
        }
        EXPECT_EQ(DuckInitGc(messages, windows, nullptr, folder, "", 0), kGcInitFailed);
        EXPECT_FALSE(IsGcStarted());
        // The display has been in use since the first start of this round, so a count of 1 covers
        // both failures: none from the first, one from the second.
        ASSERT_EQ(display.Messages().size(), 1u) << prepared;
        EXPECT_NE(display.Messages()[0].text.find(folder), std::string::npos) << prepared;
    }
    std::filesystem::remove_all(common);
}

TEST(CheckStart, APreparedStartIsTakenOnlyForItsOwnFolder) {
    const std::filesystem::path broken =
        std::filesystem::temp_directory_path() / ("gcbroken-" + std::to_string(getpid()));
    std::filesystem::create_directories(broken / "sys");
    std::ofstream(broken / "sys/genpfjpa.dat") << "";
    std::ofstream(broken / "sys/gen3mjpa.dat") << "rule 3 1 3 Bad\npattern (\n";
    for (const std::string& preparedFolder : {kCommon, broken.string() + "/"}) {
        CmsgRecordingDisplay display;
        CmsgApi messages(display);
        Windows windows;
        // In the second round the prepared folder is the broken one while the start asks for
        // kCommon. The start has to succeed without a message, so nothing of the other folder's
        // failure may leak into it.
        DuckPrepareGc(preparedFolder);
        EXPECT_EQ(DuckInitGc(messages, windows, nullptr, kCommon, "", 1), 0) << preparedFolder;
        EXPECT_TRUE(IsGcStarted());
        EXPECT_TRUE(display.Messages().empty());
        EXPECT_EQ(DuckSetGcMode(2), 1);
        // Ends the check before messages and windows go out of scope and leaves the next round an
        // unstarted one.
        DuckTermGc();
    }
    std::filesystem::remove_all(broken);
}

}  // namespace gcrun
