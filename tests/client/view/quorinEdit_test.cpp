/*
 * Drives one edit pane by method calls, commands and mouse events, then reads the effects back
 * from the store, the caret, the shown messages and menus, and the recorded command calls. The
 * fixtures differ in what they load: five sources without translations, three full pairs, or a
 * two-sentence text already shown. Sentences count from 1 and offsets from 0, in bytes of the
 * Japanese code page. Tests that aim the mouse call Show first, then turn a text position into a
 * point with PosToPoint. Objects lent to env are taken back before they go out of scope.
 */
#include "client/view/quorinEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/opt/optAccelFixture.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinOptionServices.h"
#include "client/seams/quorinToolServices.h"
#include "platform/codePage.h"
#include "viewFixture.h"

namespace {

// Searches depth first, testing an item before its children, so the first match in menu order
// wins. The result points into the given vector and is good only while that vector lives
// unchanged; an absent id gives null.
const DeditMenuItem* FindItem(const std::vector<DeditMenuItem>& items, int id) {
    for (const DeditMenuItem& item : items) {
        if (item.id == id) {
            return &item;
        }
        if (const DeditMenuItem* inner = FindItem(item.children, id)) {
            return inner;
        }
    }
    return nullptr;
}

class EditTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Every source made here is eleven characters long, as in "Sentence 2.", a length the
        // double-click test relies on for the caret offset.
        for (int i = 1; i <= 5; ++i) {
            Add("Sentence " + std::to_string(i) + ".", "");
        }
    }
};

TEST_F(EditTest, BookmarksMarkTheSelectionAndAreFoundAgain) {
    lower->SetCaretPos({.sentence = 2});
    // With no selection the mark goes to the caret's sentence, here 2. With sentences 4 to 5
    // selected, the same call below marks both.
    lower->MarkSelection(1);
    EXPECT_EQ(store()->HasCurrentMark(2, nstore::ListMode::kSentences), 1);
    EXPECT_TRUE(host.modified);
    lower->SelectSentences(4, 5, 0);
    lower->MarkSelection(1);
    EXPECT_EQ(store()->HasCurrentMark(5, nstore::ListMode::kSentences), 1);
    // From sentence 1, the next marks are 2 and then 4; back from 4 is 2.
    lower->ClearSelection(0);
    lower->SetCaretPos({.sentence = 1});
    EXPECT_EQ(lower->GotoBookmark(1), 2);
    EXPECT_EQ(lower->GotoBookmark(1), 4);
    EXPECT_EQ(lower->GotoBookmark(0), 2);
    // The caret is on 2 again and no mark lies before it, so the search gives -1; it does not wrap
    // round to the mark on 5.
    EXPECT_EQ(lower->GotoBookmark(0), -1);
    // Clearing needs no permission.
    lower->MarkSentences(2, 2, 0);
    EXPECT_EQ(store()->HasCurrentMark(2, nstore::ListMode::kSentences), 0);
}

TEST_F(EditTest, BookmarkSlotsToggleOnTheCaretSentenceAndShowChecked) {
    store()->SetCategories({{"A", 0}, {"B", 0}});
    lower->SetCaretPos({.sentence = 3});
    // Cleared here so that the check after the slot call sees only what that call set.
    host.modified = false;
    EXPECT_EQ(lower->OnBookmarkSlot(1), 0);
    EXPECT_TRUE(host.modified);
    // The mask has one bit for a slot, counted from zero: slot 1 gives 0b10. Choosing the slot a
    // second time takes the bit away again.
    EXPECT_EQ(store()->GetMarks(3, nstore::ListMode::kSentences), 0b10u);
    const auto checked = [&](int id) { return view->GetCommandState(id).checked; };
    EXPECT_TRUE(checked(kCmdBookmarkSlotFirst + 1));
    EXPECT_FALSE(checked(kCmdBookmarkSlotFirst));
    EXPECT_EQ(lower->OnBookmarkSlot(1), 0);
    EXPECT_EQ(store()->GetMarks(3, nstore::ListMode::kSentences), 0u);
    EXPECT_FALSE(checked(kCmdBookmarkSlotFirst + 1));
    // A slot without its category is refused, saying which and what to do.
    EXPECT_EQ(lower->OnBookmarkSlot(5), -1);
    EXPECT_EQ(store()->GetMarks(3, nstore::ListMode::kSentences), 0u);
    // Exactly one message means that the two accepted toggles above were silent. The text counts
    // slots from one, so slot 5 is named as 6.
    ASSERT_EQ(env.messages.Messages().size(), 1u);
    EXPECT_EQ(env.messages.Messages()[0].text,
              plat::Sjis("ブックマーク 6 の分類がありません。\n"
                         "[ブックマーク]-[分類の編集]で分類を追加してください。"));
}

// The category editor of the translator tools, answering as the user did.
class CategoryEditor : public CquorinToolServices {
  public:
    bool IsDefinedWordProcessing() const override { return false; }
    // The return value tells the pane whether the user accepted. With ok false the store is left
    // untouched; with ok true its categories are replaced by the single "Check".
    bool EditBookmarkCategories(CdataNBase& store) override {
        if (ok) {
            store.SetCategories({{"Check", 0x0000FF}});
        }
        return ok;
    }
    void RegisterDefinedWord(std::string_view, std::string_view) override {}
    void ShowDefinedWordSetup() override {}
    void ExtractDefinedWords() override {}
    void ShowTermExtraction() override {}
    bool ok = true;
};

TEST_F(EditTest, BookmarkCategoriesAreEditedThroughTheTools) {
    EXPECT_FALSE(lower->EditBookmarkCategories()) << "no tools: as cancelled";
    CategoryEditor editor;
    env.commands.tools = &editor;
    editor.ok = false;
    EXPECT_FALSE(lower->EditBookmarkCategories());
    editor.ok = true;
    EXPECT_TRUE(lower->EditBookmarkCategories());
    EXPECT_EQ(lower->CategoryMenuItems(), std::vector<std::string>{"Check"});
    // The editor is a local object, while env is still there when the fixture is torn down, so the
    // pointer must not stay behind.
    env.commands.tools = nullptr;
}

TEST_F(EditTest, RefusedBookmarkShowsWhyAndMarksNothing) {
    // A range that is not one of sentences is refused by the manager.
    lower->MarkSentences(3, 2, 1);
    EXPECT_EQ(store()->HasCurrentMark(2, nstore::ListMode::kSentences), 0);
    ASSERT_EQ(env.messages.Messages().size(), 1u);
    EXPECT_EQ(env.messages.Messages()[0].text,
              plat::Sjis("ブックマークを追加中にエラーが発生しました。"));
}

TEST_F(EditTest, MemoryPaneTextOfTheFirstSentence) {
    // An emptied first sentence takes the pair in its place.
    lower->SetFirstSentPair("Source.", "Translation.");
    EXPECT_EQ(lower->GetFirstSentText(nstore::Side::kSource), "Source.");
    EXPECT_EQ(lower->GetFirstSentText(nstore::Side::kTarget), "Translation.");
    // Two blanks and a tab are dropped from the front, while the blanks between the words stay.
    lower->SetFirstSentText("  \tleading blanks go", nstore::Side::kTarget);
    EXPECT_EQ(lower->GetFirstSentText(nstore::Side::kTarget), "leading blanks go");
    lower->SetFirstSentText("Replaced.", nstore::Side::kSource);
    EXPECT_EQ(lower->GetFirstSentText(nstore::Side::kSource), "Replaced.");
    const int before = store()->GetSentCount();
    lower->RemoveFirstSentence();
    EXPECT_EQ(store()->GetSentCount(), before - 1);
    // Sentence 2 moves up to first place, which also shows that SetFirstSentPair replaced sentence
    // 1 and did not insert a sentence before it.
    EXPECT_EQ(lower->GetFirstSentText(nstore::Side::kSource), "Sentence 2.");
}

TEST_F(EditTest, ContextMenusByColumnAndState) {
    // The gap column of an EJ pane: the option menu without the claim item
    // (the edition is not IPX without settings).
    Show();
    // Two pixels left of the source text lies the gap column, where the pane offers its option
    // menu and not the text menu.
    const int gapX = lower->GetDisplay()->GetSourceLeft() - 2;
    // ContextMenuAt only describes the menu: its number and the ids to remove or disable.
    // OnRButtonUp, further down, shows a finished menu built to match.
    DquorinContextMenu menu = lower->ContextMenuAt(gapX, 10);
    EXPECT_EQ(menu.menu, CquorinEdit::kMenuOptionEJ);
    EXPECT_NE(std::find(menu.removed.begin(), menu.removed.end(), kCmdTranslateRange),
              menu.removed.end());
    // A text column without a selection: cut and copy are disabled.
    menu = lower->ContextMenuAt(lower->GetDisplay()->GetSourceLeft() + 10, 10);
    EXPECT_EQ(menu.menu, CquorinEdit::kMenuTextEJ);
    EXPECT_NE(std::find(menu.disabled.begin(), menu.disabled.end(), kCmdEditCopy),
              menu.disabled.end());
    EXPECT_EQ(view->GetActivePane(), lower.get());

    // A right-button release shows that menu through the pane's window, the
    // removed items left out and the disabled ones disabled.
    lower->OnRButtonUp(lower->GetDisplay()->GetSourceLeft() + 10, 10);
    ASSERT_EQ(lowerHost.menus.size(), 1u);
    // Asserted first because the next line dereferences the result, which is null for an id that
    // is not in the menu.
    ASSERT_NE(FindItem(lowerHost.menus[0].items, kCmdEditCopy), nullptr);
    EXPECT_FALSE(FindItem(lowerHost.menus[0].items, kCmdEditCopy)->enabled);
    ASSERT_NE(FindItem(lowerHost.menus[0].items, kCmdEditEquiv), nullptr);
    EXPECT_TRUE(FindItem(lowerHost.menus[0].items, kCmdEditEquiv)->enabled);
    lower->OnRButtonUp(gapX, 10);
    ASSERT_EQ(lowerHost.menus.size(), 2u);
    EXPECT_EQ(FindItem(lowerHost.menus[1].items, kCmdTranslateRange), nullptr);
}

TEST_F(EditTest, RightClickInsideASentenceRangeKeepsIt) {
    Show();
    lower->SelectSentences(2, 4, 0);
    int x = 0;
    int y = 0;
    // PosToPoint gives the place of a character in the laid-out pane; the two pixels added to y
    // put the press inside the row and not on its edge. Sentence 3 lies within the selected 2 to
    // 4, so the range survives.
    lower->PosToPoint({3, 2, 0, nstore::Side::kSource}, &x, &y);
    lower->OnRButtonDown(x, y + 2);
    const auto range = lower->GetSelSentRange(nstore::ListMode::kSentences);
    EXPECT_NE(range.kind, 0);
    EXPECT_EQ(range.first, 2);
    // Sentence 5 is the first one outside the range, so this press drops the selection and the
    // kind becomes 0.
    lower->PosToPoint({5, 2, 0, nstore::Side::kSource}, &x, &y);
    lower->OnRButtonDown(x, y + 2);
    EXPECT_EQ(lower->GetSelectionKind(), 0);
}

TEST_F(EditTest, ContextMenuShowsTheUsersKeysThroughPopups) {
    Show();
    const int textX = lower->GetDisplay()->GetSourceLeft() + 10;
    lower->OnRButtonUp(textX, 10);
    ASSERT_EQ(lowerHost.menus.size(), 1u);
    EXPECT_EQ(FindItem(lowerHost.menus[0].items, kCmdEditCopy)->label, plat::Sjis("コピー(&C)"))
        << "no shortcut manager: no key texts";

    AccelFakeResources resources;
    AccelMenuNode bar;
    // The label given here for kCmdPhraseSetFirst is not the one expected below. The key text is
    // matched by command id and added after a tab, while the pane's menu keeps its own label.
    bar.items = {MenuPopup("編集(&E)", {MenuItem(kCmdEditCopy, "コピー(&C)"),
                                        MenuItem(kCmdPhraseSetFirst, "句の設定(&K)")})};
    resources.bars[611] = bar;
    CoptAccelDataMgr manager(resources, "");
    manager.Initialize();
    manager.LoadUserAccel();
    env.options = &manager;
    lower->OnRButtonUp(textX, 10);
    // The manager is local to this test, so env must let go of it before the test ends.
    env.options = nullptr;
    ASSERT_EQ(lowerHost.menus.size(), 2u);
    const std::vector<DeditMenuItem>& items = lowerHost.menus[1].items;
    EXPECT_EQ(FindItem(items, kCmdEditCopy)->label, plat::Sjis("コピー(&C)\tCtrl+C"));
    EXPECT_EQ(FindItem(items, kCmdPhraseSetFirst)->label, plat::Sjis("自動判別\tCtrl+K"))
        << "inside the phrase pop-up";
    EXPECT_EQ(FindItem(items, kCmdEditUndo)->label, plat::Sjis("元に戻す(&U)"))
        << "a command in no menu has no key";
}

TEST_F(EditTest, TranslationCommandsNeedTheEngineAndAFreeMemory) {
    // The flag stays set for the whole test, so the option run and the style dialog below get
    // through while the memory is still busy.
    env.tmBusy = true;
    lower->OnCommand(kCmdTranslate);
    // Of returns the calls recorded for one command family of a pane, as pairs of command id and
    // second parameter. A refused command leaves no call and is not remembered either, hence the
    // -1.
    EXPECT_TRUE(Of(lower.get(), EcmdFamily::kTrs).calls.empty());
    EXPECT_EQ(lower->GetLastTrsCommand(), -1);
    // Option runs are not held back and are remembered.
    lower->OnCommand(kCmdTranslateRange);
    EXPECT_EQ(lower->GetLastTrsCommand(), kCmdTranslateRange);
    // The style dialog gets the direction and a second parameter.
    lower->OnCommand(kCmdStyleDialog);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kTrs).calls.back(),
              (std::pair<int, int>{kCmdStyleDialog, 0}));
}

TEST_F(EditTest, DoubleClickPastTheEndSelectsTheWholeSide) {
    Show();
    int x = 0;
    int y = 0;
    lower->PosToPoint({2, 0, 0, nstore::Side::kSource}, &x, &y);
    // The x lies twenty pixels before the translation column, to the right of the short source
    // text, and the y comes from the row of sentence 2. The point is therefore in the source
    // column but on no character.
    lower->OnLButtonDblClk(lower->GetDisplay()->GetTranslationLeft() - 20, y + 2);
    EXPECT_NE(lower->GetSelectionType(), 0);
    EXPECT_EQ(lower->Caret().sentence, 2);
    // Offset 11 is the end of "Sentence 2.", so the caret stands behind the last character.
    EXPECT_EQ(lower->Caret().offset, 11);
    ASSERT_FALSE(env.messages.Messages().empty());
    EXPECT_EQ(env.messages.Messages().back().id, 40329u);
    // On a character the word goes to the dictionary look-up.
    lower->OnLButtonDblClk(x + 2, y + 2);
    // The list holds a single look-up although there were two double clicks: the first one, past
    // the text, sent none.
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kTdic).Ids(), std::vector<int>{kCmdDictLookup});
}

TEST_F(EditTest, CtrlClickListsTenOfTwelveNestedPhrases) {
    // This becomes sentence 6, after the five from the set-up.
    Add("A sentence long enough for twelve nested phrases around one word.", "");
    for (int i = 0; i < 12; ++i) {
        // The start goes up from 0 to 11 while the third argument goes down from 60 to 49, so the
        // phrases nest and offset 20, pressed below, lies inside all twelve.
        ASSERT_EQ(store()->AddPhraseAt(6, i, 60 - i, nstore::ListMode::kSentences, 2, 1), 0) << i;
    }
    Show();
    // Brings sentence 6 into the shown part before its position is turned into a point for the
    // mouse.
    lower->ScrollToSentence(6);
    int x = 0;
    int y = 0;
    lower->PosToPoint({6, 20, 0, nstore::Side::kSource}, &x, &y);
    // The pane asks its host for the state of Ctrl; the last argument of OnLButtonDown stands for
    // Shift.
    lowerHost.ctrl = true;
    lower->OnLButtonDown(x + 1, y + 2, false);
    ASSERT_FALSE(env.messages.Messages().empty());
    const CmsgMessage list = env.messages.Messages().back();
    EXPECT_EQ(list.style, 0x201u);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the notice.
    EXPECT_EQ(list.text.rfind(plat::Sjis("レベル10以上は表示できません。\n"), 0), 0u);
    size_t lines = 0;
    // The notice does not contain the word searched for, so the hits count the phrase entries
    // alone: ten of the twelve, with levels from 10 up left out.
    for (size_t at = list.text.find(plat::Sjis("フレーズ")); at != std::string::npos;
         at = list.text.find(plat::Sjis("フレーズ"), at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 10u);
    EXPECT_NE(list.text.find(plat::Sjis("原文側")), std::string::npos);
    // Without Ctrl one phrase is reported.
    lowerHost.ctrl = false;
    lower->OnLButtonDown(x + 1, y + 2, false);
    EXPECT_EQ(env.messages.Messages().back().style, 0x100u);
}

// A press on a word the engine highlighted lists its equivalents from the
// word's start, with or without Shift, and never opens a popup, which the
// second click of a double click or the keys after the press would meet; a
// press elsewhere clears the lists.
TEST_F(EditTest, PressOnAHighlightedWordListsItsEquivalents) {
    Show();
    NPhraseSel ranges;
    ranges.srcCount = 1;
    // The first source range runs from offset 2 to 5. The press lands on offset 4, inside it, and
    // the caret is expected at 2, the start of the range.
    ranges.ranges[0][0] = 2;
    ranges.ranges[0][1] = 5;
    lower->SetPhraseSelection(2, ranges, 0, 0);
    int x = 0;
    int y = 0;
    lower->PosToPoint({2, 4, 0, nstore::Side::kSource}, &x, &y);
    lower->OnLButtonDown(x + 1, y + 2, false);
    EXPECT_EQ(lower->Caret(), (nstore::Position{2, 2, 0, nstore::Side::kSource}));
    using Calls = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).calls, (Calls{{kCmdEditEquiv, 1}}));
    lower->OnLButtonDown(x + 1, y + 2, true);
    // The complete list is compared, so a further command sent by either press, such as one
    // opening a popup, would fail here.
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).calls,
              (Calls{{kCmdEditEquiv, 1}, {kCmdEditEquiv, 1}}));
    lower->PosToPoint({3, 1, 0, nstore::Side::kSource}, &x, &y);
    lower->OnLButtonDown(x + 1, y + 2, false);
    EXPECT_EQ(Of(lower.get(), EcmdFamily::kEdit).Ids().back(), kCmdEditWordListClear);
    EXPECT_EQ(lower->Caret().sentence, 3);
}

}  // namespace

namespace {

class SideTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        Add("A b.", plat::Sjis("一"));
        Add("C.", plat::Sjis("二"));
        Add("D.", plat::Sjis("三"));
    }
    // Takes a copy of one side, 0 for the source and 1 for the translation, in sentence order. A
    // null text becomes "", so a missing text and an empty one compare equal.
    std::vector<std::string> Side(int side) {
        std::vector<std::string> texts;
        for (int s = 1; s <= store()->GetSentCount(); ++s) {
            const char* text =
                store()->GetText(s, nstore::SideOf(side), nstore::ListMode::kSentences);
            texts.push_back(text != nullptr ? text : "");
        }
        return texts;
    }
    using Texts = std::vector<std::string>;
};

// A split moves the rest of one side into a new sentence and no other
// sentence's sides; a join with the sentence above or below puts the two
// back together, both sides, and undo gives back what was there.
TEST_F(SideTest, SplitAndJoinKeepEveryOtherPair) {
    const Texts source{"A b.", "C.", "D."};
    const Texts translation{plat::Sjis("一"), plat::Sjis("二"), plat::Sjis("三")};
    lower->SetCaretPos({.sentence = 1, .offset = 2});
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideBreak), 0);
    // Offset 2 lies behind the blank of "A b.", so the blank stays with the upper part and a later
    // join gives back the exact text. The translation stays with the upper part too, which leaves
    // the new sentence's other side empty.
    EXPECT_EQ(Side(0), (Texts{"A ", "b.", "C.", "D."}));
    EXPECT_EQ(Side(1), (Texts{plat::Sjis("一"), "", plat::Sjis("二"), plat::Sjis("三")}));
    EXPECT_EQ(lower->Caret(), (nstore::Position{2, 0, 0, nstore::Side::kSource}));
    EXPECT_TRUE(store()->IsModified());

    // The join above puts the caret where the joined text begins.
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideJoinAbove), 0);
    EXPECT_EQ(Side(0), source);
    EXPECT_EQ(Side(1), translation);
    EXPECT_EQ(lower->Caret(), (nstore::Position{1, 2, 0, nstore::Side::kSource}));

    // A translation split at its start, joined from the sentence above.
    lower->SetCaretPos({.sentence = 2, .side = nstore::Side::kTarget});
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideBreak), 0);
    EXPECT_EQ(Side(0), (Texts{"A b.", "", "C.", "D."}));
    // At offset 0 there is nothing to leave behind, so "C." moves down together with its
    // translation and sentence 2 becomes empty on both sides.
    EXPECT_EQ(Side(1), (Texts{plat::Sjis("一"), "", plat::Sjis("二"), plat::Sjis("三")}));
    // The caret goes back to the empty sentence so that the join below draws the pair from
    // sentence 3 up into it.
    lower->SetCaretPos({.sentence = 2, .side = nstore::Side::kTarget});
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideJoinBelow), 0);
    EXPECT_EQ(Side(0), source);
    EXPECT_EQ(Side(1), translation);
}

TEST_F(SideTest, UndoPutsTheSentencesBackAndRedoSplitsAgain) {
    ASSERT_EQ(store()->SetMark(3, 1, nstore::ListMode::kSentences, 0), 0);
    const uint64_t marks = store()->GetMarks(3, nstore::ListMode::kSentences);
    // Without a mark to begin with, the comparisons after each undo would hold even if marks were
    // lost.
    ASSERT_NE(marks, 0u);
    const Texts source{"A b.", "C.", "D."};
    const Texts translation{plat::Sjis("一"), plat::Sjis("二"), plat::Sjis("三")};
    lower->SetCaretPos({.sentence = 1, .offset = 2});
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideBreak), 0);
    const Texts broken{"A ", "b.", "C.", "D."};
    ASSERT_EQ(Side(0), broken);
    ASSERT_NE(store()->GetUndoType(), 0);

    ASSERT_EQ(store()->Undo(), 0);
    EXPECT_EQ(Side(0), source);
    EXPECT_EQ(Side(1), translation);
    EXPECT_EQ(store()->GetMarks(3, nstore::ListMode::kSentences), marks);
    // Undo is called on the store, not on the pane, yet the pane's caret returns to where the
    // split was made.
    EXPECT_EQ(lower->Caret(), (nstore::Position{1, 2, 0, nstore::Side::kSource}));

    ASSERT_TRUE(store()->CanRedo());
    ASSERT_EQ(store()->Redo(), 0);
    EXPECT_EQ(Side(0), broken);
    ASSERT_EQ(store()->Undo(), 0);
    EXPECT_EQ(Side(0), source);

    // A join above is undone too.
    lower->SetCaretPos({.sentence = 3, .side = nstore::Side::kTarget});
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideJoinAbove), 0);
    EXPECT_EQ(Side(1), (Texts{plat::Sjis("一"), plat::Sjis("二三")}));
    // The join takes both sides along although the caret is in the translation. The sources get a
    // blank between them, "C." and "D." giving "C. D.", while the Japanese texts meet directly; "A
    // " and "b." in the test above did not get a second blank.
    EXPECT_EQ(Side(0), (Texts{"A b.", "C. D."}));
    ASSERT_EQ(store()->Undo(), 0);
    EXPECT_EQ(Side(1), translation);
    EXPECT_EQ(Side(0), source);
    EXPECT_EQ(store()->GetMarks(3, nstore::ListMode::kSentences), marks);
}

// A break on the last row shown moves the view to the caret's new row.
TEST_F(SideTest, ABreakAtTheEndBringsTheCaretIntoView) {
    for (int i = 0; i < 60; ++i) {
        Add("E.", plat::Sjis("四"));
    }
    Show();
    const int last = store()->GetSentCount();
    lower->SetCaretPos({.sentence = last});
    lower->EnsureCaretVisible();
    const int top = lower->GetDisplay()->GetTopSentence();
    // If all 63 sentences fitted into the pane, nothing would have to scroll and the check on the
    // top sentence below would mean nothing.
    ASSERT_GT(top, 1);
    ASSERT_EQ(lower->EditSide(CeditNEditBase::kSideBreak), 0);
    EXPECT_EQ(lower->GetCaretSentence(), last + 1);
    EXPECT_GT(lower->GetDisplay()->GetTopSentence(), top);
    // A result of 0 means no scrolling was needed, so the break itself had already brought the new
    // row into view.
    EXPECT_EQ(lower->EnsureCaretVisible(), 0) << "the caret's row is shown";
}

TEST_F(SideTest, NothingAboveTheFirstOrBelowTheLast) {
    lower->SetCaretPos({.sentence = 1});
    EXPECT_EQ(lower->EditSide(CeditNEditBase::kSideJoinAbove), -1);
    lower->SetCaretPos({.sentence = 3, .side = nstore::Side::kTarget});
    EXPECT_EQ(lower->EditSide(CeditNEditBase::kSideJoinBelow), -1);
    EXPECT_EQ(Side(0), (Texts{"A b.", "C.", "D."}));
    // Loading the pairs in the set-up does not count as a change, so a modified store here could
    // only come from one of the refused joins.
    EXPECT_FALSE(store()->IsModified());
}

}  // namespace

namespace {

class WordTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        Add("Open the file now.", plat::Sjis("ファイルを開く"));
        Add("Second.", "");
        Show();
    }
};

TEST_F(WordTest, DoubleClickOnACharacterSelectsItsWord) {
    int x = 0;
    int y = 0;
    lower->PosToPoint({1, 10, 0, nstore::Side::kSource}, &x, &y);
    lower->OnLButtonDblClk(x + 1, y + 2);
    std::string text;
    int start = 0;
    int end = 0;
    lower->GetCurTextAndSel(&text, &start, &end);
    // Offset 10 is the "i" of "file". The selection runs from 9 up to but not including 13, so the
    // difference is the length of the word.
    EXPECT_EQ(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), "file");
    // Its equivalents follow, with what they cannot find on the status line.
    const auto& calls = Of(lower.get(), EcmdFamily::kEdit).calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::pair<int, int>{kCmdEditEquiv, 1}),
              calls.end());
}

TEST_F(WordTest, CurrentTextAndSelectionForTheMemory) {
    std::string text;
    // Neither -1 is a result expected below, so a call that left the numbers unwritten would be
    // noticed.
    int start = -1;
    int end = -1;
    // The word at the caret, on the Japanese side by its kind of characters.
    lower->SetCaretPos({.sentence = 1, .offset = 2, .side = nstore::Side::kTarget});
    lower->GetCurTextAndSel(&text, &start, &end);
    EXPECT_EQ(text, plat::Sjis("ファイルを開く"));
    // Each of these characters takes two bytes. Offset 2 is the second one, and the word is the
    // four katakana, bytes 0 to 8; it ends where the hiragana begins.
    EXPECT_EQ(std::vector<int>({start, end}), std::vector<int>({0, 8}));
    // A selection inside one side.
    lower->SetSelection(nstore::Position{1, 5, 0, nstore::Side::kSource},
                        nstore::Position{1, 13, 0, nstore::Side::kSource}, 2);
    lower->GetCurTextAndSel(&text, &start, &end);
    // The text is the whole sentence even when only a part is selected; the two numbers, 5 and 13
    // for "the file", mark that part.
    EXPECT_EQ(text, "Open the file now.");
    EXPECT_EQ(std::vector<int>({start, end}), std::vector<int>({5, 13}));
    // Over two sentences: nothing.
    lower->SetSelection(nstore::Position{1, 5, 0, nstore::Side::kSource},
                        nstore::Position{2, 3, 0, nstore::Side::kSource}, 2);
    lower->GetCurTextAndSel(&text, &start, &end);
    EXPECT_EQ(text, "");
    EXPECT_EQ(std::vector<int>({start, end}), std::vector<int>({0, 0}));
}

}  // namespace
