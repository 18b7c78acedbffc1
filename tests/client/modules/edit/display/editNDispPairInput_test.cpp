// Mouse state machine, key commands and typing on the display.
#include <gtest/gtest.h>

#include "client/modules/edit/editFixture.h"
#include "platform/codePage.h"

namespace {

// Mouse x positions for the display's columns. Characters are 8 wide, so kSrcX + 8 is the boundary
// after the first source character, offset 1, and kSrcX + 16 is offset 2.
constexpr int kSrcX = 20;   // left edge of the source text
constexpr int kTrnX = 412;  // left edge of the translation text
// Inside the narrow column between the marks and the source text, where a drag selects whole
// sentences instead of characters.
constexpr int kGapX = 13;
constexpr int kMarkX = 5;

// The vertical middle of a text row, counted from 1: rows are 16 high and start at 4, so RowY(3)
// is 44. Each sentence of Three() takes two rows, so rows 1, 3 and 5 are the first rows of
// sentences 1, 2 and 3.
int RowY(int row) {
    return 4 + (row - 1) * 16 + 8;
}

class InputTest : public EditTest {
  protected:
    // Every side is three characters long, so offsets run from 0 to 3, and offset 3 of sentence
    // 3's translation is the very end of the document.
    void Three() {
        Add("abc", "xyz");
        Add("def", "uvw");
        Add("ghi", "rst");
        Show();
    }
    nstore::Position Caret() { return display()->GetCaret(); }
};

TEST_F(InputTest, DraggingInTheGapColumnSelectsASentenceRange) {
    Three();
    display()->OnButtonDown(kGapX, RowY(1), false);
    display()->OnDrag(kGapX, RowY(3));
    display()->OnDrag(kGapX, RowY(5));
    display()->OnButtonUp(kGapX, RowY(5));
    nstore::Position s;
    nstore::Position e;
    EXPECT_EQ(display()->GetSelection(&s, &e), nsel::kRange);
    EXPECT_EQ(s.sentence, 1);
    EXPECT_EQ(e.sentence, 3);
    // Leaving the gap column clears it.
    display()->OnButtonDown(kGapX, RowY(1), false);
    display()->OnDrag(kGapX, RowY(3));
    display()->OnDrag(kSrcX, RowY(3));
    EXPECT_EQ(display()->GetSelectionKind(), 0);
}

// A click into another sentence updates its terminology once; clicks and
// drags within the sentence do not.
TEST_F(InputTest, AClickIntoAnotherSentenceUpdatesItsTerms) {
    Three();
    display()->SetCaret(nstore::Position{1, 0, 0, nstore::Side::kSource});
    // Reset after the caret is placed, so that the counts below come from the clicks alone.
    view.termUpdates = 0;
    display()->OnButtonDown(kSrcX + 10, RowY(3), false);
    display()->OnButtonUp(kSrcX + 10, RowY(3));
    EXPECT_EQ(Caret().sentence, 2);
    EXPECT_EQ(view.termUpdates, 1);
    // The other side of the same sentence: the caret changes sides but not sentences, so the count
    // stays at 1.
    display()->OnButtonDown(kTrnX + 10, RowY(3), false);
    display()->OnDrag(kTrnX + 20, RowY(3));
    display()->OnButtonUp(kTrnX + 20, RowY(3));
    EXPECT_EQ(view.termUpdates, 1);
    // A word link chosen under the lock (the mouse over a word) moves the
    // caret too: its update comes when the lock goes, once.
    NPhraseSel link{};
    link.srcCount = 1;
    // The braces left the range's start at 0. Both ends of a phrase range are inclusive, so 0 to 2
    // covers all of "abc".
    link.ranges[0][1] = 2;
    pane->LockTermUpdateLinked();
    pane->SetPhraseSelection(1, link, 0, 0);
    EXPECT_EQ(Caret().sentence, 1);
    EXPECT_EQ(view.termUpdates, 1);
    pane->UnlockTermUpdateLinked();
    EXPECT_EQ(view.termUpdates, 2);
    // The caret stays put under this second lock, so releasing it owes no update.
    pane->LockTermUpdate();
    pane->UnlockTermUpdate();
    EXPECT_EQ(view.termUpdates, 2);
}

TEST_F(InputTest, MarkClicksToggleTheLocksAndClearTheSelection) {
    Three();
    // This selection shows when a mark click clears it: it must survive the press and the drag and
    // go only on the release, together with the toggle.
    display()->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                            nstore::Position{1, 2, 0, nstore::Side::kSource}, 1);
    display()->OnButtonDown(kMarkX, RowY(3), false);
    display()->OnDrag(kMarkX, RowY(3));
    EXPECT_EQ(display()->GetSelectionKind(), nsel::kSentence);
    display()->OnButtonUp(kMarkX, RowY(3));
    EXPECT_EQ(store()->GetLockState(2, nstore::ListMode::kSentences), 1);
    EXPECT_EQ(display()->GetSelectionKind(), 0);
    display()->OnButtonDown(kMarkX, RowY(3), false);
    display()->OnButtonUp(kMarkX, RowY(3));
    EXPECT_EQ(store()->GetLockState(2, nstore::ListMode::kSentences), 0);
    // The right button sets lock state 2, where the left button switches between 0 and 1.
    display()->OnRightButtonUp(kMarkX, RowY(5));
    EXPECT_EQ(store()->GetLockState(3, nstore::ListMode::kSentences), 2);
    // Released on another sentence's mark: nothing toggles.
    display()->OnButtonDown(kMarkX, RowY(1), false);
    display()->OnButtonUp(kMarkX, RowY(3));
    EXPECT_EQ(store()->GetLockState(1, nstore::ListMode::kSentences), 0);
}

TEST_F(InputTest, TextDragSelectsAcrossSentencesAndSides) {
    Three();
    display()->OnButtonDown(kSrcX + 8, RowY(1), false);
    EXPECT_FALSE(host.caretShown);  // hidden during the drag
    display()->OnDrag(kSrcX + 16, RowY(3));
    nstore::Position s;
    nstore::Position e;
    EXPECT_EQ(display()->GetSelection(&s, &e), nsel::kMultiSource);
    EXPECT_EQ(s.offset, 1);
    EXPECT_EQ(e.sentence, 2);
    EXPECT_EQ(e.offset, 2);
    // Crossing into the translation changes the kind during the drag itself; the caret's new side
    // is checked after the release.
    display()->OnDrag(kTrnX + 8, RowY(3));
    EXPECT_EQ(display()->GetSelectionKind(), nsel::kCrossSides);
    display()->OnButtonUp(kTrnX + 8, RowY(3));
    EXPECT_EQ(Caret().side, nstore::Side::kTarget);
    EXPECT_TRUE(host.caretShown);
    // Shift extends from the anchor.
    display()->OnButtonDown(kSrcX, RowY(5), true);
    display()->OnButtonUp(kSrcX, RowY(5));
    EXPECT_EQ(display()->GetSelection(&s, &e), nsel::kMultiSource);
    EXPECT_EQ(s.sentence, 1);
    EXPECT_EQ(e.sentence, 3);
}

TEST_F(InputTest, BackspaceAndDeleteAtTheEndsOnlyRing) {
    Three();
    display()->SetCaret(nstore::Position{1, 0, 0, nstore::Side::kSource});
    display()->KeyCommand(nkey::kBackspace, false, false);
    EXPECT_EQ(Bells(), 1);
    // Offset 3 lies behind the last character of "rst", so there is nothing left to delete or
    // join.
    display()->SetCaret(nstore::Position{3, 3, 0, nstore::Side::kTarget});
    display()->KeyCommand(nkey::kDelete, false, false);
    EXPECT_EQ(Bells(), 2);
    EXPECT_EQ(Visible(1, 0), "abc");
    EXPECT_EQ(Visible(3, 1), "rst");
    // Elsewhere they delete a character, or join at a sentence edge.
    display()->SetCaret(nstore::Position{2, 1, 0, nstore::Side::kSource});
    display()->KeyCommand(nkey::kBackspace, false, false);
    EXPECT_EQ(Visible(2, 0), "ef");
    EXPECT_EQ(Caret().offset, 0);
    // The caret is now at offset 0, so this joins "ef" to sentence 1. It lands at offset 3, the
    // old end of "abc" and in front of the added blank.
    display()->KeyCommand(nkey::kBackspace, false, false);
    EXPECT_EQ(Visible(1, 0), "abc ef");  // English sides join with a blank
    EXPECT_EQ(Caret().sentence, 1);
    EXPECT_EQ(Caret().offset, 3);
}

TEST_F(InputTest, ADoubleByteCharacterIsOneEditOneStepAndDeletedWhole) {
    Add("ab", "");
    Show();
    display()->SetCaret(nstore::Position{1, 1, 0, nstore::Side::kSource});
    const std::string kana = plat::Sjis("あ");
    // One attribute word per byte, since the character takes two bytes. Offsets count bytes too:
    // inserting at 1 leaves the caret at 3.
    const uint16_t words[2] = {0x1801, 0x2801};
    display()->InsertChars(kana.data(), words, 2, false);
    EXPECT_EQ(Visible(1, 0), "a" + kana + "b");
    EXPECT_EQ(Caret().offset, 3);
    display()->KeyCommand(nkey::kLeft, false, false);
    EXPECT_EQ(Caret().offset, 1);
    display()->KeyCommand(nkey::kRight, false, false);
    EXPECT_EQ(Caret().offset, 3);
    display()->KeyCommand(nkey::kBackspace, false, false);
    EXPECT_EQ(Visible(1, 0), "ab");
    display()->InsertChars(kana.data(), words, 2, false);
    // A single undo must take out both bytes; if each were its own edit, half a character would
    // remain.
    ASSERT_EQ(store()->Undo(), 0);
    EXPECT_EQ(Visible(1, 0), "ab");
}

TEST_F(InputTest, TypingOverSelections) {
    Three();
    // A selection inside one side is replaced by the character.
    display()->SetSelection(nstore::Position{3, 1, 0, nstore::Side::kSource},
                            nstore::Position{3, 2, 0, nstore::Side::kSource}, 1);
    const char x = 'Q';
    const uint16_t word = 0x0801;
    display()->InsertChars(&x, &word, 1, false);
    EXPECT_EQ(Visible(3, 0), "gQi");
    EXPECT_EQ(Caret().offset, 2);
    // A multi-sentence selection covers its sentences' whole side: it is
    // deleted before the character goes in.
    display()->SetSelection(nstore::Position{1, 1, 0, nstore::Side::kSource},
                            nstore::Position{2, 2, 0, nstore::Side::kSource}, 1);
    // Moving the caret to the selection's end does not drop the selection. The character still
    // lands in sentence 1, where the selection starts, and sentence 2 stays as a sentence with an
    // empty source.
    display()->SetCaret(nstore::Position{2, 2, 0, nstore::Side::kSource});
    display()->InsertChars(&x, &word, 1, false);
    EXPECT_EQ(Visible(1, 0), "Q");
    EXPECT_EQ(Visible(2, 0), "");
    EXPECT_EQ(display()->GetSelectionKind(), 0);
    // A sentence range collapses to the caret: nothing is deleted.
    display()->SelectSentenceRange(1, 2, 1);
    display()->SetCaret(nstore::Position{1, 0, 0, nstore::Side::kTarget});
    display()->InsertChars(&x, &word, 1, false);
    EXPECT_EQ(Visible(1, 1), "Qxyz");
    EXPECT_EQ(Visible(2, 1), "uvw");
    EXPECT_EQ(store()->GetSentCount(), 3);
    // Line feeds and tabs never insert.
    const char lf = '\n';
    display()->InsertChars(&lf, &word, 1, false);
    EXPECT_EQ(Visible(1, 1), "Qxyz");
}

TEST_F(InputTest, CaretMovesByKey) {
    Three();
    display()->SetCaret(nstore::Position{1, 0, 0, nstore::Side::kSource});
    display()->KeyCommand(nkey::kTab, false, false);
    EXPECT_EQ(Caret().side, nstore::Side::kTarget);
    // The second flag widens End and Home to the whole document; without it they stay in the
    // sentence.
    display()->KeyCommand(nkey::kEnd, true, false);
    EXPECT_EQ(Caret().sentence, 3);
    EXPECT_EQ(Caret().offset, 3);
    display()->KeyCommand(nkey::kRight, false, false);
    EXPECT_EQ(Bells(), 1);
    display()->KeyCommand(nkey::kHome, false, false);
    // From offset 0 of sentence 3, Left crosses to the end of sentence 2 on the same side.
    display()->KeyCommand(nkey::kLeft, false, false);
    EXPECT_EQ(Caret().sentence, 2);
    EXPECT_EQ(Caret().offset, 3);
    display()->KeyCommand(nkey::kUp, false, false);
    EXPECT_EQ(Caret().sentence, 1);
    EXPECT_EQ(Caret().side, nstore::Side::kTarget);
    display()->KeyCommand(nkey::kDown, false, false);
    EXPECT_EQ(Caret().sentence, 2);
    display()->KeyCommand(nkey::kLeft, false, true);  // Shift extends
    EXPECT_EQ(display()->GetSelectionKind(), nsel::kTrans);
    // Without Shift a caret move drops the selection.
    display()->KeyCommand(nkey::kHome, true, false);
    EXPECT_EQ(Caret().sentence, 1);
    EXPECT_EQ(display()->GetSelectionKind(), 0);
    display()->KeyCommand(nkey::kUp, false, false);
    EXPECT_EQ(Bells(), 2);
}

TEST_F(InputTest, WordAtTheCaretLeavesThePunctuationAroundIt) {
    Add("In 2024. the plan (draft) ends.", "");
    Show();
    // Offsets are boundaries between characters. 7 lies between "2024" and its period, 19 just
    // inside the opening bracket, 24 just before the closing one, and 31 behind the final period,
    // which still finds "ends".
    struct Case {
        int offset;
        const char* word;
    } cases[] = {{3, "2024"},   {5, "2024"},  {7, "2024"}, {19, "draft"},
                 {24, "draft"}, {30, "ends"}, {31, "ends"}};
    char buffer[64];
    for (const Case& c : cases) {
        display()->SetCaret(nstore::Position{1, c.offset, 0, nstore::Side::kSource});
        // Nothing is selected here, so the call falls back to the word at the caret.
        ASSERT_EQ(display()->GetSelectedText(buffer, sizeof buffer, 0), 1) << c.offset;
        EXPECT_STREQ(buffer, c.word) << c.offset;
    }
}

TEST_F(InputTest, SelectedTextStopsAfter250Characters) {
    // Longer than the limit but shorter than the first buffer, so only the limit can cut the text
    // to 250.
    Add(std::string(300, 'a'), "");
    Show();
    display()->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                            nstore::Position{1, 300, 0, nstore::Side::kSource}, 0);
    char buffer[1024];
    ASSERT_EQ(display()->GetSelectedText(buffer, sizeof buffer, 0), 1);
    EXPECT_EQ(std::string(buffer).size(), 250u);
    // Ten bytes hold nine characters and the terminating zero.
    ASSERT_EQ(display()->GetSelectedText(buffer, 10, 0), 1);  // and never past the buffer
    EXPECT_EQ(std::string(buffer).size(), 9u);
    EXPECT_EQ(display()->GetSelectedText(buffer, sizeof buffer, 1), -1);
    // The side's text grows its buffer to the side's length.
    EXPECT_EQ(std::string(display()->GetSentText(1, 0)).size(), 300u);
}

}  // namespace
