#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataReadFailureText.h"
#include "docFixture.h"
#include "platform/saveFailureText.h"

namespace {

class DocScript : public DocTest {};

TEST_F(DocScript, LoadKindWordsChooseTheKindAndTheDialogFilter) {
    Write("a.txt", "A sentence.\r\n");
    EXPECT_EQ(doc().trmLoad(File("a.txt"), "TEXT", 0), 1);
    EXPECT_EQ(doc().GetFileKind(), filekind::kText);
    EXPECT_EQ(window->host.busyChanges, (std::vector<bool>{true, false}));

    for (auto [word, filter] : {std::pair{"text", 2}, {"rtf", 8}, {"tmx", 9}, {"other", 0}}) {
        window->host.fileParams.clear();
        EXPECT_EQ(doc().trmLoad("", word, 0), 1);
        EXPECT_EQ(window->host.fileParams, std::vector<int>{filter}) << word;
    }
}

// An Office or PDF document loads through the document converter, whose
// UTF-8 text becomes the program's own text on the way.
TEST_F(DocScript, LoadConvertsOfficeTextForTheDocument) {
    plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
    Write("a.rtf", "{\\rtf1 A quoted sentence.\\par Second one.}");
    EXPECT_EQ(doc().trmLoad(File("a.rtf"), "rtf", 0), 1);
    plat::SetProgramFolderOverride("");
    char buffer[64];
    std::vector<std::string> sources;
    for (int s = 1; s <= store().GetSentCount(); ++s) {
        store().GetVisibleText(s, nstore::Side::kSource, buffer, sizeof buffer,
                               nstore::ListMode::kSentences);
        sources.push_back(buffer);
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"A quoted sentence.", "Second one."}));
    EXPECT_EQ(doc().GetFileKind(), filekind::kRtf);
    // The converted copies are gone.
    for (const std::string& path : ListFolder(app->GetWorkPath())) {
        EXPECT_EQ(path.find("$$"), std::string::npos) << path;
    }
}

// A script's text is read as the user's open reads it: a UTF-8 Japanese
// text opens and inserts as its Shift-JIS text, named after the file.
TEST_F(DocScript, LoadReadsATextOfAnotherEncoding) {
    const std::string utf8 = "これは日本語の文です。二番目の文です。\r\n";
    Write("ref.txt", plat::Sjis(utf8));
    auto reference = MakeWindow(1, "ref");
    ASSERT_EQ(reference->doc->OnOpenDocument(OpenOf(File("ref.txt"), filekind::kText)), 1);
    const std::string expected = Contents(*reference->store());
    ASSERT_EQ(reference->store()->GetSentCount(), 2) << expected;

    Write("u.txt", utf8);
    auto je = MakeWindow(1, "je");
    EXPECT_EQ(je->doc->trmLoad(File("u.txt"), "text", 0), 1);
    EXPECT_EQ(Contents(*je->store()), expected);
    EXPECT_EQ(je->doc->GetPathName(), File("u.txt"));
    EXPECT_EQ(je->doc->trmLoad(File("u.txt"), "text", 1), 1);
    EXPECT_EQ(je->store()->GetSentCount(), 4);
    for (const std::string& path : ListFolder(app->GetWorkPath())) {
        EXPECT_EQ(path.find("$$"), std::string::npos) << path;
    }
}

TEST_F(DocScript, SaveTrfWritesANativeFileWhateverTheExtension) {
    Add("A sentence.");
    EXPECT_EQ(doc().trmSave(File("out.xyz"), "trf"), 1);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("out.xyz"), &bytes), 0);
    auto other = MakeWindow(0, "other");
    EXPECT_EQ(other->doc->OnOpenDocument(OpenOf(File("out.xyz"), filekind::kNative)), 1);
    EXPECT_EQ(Contents(*other->store()), Contents(store()));
    EXPECT_EQ(app->GetCurrentFileKind(), 0);
}

// A script's save that the system refuses (the file's name in a team's
// folder became a link to a private file of the user's) fails with the
// reason the window's Save gives, which the automation answers the script
// with, and leaves the linked file as it was. Before, the window's store had
// no message service and the script got a bare 0.
TEST_F(DocScript, RefusedSaveFailsWithTheReason) {
    store().SetMsgApi(nullptr);
    Add("One sentence.");
    ASSERT_EQ(plat::MakeFolderChain(File("team")), 0);
    ASSERT_EQ(chmod(File("team").c_str(), 0777), 0);
    Write("private.txt", "private");
    const std::string path = File("team/doc" + NativeExt());
    ASSERT_EQ(symlink(File("private.txt").c_str(), path.c_str()), 0);
    messages.Clear();

    EXPECT_EQ(doc().trmSave(path, "trf"), 0);
    ASSERT_FALSE(messages.Messages().empty());
    const CmsgMessage shown = messages.Messages().back();
    EXPECT_EQ(shown.id, 40230u);
    EXPECT_NE(shown.text.find(path), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(plat::SaveFailureText(ELOOP)), std::string::npos) << shown.text;
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("private.txt"), &bytes), 0);
    EXPECT_EQ(bytes, "private");
    EXPECT_EQ(store().GetMsgApi(), nullptr);
}

// Each script load that fails leaves the document as it was, emptied or not.
TEST_F(DocScript, FailedLoadsLeaveTheStoreUnchanged) {
    Add("Kept.", plat::Sjis("保持。"));
    Add("Also kept.");
    const std::string before = Contents(store());
    EXPECT_EQ(doc().trmLoadLine(File("missing"), 0), 0);
    EXPECT_EQ(doc().trmLoadLine(File("missing"), 3), 0);
    EXPECT_EQ(doc().trmLoadPair(File("missing"), File("missing")), 0);
    Write("src.txt", "Source one.\r\n");
    EXPECT_EQ(doc().trmLoadPair(File("src.txt"), File("missing")), 0);
    EXPECT_EQ(doc().trmLoad(File("missing.txt"), "text", 2), 0);
    EXPECT_EQ(Contents(store()), before);
}

TEST_F(DocScript, LoadLineInsertsAfterTheSentenceBeforeTheCaret) {
    Add("One.");
    Add("Two.");
    window->pane.SetCaretPos({.sentence = 2});
    Write("lines.txt", "New line.\r\n");
    EXPECT_EQ(doc().trmLoadLine(File("lines.txt"), 1), 1);
    char buffer[64];
    std::vector<std::string> sources;
    for (int s = 1; s <= store().GetSentCount(); ++s) {
        store().GetVisibleText(s, nstore::Side::kSource, buffer, sizeof buffer,
                               nstore::ListMode::kSentences);
        sources.push_back(buffer);
    }
    EXPECT_EQ(sources, (std::vector<std::string>{"One.", "New line.", "Two."}));
    EXPECT_TRUE(doc().IsModified());
}

TEST_F(DocScript, ClipboardRoundTripNormalisesLineEnds) {
    Write("in.txt", "first\rsecond\r\nthird");
    Add("x");
    EXPECT_EQ(doc().trmIsEmptyClip(), 1);
    EXPECT_EQ(doc().trmCopyFileToClip(File("in.txt")), 1);
    EXPECT_EQ(doc().trmIsEmptyClip(), 0);
    window->host.clipboard.Open();
    EXPECT_EQ(window->host.clipboard.GetText(), "first\r\nsecond\r\nthird\r\n");
    window->host.clipboard.Close();
    EXPECT_EQ(doc().trmCopyClipToFile(File("out.txt")), 1);
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("out.txt"), &bytes), 0);
    EXPECT_EQ(bytes, "first\nsecond\nthird\n");
    Write("empty.txt", "");
    messages.Clear();
    EXPECT_EQ(doc().trmCopyFileToClip(File("empty.txt")), 0);
    EXPECT_TRUE(messages.Messages().empty());
    // A sparse terabyte is refused before it is read, and a missing file
    // cannot be: the user is told which file and why; the clipboard stays.
    Write("sparse.txt", "");
    ASSERT_EQ(truncate(File("sparse.txt").c_str(), off_t{1} << 40), 0);
    for (const auto& [name, why] : {std::pair{"sparse.txt", std::string("1,099,511,627,776")},
                                    std::pair{"missing.txt", ReadFailureText(ENOENT)}}) {
        messages.Clear();
        EXPECT_EQ(doc().trmCopyFileToClip(File(name)), 0);
        const std::vector<CmsgMessage> shown = messages.Messages();
        ASSERT_EQ(shown.size(), 1u) << name;
        const CmsgMessage& told = shown[0];
        EXPECT_EQ(told.style, static_cast<unsigned>(kMsgStyleFailure));
        EXPECT_NE(told.text.find(File(name)), std::string::npos) << told.text;
        EXPECT_NE(told.text.find(why), std::string::npos) << told.text;
    }
    window->host.clipboard.Open();
    EXPECT_EQ(window->host.clipboard.GetText(), "first\r\nsecond\r\nthird\r\n");
    window->host.clipboard.Close();
}

// Japanese text on the clipboard of an English-to-Japanese document is
// questioned, and only Yes goes on.
TEST_F(DocScript, ClipboardOfTheOtherLanguageIsQuestioned) {
    const std::string japanese = plat::Sjis("これは日本語の文章です。翻訳してください。");
    window->host.clipboard.Open();
    window->host.clipboard.Empty();
    window->host.clipboard.SetText(japanese);
    window->host.clipboard.Close();
    messages.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(doc().trmCopyClipToFile(File("j.txt")), 0);
    messages.ScriptAnswers({kMsgAnswerYes});
    EXPECT_EQ(doc().trmCopyClipToFile(File("j.txt")), 1);
}

TEST_F(DocScript, OpenTextPathTranslatesTheClipboardText) {
    Add("Old.");
    window->host.clipboard.Open();
    window->host.clipboard.Empty();
    window->host.clipboard.SetText("Clipboard sentence.");
    window->host.clipboard.Close();
    doc().OpenTextPath(File("clip.txt"));
    EXPECT_EQ(window->host.mainCommands, std::vector<int>{36056});
    EXPECT_TRUE(doc().IsModified());
    char buffer[64];
    store().GetVisibleText(1, nstore::Side::kSource, buffer, sizeof buffer,
                           nstore::ListMode::kSentences);
    EXPECT_STREQ(buffer, "Clipboard sentence.");

    // Nothing on the clipboard: the document stays as it is.
    window->host.clipboard.Open();
    window->host.clipboard.Empty();
    window->host.clipboard.Close();
    const std::string before = Contents(store());
    doc().OpenTextPath(File("clip2.txt"));
    EXPECT_EQ(Contents(store()), before);
    EXPECT_EQ(window->host.mainCommands.size(), 1u);
}

TEST_F(DocScript, CloseClosesTheDocumentsOwnFrame) {
    doc().trmClose();
    EXPECT_EQ(window->host.closedFrames, std::vector<CquorinChildFrameApi*>{&window->frame});
}

TEST_F(DocScript, TranslateReportsWhetherARunStarted) {
    EXPECT_EQ(doc().trmTranslate(), 0) << "no engine manager";
}

TEST_F(DocScript, LookupTrimsTheWord) {
    doc().LookupWord("  word \t");
    doc().LookupWordSelected("   ");
    doc().LookupWordSelected(" chosen ");
    EXPECT_EQ(window->view.paneCommands, (std::vector<int>{36034, 36035}));
    EXPECT_EQ(window->view.paneCommandTexts, (std::vector<std::string>{"word", "chosen"}));
}

}  // namespace
