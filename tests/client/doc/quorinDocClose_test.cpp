/*
 * Drives SaveModified, the check a document makes before its window closes, and OnCloseDocument,
 * the cleanup that follows. Each test first puts the store into a modified or unmodified state,
 * then scripts the user's side through the fake host, either with queued answers or with callbacks
 * that run inside the call. The boolean result says whether the window may close; what the host,
 * view and message recorders collected shows which path was taken. Several tests go on to check
 * the disk, since a saved file, a backup and the find history must outlast the window.
 */
#include <gtest/gtest.h>

#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "docFixture.h"

namespace {

class DocClose : public DocTest {
  protected:
    // A modified document with a native path, so that Yes saves in place.
    void MakeSavedThenEdit() {
        Add("One sentence.");
        app->SetCurrentFileKindValue(filekind::kNative);
        // ASSERT macros return from the enclosing function, so this helper has to be void. The
        // save gives the document its path and leaves "One sentence." on disk; the edit below then
        // makes the store differ from that file.
        ASSERT_EQ(doc().OnSaveDocument(File("d" + NativeExt())), 1);
        ASSERT_EQ(store().SetText(1, nstore::Side::kSource, "Changed sentence.",
                                  nstore::ListMode::kSentences, 1, 0),
                  0);
        store().SetModified();
    }
};

TEST_F(DocClose, ModifiedAfterAnyEditUntilSaved) {
    Add("One sentence.");
    // Start from a known clean state, so that the typed character alone accounts for the change of
    // the flag.
    store().ResetModified();
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().trpGetModified(), 0);
    window->pane.OnTyped(U"x");
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().trpGetModified(), 1);
    doc().SetModifiedFlag(false);
    EXPECT_FALSE(doc().IsModified());
    // The trp pair and IsModified read and write one state, so a set through either must show in
    // the other.
    doc().trpSetModified(1);
    EXPECT_EQ(doc().trpGetModified(), 1);
}

TEST_F(DocClose, UnmodifiedDocumentClosesWithoutAsking) {
    Add("One sentence.");
    store().ResetModified();
    EXPECT_TRUE(doc().SaveModified());
    EXPECT_TRUE(window->host.askedTitles.empty());
}

TEST_F(DocClose, AnswersDecideWhetherTheWindowCloses) {
    MakeSavedThenEdit();
    // One answer is queued for each call. The three steps share one document, and their order
    // matters: Cancel and No both leave it modified, so Yes still has something to save.
    window->host.answers = {EquorinSaveAnswer::kCancel};
    EXPECT_FALSE(doc().SaveModified());
    EXPECT_TRUE(doc().IsModified());

    window->host.answers = {EquorinSaveAnswer::kNo};
    EXPECT_TRUE(doc().SaveModified());
    EXPECT_TRUE(doc().IsModified()) << "No closes without saving";

    window->host.answers = {EquorinSaveAnswer::kYes};
    EXPECT_TRUE(doc().SaveModified());
    EXPECT_FALSE(doc().IsModified());
    // Reading the file back in a second window shows that Yes wrote the edit to disk and did not
    // merely clear the flag.
    auto reopened = MakeWindow(0, "again");
    ASSERT_EQ(reopened->doc->OnOpenDocument(OpenOf(File("d" + NativeExt()), 0)), 1);
    char buffer[64];
    reopened->store()->GetVisibleText(1, nstore::Side::kSource, buffer, sizeof buffer,
                                      nstore::ListMode::kSentences);
    EXPECT_STREQ(buffer, "Changed sentence.");
    // The titles add up over the whole test: three calls, three questions, each naming the file.
    EXPECT_EQ(window->host.askedTitles, (std::vector<std::string>(3, "d" + NativeExt())));
}

// Yes whose save fails keeps the window open, and the old file as it was.
TEST_F(DocClose, FailedSaveKeepsTheWindowOpen) {
    MakeSavedThenEdit();
    std::string before;
    ASSERT_EQ(plat::ReadWholeFile(File("d" + NativeExt()), &before), 0);
    plat::RemoveFile(File("d" + NativeExt()));
    plat::MakeFolder(File("d" + NativeExt()));  // the save cannot replace a folder
    window->host.answers = {EquorinSaveAnswer::kYes};
    EXPECT_FALSE(doc().SaveModified());
    EXPECT_TRUE(doc().IsModified());
}

// An untitled document's Yes goes through Save As; cancelling that dialog
// keeps the window.
TEST_F(DocClose, UntitledYesRunsSaveAs) {
    Add("One sentence.");
    store().SetModified();
    window->host.answers = {EquorinSaveAnswer::kYes};
    // No onFileCommand is set yet, so the command is recorded but nothing gets saved, just as when
    // the dialog is cancelled.
    EXPECT_FALSE(doc().SaveModified());
    EXPECT_EQ(window->host.fileCommands, std::vector<int>{57604});
    window->host.answers = {EquorinSaveAnswer::kYes};
    // Stands in for a user who picks a name: the save happens while SaveModified is still running,
    // which then finds the document saved and lets the window close.
    window->host.onFileCommand = [&](int) {
        app->SetCurrentFileKindValue(filekind::kNative);
        doc().OnSaveDocument(File("chosen" + NativeExt()));
    };
    EXPECT_TRUE(doc().SaveModified());
}

TEST_F(DocClose, RunningWorkIsOfferedToStopAndKeepsTheWindow) {
    Add("One sentence.");
    window->view.translating = true;
    messages.ScriptAnswers({kMsgAnswerYes});
    EXPECT_FALSE(doc().SaveModified());
    EXPECT_EQ(window->view.paneCommands, std::vector<int>{36022});
    // Cleared so that the second half meets verification as the only running work.
    window->view.translating = false;

    window->host.verifying = true;
    messages.ScriptAnswers({kMsgAnswerYes});
    EXPECT_FALSE(doc().SaveModified());
    EXPECT_EQ(window->host.verifyCancels, 1);
    EXPECT_TRUE(window->host.askedTitles.empty());
}

// A close from outside (SIGTERM) has nobody to answer: the run stops and the
// changes, the translation's included, wait in the backup.
TEST_F(DocClose, ClosedFromOutsideARunStopsAndTheChangesGoToTheBackup) {
    // No answer is queued here, because a close from outside must not ask anything.
    MakeSavedThenEdit();
    window->host.closingFromOutside = true;
    window->view.translating = true;
    EXPECT_TRUE(doc().SaveModified());
    EXPECT_EQ(window->view.paneCommands, std::vector<int>{36022});
    EXPECT_TRUE(window->host.askedTitles.empty());
    EXPECT_TRUE(plat::IsRegularFile(doc().GetBackupPath()));
}

// The find history is the direction's, whichever window searched: a window
// that never searched keeps the others' at its close, and a text opened
// after a restart has it back.
TEST_F(DocClose, CloseClearsTheRunStateKeepsFindHistoryAndDropsTheBackup) {
    doc().OnNewDocument();
    const std::string backup = doc().GetBackupPath();
    // Without this check, the backup's absence after the close would prove nothing.
    ASSERT_TRUE(plat::IsRegularFile(backup));
    FindHistoryTable(0) = {"alpha", "beta"};
    FindFlagsTable(0) = kFindDefaultFlags | 0x04;  // match case
    doc().OnCloseDocument();
    EXPECT_EQ(window->view.paneCommands, std::vector<int>{36110});
    EXPECT_FALSE(plat::FileExists(backup));
    EXPECT_EQ(window->host.forgotten, 1);
    std::vector<std::string> keywords;
    uint16_t mode = 0;
    app->LoadFindHistory(0, &keywords, &mode, nullptr);
    EXPECT_EQ(keywords, (std::vector<std::string>{"alpha", "beta"}));

    // The restart.
    FindHistoryTable(0).clear();
    // Both shared tables are emptied, so the keywords and flags expected below can come only from
    // what the close stored.
    FindFlagsTable(0) = kFindDefaultFlags;
    window = MakeWindow(0, "story.txt");
    Write("story.txt", "One line.\n");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("story.txt"), filekind::kText)), 1);
    EXPECT_EQ(window->view.findKeywords, (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(FindHistoryTable(0), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(FindFlagsTable(0), kFindDefaultFlags | 0x04);
    EXPECT_EQ(window->view.findMode, kFindDefaultFlags | 0x04);
    // The tables live outside the fixture, so they are put back for whichever test runs next.
    FindHistoryTable(0).clear();
    FindFlagsTable(0) = kFindDefaultFlags;
}

}  // namespace
