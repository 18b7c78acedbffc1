// Undo, the clipboard commands and their messages, select all and the
// bookmark category switch, over a real pane and a memory clipboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/clipboardMemory.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"

namespace {

class CmdEditClipboard : public CmdTest {
  protected:
    void SetUp() override {
        CmdTest::SetUp();
        Add("one two", "uno");
        Add("three", "tres");
        Show();
        store()->SetClipboard(&clipboard);
    }
    // Each call builds a new command, so what lasts from one to the next lives in the pane, the
    // store and the clipboard.
    int Run(int id, int third = 0) {
        CcmdEdit command(Context());
        return command.Execute(id, DcmdEditArgs{.third = third});
    }
    std::optional<std::string> Clipboard() {
        clipboard.Open();
        auto text = clipboard.GetText();
        clipboard.Close();
        return text;
    }
    // Needs at least one message reported, since back() on an empty list is undefined.
    CmsgMessage Last() { return messages.Messages().back(); }

    plat::ClipboardMemory clipboard;
};

TEST_F(CmdEditClipboard, CopyCutPasteAndUndoWithTheirMessages) {
    pane->SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                       nstore::Position{1, 3, 0, nstore::Side::kSource}, 2);
    EXPECT_EQ(Run(kCmdEditCopy), kCmdDone);
    EXPECT_EQ(Last().id, 40062u);
    EXPECT_EQ(Clipboard(), std::optional<std::string>("one"));
    // The copy left the selection in place, so the cut takes the same three characters.
    EXPECT_EQ(Run(kCmdEditCut), kCmdDone);
    EXPECT_EQ(Last().id, 40061u);
    EXPECT_EQ(Visible(1, 0), " two");
    // Offset 5 is the end of "three", so the pasted text is appended.
    pane->SetCaretPos({.sentence = 2, .offset = 5});
    EXPECT_EQ(Run(kCmdEditPaste), kCmdDone);
    EXPECT_EQ(Last().id, 40063u);
    EXPECT_EQ(Visible(2, 0), "threeone");
    // One undo takes back the paste, the latest change.
    EXPECT_EQ(Run(kCmdEditUndo), kCmdDone);
    EXPECT_EQ(Visible(2, 0), "three");

    pane->ClearSelection(0);  // nothing to copy
    EXPECT_EQ(Run(kCmdEditCopy), kCmdFailed);
    EXPECT_EQ(Last().id, 40066u);
    EXPECT_EQ(Last().style, 0x2100u);
}

TEST_F(CmdEditClipboard, SelectAllAndBookmarkCategories) {
    // The side the caret is on decides which side gets selected; the end below, offset 4 in
    // sentence 2, is the length of "tres".
    pane->SetCaretPos({.sentence = 1, .side = nstore::Side::kTarget});
    EXPECT_EQ(Run(kCmdEditSelectAll), kCmdDone);
    const nstore::Selection selection = pane->GetSelection();
    EXPECT_EQ(selection.start.sentence, 1);
    EXPECT_EQ(selection.start.side, nstore::Side::kTarget);
    EXPECT_EQ(selection.end, (nstore::Position{2, 4, 0, nstore::Side::kTarget}));

    store()->SetCategories({{"a", 0xFF}, {"b", 0xFF00}});
    // Showing the pane may already have drawn, so the count starts again here.
    host.draws = 0;
    EXPECT_EQ(Run(kCmdBookmarkSwitchFirst, 0), kCmdDone);  // already current: no repaint
    EXPECT_EQ(host.draws, 0);
    EXPECT_EQ(Run(kCmdBookmarkSwitchFirst + 1, 1), kCmdDone);
    EXPECT_EQ(store()->GetCurrentCategory(), 1u);
    EXPECT_GT(host.draws, 0);
    // Two categories are set, so an index of 5 has nothing to switch to.
    EXPECT_EQ(Run(kCmdBookmarkSwitchFirst + 5, 5), kCmdFailed);
}

}  // namespace
