// The dialogs' decisions: the strings of a search text, the find dialog's
// flags and command, the replace dialog's report, change counter and
// replacement history, and the sentence jump's clamping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/find/findJumpSentenceDlgCore.h"
#include "client/modules/find/findLines.h"
#include "client/modules/find/findSearchState.h"
#include "client/modules/find/findTextDlgCore.h"
#include "client/seams/quorinCommandIds.h"
#include "findFixture.h"
#include "support/queuedCommandPoster.h"

namespace {

// Exercises the logic behind the find, replace and sentence jump dialogs through their core
// classes, beginning with the two helpers that turn typed text into search strings and back. The
// later tests share a pane with two sentences, and their expected counts and positions depend on
// that text. A dialog core writes its input to the pane's find state, and searches and jumps are
// then carried out by a command that is returned or posted. Some search state is reached through
// static calls and outlives a dialog, so a test that changes it puts it back.
TEST(FindLines, SplitAndJoin) {
    struct Case {
        std::string text;
        std::vector<std::string> strings;
    };
    // A closing line break adds no empty string, but an empty line in the middle is kept. Empty
    // text still gives one empty string, and a lone carriage return is ordinary text.
    const std::vector<Case> cases = {
        {"abc\r\ndef\r\n", {"abc", "def"}},
        {"abc\ndef", {"abc", "def"}},
        {"", {""}},
        {"one", {"one"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"x\r", {"x\r"}},
    };
    for (const Case& c : cases) {
        // The first entry shows that SplitLines appends: if it cleared the vector, the erase below
        // would take away a real result and the comparison would fail.
        std::vector<std::string> out{"kept"};
        SplitLines(c.text, &out);
        out.erase(out.begin());
        EXPECT_EQ(out, c.strings) << c.text;
    }
    std::string joined = "old";
    // An empty list returns 0 and leaves the target alone; otherwise the target is overwritten and
    // the number of strings returned.
    EXPECT_EQ(JoinLines({}, &joined), 0);
    EXPECT_EQ(joined, "old");
    EXPECT_EQ(JoinLines({"a", "b"}, &joined), 2);
    EXPECT_EQ(joined, "a\r\nb");
}

class FindDialogs : public FindTest {
  protected:
    void SetUp() override {
        FindTest::SetUp();
        Add("abc abc abc", "t");
        Add("xyz", "t");
        Show();
    }
};

TEST_F(FindDialogs, TheFindDialogStoresTheSearchAndNamesTheCommand) {
    EXPECT_EQ(CfindTextDlgCore::FlagsOf(true, false, true, false), 0x0E);
    // 0x1A is 0x08 + 0x10 + 0x02: the second argument brings the forward bit 0x02 with it,
    // although the first is false. This goes with the direction choice being disabled below.
    EXPECT_EQ(CfindTextDlgCore::FlagsOf(false, true, false, false), 0x1A);  // forwards
    EXPECT_EQ(CfindTextDlgCore::FlagsOf(false, false, false, true), 0x28);
    EXPECT_FALSE(CfindTextDlgCore::DirectionEnabled(true));
    EXPECT_FALSE(CfindTextDlgCore::CanSearch(""));

    CfindTextDlgCore dialog(pane.get(), 1);
    // Bit 0x02 picks the command: 0x08 lacks it and gives the previous match, 0x0A below has it
    // and gives the next. The same call stores strings and flags both in the shared state and in
    // the pane.
    EXPECT_EQ(dialog.FindNext("abc\r\nxyz", 0x08), kCmdFindPrev);
    EXPECT_EQ(CfindSearchState::Strings(1), (std::vector<std::string>{"abc", "xyz"}));
    EXPECT_EQ(CfindSearchState::Flags(1), 0x08);
    EXPECT_EQ(pane->GetFindState().strings, CfindSearchState::Strings(1));
    EXPECT_EQ(pane->GetFindState().flags, 0x08);
    EXPECT_EQ(dialog.PreviousStrings(), "abc\r\nxyz");
    EXPECT_EQ(dialog.FindNext("abc", 0x0A), kCmdFindNext);

    // Without a pane there is no command to name, so the result is 0 and the strings and flags go
    // to the web search's own state.
    CfindTextDlgCore web(nullptr, 0);
    EXPECT_EQ(web.FindNext("w1\nw2", 0x2A), 0);
    EXPECT_EQ(WebFindHistory(), (std::vector<std::string>{"w1", "w2"}));
    EXPECT_EQ(CfindTextDlgCore::WebFlags(), 0x2A);
    // Slot 1 would otherwise carry these strings and flags into later tests.
    CfindSearchState::Strings(1).clear();
    CfindSearchState::Flags(1) = CfindSearchState::kDefaultFlags;
}

TEST_F(FindDialogs, ReplaceAllReportsAndCountsRealReplacements) {
    CfindReplaceDlgCore dialog(pane.get(), nullptr, &msgApi, 0);
    dialog.Setup("abc", "", 0x0A, 0);
    // The replacement holds the search text twice, so a count of 3 proves that inserted text is
    // not searched again.
    std::string replacement = "abcabc";
    EXPECT_EQ(dialog.ReplaceAll("abc", false, false, &replacement), 3);
    EXPECT_EQ(Visible(1, 0), "abcabc abcabc abcabc");
    EXPECT_EQ(messages.Messages().back().text, J("3 箇所置換しました。"));
    EXPECT_EQ(dialog.GetChangeCount(), 3);
    EXPECT_TRUE(dialog.HasActed());

    std::string other = "q";
    EXPECT_EQ(dialog.ReplaceAll("nothing", false, false, &other), 0);
    EXPECT_EQ(messages.Messages().back().text, J("置換できませんでした。"));
    EXPECT_EQ(dialog.GetChangeCount(), 3);

    // Replace counts only when the selection was a match.
    Caret(2, 0, 0);
    // The caret has no selection, so this call selects "xyz" and returns its length, 3. The next
    // call finds that match selected and replaces it, which raises the counter from 3 to 4.
    EXPECT_EQ(dialog.Replace("xyz", true, false, &other), 3);  // finds, no replacement
    EXPECT_EQ(dialog.GetChangeCount(), 3);
    EXPECT_GT(dialog.Replace("xyz", true, false, &other), -1);
    EXPECT_EQ(Visible(2, 0), "q");
    EXPECT_EQ(dialog.GetChangeCount(), 4);

    // Cleared first, so the modified flag seen after Close must have been set by Close.
    store()->ResetModified();
    dialog.Close();
    EXPECT_TRUE(store()->IsModified());
    EXPECT_EQ(store()->GetUndoType(), 0);
    EXPECT_EQ(pane->GetFindState().replaceDialog, nullptr);
}

TEST_F(FindDialogs, TheReplacementHistoryIsMostRecentFirstWithoutDuplicates) {
    CfindReplaceDlgCore dialog(pane.get(), nullptr, nullptr, 0);
    // Of r0 to r24 the newest 20 stay, r24 down to r5. Taking r20 again moves it to the front
    // without dropping r5, and the empty text is not stored.
    for (int i = 0; i < 25; ++i) {
        std::string text = "r" + std::to_string(i);
        dialog.TakeReplacement(&text);
    }
    std::string again = "r20";
    dialog.TakeReplacement(&again);
    std::string empty;
    dialog.TakeReplacement(&empty);
    const std::vector<std::string>& history = dialog.GetHistory();
    ASSERT_EQ(history.size(), 20u);
    EXPECT_EQ(history[0], "r20");
    EXPECT_EQ(history[1], "r24");
    EXPECT_EQ(std::count(history.begin(), history.end(), "r20"), 1);
    EXPECT_EQ(history.back(), "r5");
    // The text is normalised as typed text is.
    std::string kana = J("ｱｲ");
    // The string is rewritten in place, half-width to full-width katakana, and the history keeps
    // the converted form.
    EXPECT_TRUE(dialog.TakeReplacement(&kana));
    EXPECT_EQ(kana, J("アイ"));
    EXPECT_EQ(dialog.GetHistory()[0], J("アイ"));
}

TEST_F(FindDialogs, ADialogOutlivingItsPaneDoesNothing) {
    auto other = std::make_unique<CeditNEditBase>();
    ASSERT_EQ(other->Create(&view, &host, CeditNEditBase::kUpperPane, store(), 4, "/",
                            dir.Folder().c_str()),
              0);
    CfindReplaceDlgCore dialog(other.get(), nullptr, nullptr, 0);
    // The pane goes first; the core then reports a null pane, and its calls return -1 or 0 without
    // touching the shared store.
    other.reset();
    EXPECT_EQ(dialog.GetPane(), nullptr);
    std::string replacement = "x";
    EXPECT_EQ(dialog.FindNext("abc", false, false), -1);
    EXPECT_EQ(dialog.ReplaceAll("abc", false, false, &replacement), 0);
    dialog.Close();
    EXPECT_EQ(Visible(1, 0), "abc abc abc");
}

TEST_F(FindDialogs, TheJumpIsClampedAndPosted) {
    QueuedCommandPoster poster;
    CfindJumpSentenceDlgCore dialog(pane.get(), &poster);
    // With two sentences the valid range is 1 to 2, so 0 and -5 become 1 and 99 becomes 2.
    for (const auto& [asked, target] :
         std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {2, 2}, {99, 2}}) {
        dialog.Jump(asked);
        EXPECT_EQ(pane->GetFindState().jumpTarget, target) << asked;
    }
    dialog.JumpToFirst();
    EXPECT_EQ(pane->GetFindState().jumpTarget, 1);
    dialog.JumpToLast();
    EXPECT_EQ(pane->GetFindState().jumpTarget, 2);
    // Four jumps plus first and last post one command each. The command names no sentence here;
    // the target waits in the pane's find state.
    EXPECT_EQ(poster.Pending(), 6u);
    EXPECT_EQ(poster.Take()->commandId, kCmdGotoMarkedSentence);
}

}  // namespace
