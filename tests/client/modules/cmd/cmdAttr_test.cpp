// The phrase commands over a real pane core: the kind codes by direction,
// and the bulk phrase dialog's decisions (start text, find over several
// lines, set and release over every match, closing).
#include <gtest/gtest.h>

#include "client/modules/cmd/attr/attrPhraseCollectDlgCore.h"
#include "client/modules/cmd/attr/cmdAttr.h"
#include "client/modules/find/findSearchState.h"
#include "client/seams/quorinCommandIds.h"
#include "trmFixture.h"

namespace {

class CmdAttr : public TrmTest {
  public:
    // The search strings and flags are static, one set per direction, and outlive a test. Without
    // this reset the next test's dialog would start from what this one left.
    void TearDown() override {
        TrmTest::TearDown();
        for (int direction : {0, 1}) {
            CfindSearchState::Strings(direction).clear();
            CfindSearchState::Flags(direction) = CfindSearchState::kDefaultFlags;
        }
    }
    void UseJapaneseToEnglish() {
        // Create makes a new pane, so edit.core has to be pointed at it afterwards; the earlier
        // pointer belongs to the pane it replaced.
        Create(CeditNEditBase::kUpperPane);
        edit.core = pane.get();
        frame.tranKind = 1;
    }
    // Builds a new command from the current context on each call, so a test can clear edit.core or
    // frame.view and see the effect on its next Run.
    int Run(int id) {
        CcmdAttr command(Context());
        return command.Execute(id);
    }
    // Sentences count from 1 and the end offset is exclusive: Select(1, 4, 7) on "the cat sat"
    // covers "cat".
    void Select(int sentence, int from, int to) {
        pane->SetSelection(nstore::Position{sentence, from, 0, nstore::Side::kSource},
                           nstore::Position{sentence, to, 0, nstore::Side::kSource}, 2);
    }
    // The kind of the innermost phrase at the position, -1 without one.
    int KindAt(int sentence, int offset) {
        // Moves the caret to ask, so a test that needs the selection must read it before calling
        // this.
        Caret(sentence, offset);
        int kind = 0;
        return pane->GetPhraseKindAtCaret(&kind) > 0 ? kind : -1;
    }
    // Gives sentence:start-end, such as "1:8-11". The end's sentence is not printed, so this suits
    // selections within one sentence.
    std::string Selection() {
        const nstore::Selection selection = pane->GetSelection();
        return std::to_string(selection.start.sentence) + ":" +
               std::to_string(selection.start.offset) + "-" + std::to_string(selection.end.offset);
    }
};

TEST_F(CmdAttr, CommandsPassTheKindOfTheDirection) {
    struct Case {
        int id;
        int ejKind;
        int jeKind;
    };
    // Automatic is 0 in Japanese to English; kinds it lacks pass 0 too.
    const Case cases[] = {{kCmdPhraseSetFirst, 5, 0},      {kCmdPhraseSetFirst + 1, 4, 12},
                          {kCmdPhraseSetFirst + 2, 6, 8},  {kCmdPhraseSetFirst + 4, 8, 0},
                          {kCmdPhraseSetFirst + 7, 11, 9}, {kCmdPhraseSetLast, 12, 0}};
    for (int direction : {0, 1}) {
        if (direction == 1) {
            UseJapaneseToEnglish();
        }
        // One sentence for each case, so that a phrase set by one command cannot change what the
        // next case reads.
        for (size_t i = 0; i < std::size(cases); ++i) {
            Add("word here", "");
        }
        Show();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const int sentence = static_cast<int>(i) + 1;
            Select(sentence, 0, 4);
            EXPECT_EQ(Run(cases[i].id), kCmdDone);
            EXPECT_EQ(KindAt(sentence, 1), direction == 0 ? cases[i].ejKind : cases[i].jeKind)
                << "id " << cases[i].id << " direction " << direction;
        }
    }
}

TEST_F(CmdAttr, ChangeAndReleaseActOnThePhraseAtTheCaret) {
    Add("word here", "");
    Show();
    Select(1, 0, 4);
    // Sets kind 6 first so that the 4 expected below can only come from the change command. Moving
    // the caret then leaves no range selected, and the command has to find the phrase around the
    // caret.
    Run(kCmdPhraseSetFirst + 2);
    Caret(1, 1);
    EXPECT_EQ(Run(kCmdPhraseChangeFirst), kCmdDone);  // not translated
    EXPECT_EQ(KindAt(1, 1), 4);
    EXPECT_EQ(Run(kCmdPhraseRelease), kCmdDone);
    EXPECT_EQ(KindAt(1, 1), -1);
    edit.core = nullptr;
    EXPECT_EQ(Run(kCmdPhraseRelease), kCmdFailed);
}

TEST_F(CmdAttr, TheBulkDialogOpensWithTheFramesDirection) {
    EXPECT_EQ(Run(kCmdPhraseCollect), kCmdDone);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"PhraseCollectDlg"});
    frame.view = nullptr;
    EXPECT_EQ(Run(kCmdPhraseCollect), kCmdFailed);
}

TEST_F(CmdAttr, DialogStartsWithTheSelectionOrTheWordAtTheCaret) {
    Add("the cat sat", "");
    Show();
    Select(1, 4, 7);
    CattrPhraseCollectDlgCore selected(pane.get(), 0, msgApi);
    selected.Start();
    EXPECT_EQ(selected.GetSearchText(), "cat");
    EXPECT_TRUE(selected.CanSet());

    // The selection is still "cat", so this puts a phrase of kind 9 on it for the third dialog
    // below. The caret then moves to offset 9, inside "sat".
    pane->AddPhrase(9);
    Caret(1, 9);
    // Has to be stored before the dialog core starts, which takes its options from these shared
    // flags: match case on, regular expressions off.
    CfindSearchState::Flags(0) = nfind::kForward | nfind::kMatchCase;
    CattrPhraseCollectDlgCore atCaret(pane.get(), 0, msgApi);
    atCaret.Start();
    EXPECT_EQ(atCaret.GetSearchText(), "sat");
    EXPECT_EQ(Selection(), "1:8-11");
    EXPECT_TRUE(atCaret.GetMatchCase());
    EXPECT_FALSE(atCaret.GetRegExp());

    // Offset 5 lies inside the phrase on "cat", so the dialog preselects that phrase's kind and
    // offers to release it.
    Caret(1, 5);
    CattrPhraseCollectDlgCore onPhrase(pane.get(), 0, msgApi);
    onPhrase.Start();
    EXPECT_EQ(onPhrase.GetKindRows()[onPhrase.GetKindRow()].code, 9);
    EXPECT_TRUE(onPhrase.CanRemove());
    // The selected text no longer equals the search text, so set and release go off until a find
    // selects a new match.
    onPhrase.SetSearchText("other");
    EXPECT_FALSE(onPhrase.CanSet() || onPhrase.CanRemove());
    EXPECT_TRUE(onPhrase.CanFind());
}

TEST_F(CmdAttr, ApplyToAllCoversEveryMatchOfEveryLineOnceFromTheMiddle) {
    Add("the cat sat", "");
    Add("a dog and the cat", "");
    Add("no match", "");
    Add("cat food cat", "");
    Show();
    // Starts at sentence 2, so the match in sentence 1 is reached only by wrapping round. The five
    // matches are one in sentence 1, "dog" and "cat" in sentence 2 and two in sentence 4; none may
    // be counted twice.
    Caret(2, 0);
    CattrPhraseCollectDlgCore dialog(pane.get(), 0, msgApi);
    // Each line is a search string of its own, and the CR LF must not become part of one: the
    // stored strings are exactly "cat" and "dog".
    dialog.SetSearchText("cat\r\ndog");
    dialog.SetKindRow(2);  // noun phrase
    EXPECT_EQ(dialog.ApplyToAll(true), 5);
    EXPECT_EQ(CfindSearchState::Strings(0), (std::vector<std::string>{"cat", "dog"}));
    for (auto [sentence, offset] : {std::pair{1, 5}, {2, 3}, {2, 15}, {4, 1}, {4, 10}}) {
        EXPECT_EQ(KindAt(sentence, offset), 6) << sentence << ":" << offset;
    }
    EXPECT_EQ(Texts().back(), J("5 箇所フレーズをセットしました。"));

    // Set again: every match already carries a phrase of another kind,
    // which is changed in place.
    dialog.SetKindRow(7);
    EXPECT_EQ(dialog.ApplyToAll(true), 5);
    EXPECT_EQ(KindAt(4, 10), 11);
    EXPECT_EQ(dialog.ApplyToAll(false), 5);
    EXPECT_EQ(KindAt(2, 15), -1);
    EXPECT_EQ(Texts().back(), J("5 箇所フレーズを解除しました。"));
    // Changes add up over the dialog's life: 5 set, 5 changed to another kind and 5 released.
    EXPECT_EQ(dialog.GetChangeCount(), 15);
}

TEST_F(CmdAttr, ApplyToAllWithoutAMatchChangesNothing) {
    Add("the cat sat", "");
    Show();
    Select(1, 4, 7);
    CattrPhraseCollectDlgCore dialog(pane.get(), 0, msgApi);
    dialog.Start();
    // The selection the dialog started with is no match of the edited text.
    dialog.SetSearchText("horse");
    EXPECT_EQ(dialog.ApplyToAll(true), 0);
    EXPECT_EQ(Texts().back(), J("フレーズをセットできませんでした。"));
    EXPECT_EQ(KindAt(1, 5), -1);
}

TEST_F(CmdAttr, FindAndSetStepThroughMatchesAndClosingDropsUndoAfterSeveral) {
    Add("cat and cat", "");
    Show();
    Caret(1, 0);
    CattrPhraseCollectDlgCore dialog(pane.get(), 0, msgApi);
    dialog.SetSearchText("cat");
    // The search takes in a match that begins right at the caret, so the first hit is 0-3 and not
    // 8-11.
    ASSERT_TRUE(dialog.FindNextMatch());
    EXPECT_EQ(Selection(), "1:0-3");
    EXPECT_TRUE(dialog.CanSet());
    ASSERT_TRUE(dialog.SetPhrase());
    EXPECT_EQ(Selection(), "1:8-11");  // on to the next match
    // After a single change, closing leaves the undo in place.
    dialog.Close();
    EXPECT_NE(store()->GetUndoType(), 0);

    // The core can still be used after Close. This sets the phrase on the match at 8-11, the
    // second change, and the next Close therefore drops the undo.
    ASSERT_TRUE(dialog.SetPhrase());
    // Clears the modified mark so that finding it set after Close shows that Close marks the
    // document again when it drops the undo.
    store()->ResetModified();
    dialog.Close();
    EXPECT_EQ(store()->GetUndoType(), 0);
    EXPECT_TRUE(store()->IsModified());

    dialog.SetSearchText("horse");
    EXPECT_FALSE(dialog.FindNextMatch());
    EXPECT_FALSE(dialog.CanSet() || dialog.CanRemove());
}

}  // namespace
