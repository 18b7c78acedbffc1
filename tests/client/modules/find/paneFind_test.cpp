// The pane's find core over a real store: the nearest of several strings on
// either side, ties, wrapping with its messages, case, regular expressions
// on Shift-JIS text, backwards, replacing, and the sentence jump.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "findFixture.h"

namespace {

// Runs searches, replacements and sentence jumps directly on a pane holding four sentences and
// compares the resulting selection, caret, text and messages. Each test places the caret or a
// selection, since that decides where a search starts and which side it covers, and then calls the
// pane. A search returns the length of the match, 0 when nothing is found and -1 when it is
// refused. Strings and flags can come from the call or from the pane's find state, which also
// holds the jump target.
class PaneFind : public FindTest {
  protected:
    void SetUp() override {
        FindTest::SetUp();
        // The first text is side 0, the second side 1. Here "abc" lies at offsets 0 and 8 and
        // "def" at 4; the tables below rely on these places.
        Add("abc def abc", "xyz");
        Add("ABC foo", "abc");
        Add(J("東京都と大阪府"), "a.c");
        Add("nothing", "def");
        Show();
    }
};

// One search: from sets the starting caret or selection, and the last two fields are the expected
// results in the notation of Selection and CaretText.
struct FindCase {
    const char* name;
    int flags;
    std::vector<std::string> strings;
    std::function<void(PaneFind&)> from;
    const char* selection;
    const char* caret;
};

TEST_F(PaneFind, NearestMatchOfTheStrings) {
    // The values are captured by copy, because the returned function runs long after the helper's
    // own parameters are gone.
    const auto caret = [](int s, int o, int d) { return [=](PaneFind& t) { t.Caret(s, o, d); }; };
    const auto selected = [](int s, int a, int b) {
        return [=](PaneFind& t) { t.Select(s, a, b, 0); };
    };
    // Forward searches leave the caret at the end of the match, backward ones at its start.
    // Offsets count Shift-JIS bytes: four characters of two bytes precede the Japanese match, so
    // it runs from 8 to 14. The escaped dot skips "abc" in sentence 2 and finds the literal "a.c"
    // in sentence 3.
    const std::vector<FindCase> cases = {
        {"first match from the caret", 0x02, {"abc"}, caret(1, 0, 0), "1:0-3/0", "1:3/0"},
        {"past a selected match", 0x02, {"abc"}, selected(1, 0, 3), "1:8-11/0", "1:11/0"},
        {"case folded on the next sentence", 0x02, {"abc"}, selected(1, 8, 11), "2:0-3/0", "2:3/0"},
        {"matching case wraps to the top", 0x0E, {"abc"}, selected(1, 8, 11), "1:0-3/0", "1:3/0"},
        {"the later string wins a tie", 0x02, {"ab", "abc"}, caret(1, 0, 0), "1:0-3/0", "1:3/0"},
        {"the earlier string loses a tie", 0x02, {"abc", "ab"}, caret(1, 0, 0), "1:0-2/0", "1:2/0"},
        {"nearest of two strings", 0x02, {"abc", "def"}, caret(1, 1, 0), "1:4-7/0", "1:7/0"},
        {"backwards from the caret", 0x00, {"abc"}, caret(1, 11, 0), "1:8-11/0", "1:8/0"},
        {"backwards before a selection", 0x00, {"abc"}, selected(1, 8, 11), "1:0-3/0", "1:0/0"},
        {"backwards wraps to the end", 0x08, {"abc"}, selected(1, 0, 3), "2:0-3/0", "2:0/0"},
        {"regular expression on Japanese",
         0x12,
         {J("大.府")},
         caret(3, 0, 0),
         "3:8-14/0",
         "3:14/0"},
        {"regular expression escapes", 0x12, {"a\\.c"}, caret(1, 0, 1), "3:0-3/1", "3:3/1"},
        {"regular expression any character", 0x12, {"a.c"}, caret(1, 0, 1), "2:0-3/1", "2:3/1"},
        {"on the translation side", 0x02, {"def"}, caret(1, 0, 1), "4:0-3/1", "4:3/1"},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.from(*this);
        pane->GetFindState().strings = c.strings;
        // A null search text makes the pane use its stored strings; the final 1 turns messages on.
        const int length = pane->FindNext(c.flags, nullptr, nullptr, 1);
        EXPECT_GT(length, 0);
        EXPECT_EQ(Selection(), c.selection);
        EXPECT_EQ(CaretText(), c.caret);
        // Shown also empties the message list, so no case sees the messages of an earlier one.
        EXPECT_EQ(Shown().back(), "40028");
    }
}

TEST_F(PaneFind, NothingFoundRestoresTheCaretWithTheEndMessages) {
    for (const int flags : {0x02, 0x0A}) {
        Caret(2, 2, 0);
        EXPECT_EQ(pane->FindNext(flags, "zzz", nullptr, 1), 0);
        EXPECT_EQ(CaretText(), "2:2/0");
        EXPECT_EQ(Selection(), "-");
        // The first message depends on the direction, 40032 forwards and 40029 backwards; the
        // second was given as text and so has no catalogue id.
        EXPECT_EQ(Shown(), (std::vector<std::string>{"40032", J("見つかりませんでした。")}));
    }
    Caret(2, 2, 0);
    EXPECT_EQ(pane->FindNext(0x00, "zzz", nullptr, 1), 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"40029", J("見つかりませんでした。")}));
    // Quiet searches show nothing.
    EXPECT_EQ(pane->FindNext(0x0A, "zzz", nullptr, 0), 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PaneFind, RefusalsAndStoredFlags) {
    pane->GetFindState().strings.clear();
    EXPECT_EQ(pane->FindNext(0x02, nullptr, nullptr, 0), -1);
    // Replacing needs a selection inside one sentence and side.
    Caret(1, 0, 0);
    // Bit 0x01 in 0x03 asks for a replacement. It is refused here for want of a selection, and
    // below because the selection spans two sentences.
    EXPECT_EQ(pane->FindNext(0x03, "abc", "x", 0), -1);
    pane->SelectSentences(1, 2, 0);
    EXPECT_EQ(pane->FindNext(0x03, "abc", "x", 0), -1);
    EXPECT_EQ(Visible(1, 0), "abc def abc");
    // 0x8000 takes the pane's own flags: backwards here.
    pane->GetFindState().flags = 0x00;
    Caret(1, 11, 0);
    // The 0x02 passed here would search forwards and leave sentence 1; the stored 0x00 wins, so
    // the match before offset 11 is found.
    EXPECT_EQ(pane->FindNext(0x8002, "abc", nullptr, 0), 3);
    EXPECT_EQ(Selection(), "1:8-11/0");
}

TEST_F(PaneFind, ReplaceNextReplacesOnlyAMatchingSelection) {
    // Not used directly, but it must exist: without a replace dialog on the pane, ReplaceNext
    // returns -1.
    CfindReplaceDlgCore dialog(pane.get(), nullptr, nullptr, 0);
    pane->GetFindState().strings = {"abc"};
    int replaced = -1;
    Select(1, 4, 7, 0);  // "def" is not a search string
    EXPECT_EQ(pane->ReplaceNext(0x0B, nullptr, "XY", 0, &replaced), 3);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(Selection(), "1:8-11/0");
    // The selection is now the "abc" at 8, so it becomes "XY" and the search moves on to "ABC" in
    // sentence 2, which matches with case ignored.
    EXPECT_EQ(pane->ReplaceNext(0x0B, nullptr, "XY", 0, &replaced), 3);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(Visible(1, 0), "abc def XY");
    EXPECT_EQ(Selection(), "2:0-3/0");
    // Case is compared by the pane's own flags.
    pane->GetFindState().flags = 0x0E;
    EXPECT_EQ(pane->ReplaceNext(0x0B, nullptr, "XY", 0, &replaced), 3);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(Visible(2, 0), "ABC foo");
}

TEST_F(PaneFind, ReplaceNeedsTheReplaceDialog) {
    pane->GetFindState().strings = {"abc"};
    Select(1, 0, 3, 0);
    EXPECT_EQ(pane->ReplaceNext(0x0B, nullptr, "x", 0), -1);
    EXPECT_EQ(pane->ReplaceAll(0x0B, "x"), 0);
    EXPECT_EQ(Visible(1, 0), "abc def abc");
}

TEST_F(PaneFind, FindTextIsTheSelectionInOneSentence) {
    std::string text = "old";
    Select(1, 4, 7, 0);
    pane->GetFindText(&text);
    EXPECT_EQ(text, "def");
    EXPECT_EQ(pane->GetFindState().lastFindText, "def");
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                       nstore::Position{2, 3, 0, nstore::Side::kSource}, 2);
    // A selection across sentences empties the old text instead of keeping "def", and the
    // selection itself is dropped.
    pane->GetFindText(&text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(Selection(), "-");
}

TEST_F(PaneFind, JumpToTheMarkedSentence) {
    Caret(1, 3, 1);
    // A target of -1 means the last sentence, here 4. The caret goes to offset 0 but keeps its
    // side.
    pane->GetFindState().jumpTarget = -1;
    pane->GotoMarkedSentence();
    EXPECT_EQ(CaretText(), "4:0/1");
    EXPECT_EQ(pane->GetTopSentence(), 4);
    pane->GetFindState().jumpTarget = 2;
    // The jump must also clear an existing selection, not just move the caret.
    Select(1, 0, 3, 0);
    pane->GotoMarkedSentence();
    EXPECT_EQ(CaretText(), "2:0/0");
    EXPECT_EQ(Selection(), "-");
}

}  // namespace
