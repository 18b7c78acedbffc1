#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataNIo.h"
#include "docFixture.h"

namespace {

class DocFile : public DocTest {};

TEST_F(DocFile, TextOpenReplacesTheDocumentAndNamesIt) {
    Add("old sentence.");
    Write("a.txt", "This is one. This is two.\r\n");
    EXPECT_EQ(doc().OnOpenDocument(OpenOf(File("a.txt"), 0)), 1);
    EXPECT_EQ(store().GetSentCount(), 2) << Contents(store());
    EXPECT_EQ(Contents(store()).find("old"), std::string::npos);
    EXPECT_EQ(doc().GetFileKind(), filekind::kText);
    EXPECT_EQ(doc().GetTitle(), "a.txt");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(window->host.recent, std::vector<std::string>{File("a.txt")});
}

// Kinds the window does not open are refused before anything is emptied.
TEST_F(DocFile, RefusedKindsLeaveTheStoreAsItWas) {
    struct Case {
        const char* name;
        unsigned message;  // 0: refused without a message
    };
    const Case cases[] = {
        {"h.html", 42103},
        {"w.tmp", 42104},
        {"s.txt", 40221},
    };
    const int kinds[] = {3, 14, 4};
    Add("keep me.", plat::Sjis("残す"));
    const std::string before = Contents(store());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Write(cases[i].name, "text\r\n");
        messages.Clear();
        EXPECT_EQ(doc().OnOpenDocument(OpenOf(File(cases[i].name), kinds[i])), 0);
        EXPECT_EQ(Contents(store()), before);
        EXPECT_EQ(window->view.cleared, 0);
        EXPECT_EQ(MessageIds(), cases[i].message == 0 ? std::vector<unsigned>{}
                                                      : std::vector<unsigned>{cases[i].message});
    }
}

// The files of pairs the file dialog offers open as they were written, in
// place of what the window held (the memory exchange files need the memory's
// library, which the tests run without).
TEST_F(DocFile, FilesOfPairsTheProgramWroteOpen) {
    Add("The first sentence.", plat::Sjis("最初の文。"));
    Add("The second one.", "");
    const std::string saved = Contents(store(), nstore::ListMode::kSentences);
    for (const int kind : {filekind::kPairText, filekind::kCsv}) {
        SCOPED_TRACE(kind);
        const std::string path = File("pairs" + std::to_string(kind));
        app->SetCurrentFileKindValue(kind);
        ASSERT_EQ(doc().OnSaveDocument(path), 1);
        auto other = MakeWindow(0, "other");
        ASSERT_EQ(other->store()->InsertSent(0, "old sentence.", "", 0, 0,
                                             nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
        ASSERT_EQ(other->doc->OnOpenDocument(OpenOf(path, kind)), 1);
        EXPECT_EQ(Contents(*other->store(), nstore::ListMode::kSentences), saved);
        EXPECT_EQ(other->doc->GetFileKind(), kind);
    }
}

TEST_F(DocFile, MissingFileIsReportedAndChangesNothing) {
    Add("keep me.");
    const std::string before = Contents(store());
    EXPECT_EQ(doc().OnOpenDocument(OpenOf(File("missing.txt"), filekind::kText)), 0);
    EXPECT_EQ(MessageIds(), std::vector<unsigned>{40220});
    EXPECT_EQ(Contents(store()), before);
}

// An Office document goes through the converter first; without one the
// open fails with its reason and the document stays.
TEST_F(DocFile, UnconvertibleOfficeDocumentLeavesTheStore) {
    Add("keep me.");
    const std::string before = Contents(store());
    Write("d.pdf", "%PDF-1.4 broken");
    EXPECT_EQ(doc().OnOpenDocument(OpenOf(File("d.pdf"), 0)), 0);
    EXPECT_EQ(Contents(store()), before);
    EXPECT_EQ(window->view.cleared, 0);
}

// A converted document's text is held to the converter's bound on sentences
// as the segmenter cuts it: a tab ends a segment in a tab-separated line, so
// a few thousand lines of tabbed cells are more sentences than the bound,
// and the open is refused as the converter refuses; a text within the bound
// opens.
TEST_F(DocFile, AConvertedTextOfMoreSentencesThanTheBoundIsRefused) {
    Add("keep me.");
    const std::string before = Contents(store());
    auto tabbed = [](int lines) {
        std::string line;
        for (int cell = 0; cell < 50; ++cell) {
            line += "cell\t";
        }
        std::string text;
        for (int i = 0; i < lines; ++i) {
            text += line + "end\r\n";
        }
        return text;
    };
    Write("over.txt", tabbed(2000));
    DfileOpenRequest over = OpenOf(File("table.docx"), filekind::kWord);
    over.source = File("over.txt");
    EXPECT_EQ(doc().OnOpenDocument(over), 0);
    EXPECT_EQ(Contents(store()), before);
    EXPECT_EQ(window->view.cleared, 0);
    std::vector<std::string> failures;
    for (const CmsgMessage& m : messages.Messages()) {
        if (m.style == kMsgStyleFailure) {
            failures.push_back(m.text);
        }
    }
    EXPECT_EQ(
        failures,
        std::vector<std::string>{plat::Sjis(
            "文書が大きすぎるため、テキストに変換できません。文の数が 100000 を超えています。")});

    Write("within.txt", tabbed(100));
    DfileOpenRequest within = OpenOf(File("table.docx"), filekind::kWord);
    within.source = File("within.txt");
    EXPECT_EQ(doc().OnOpenDocument(within), 1);
    EXPECT_EQ(store().GetSentCount(), 100 * 51);
}

TEST_F(DocFile, NativeFileRoundTripsAndDamagedOneIsRefused) {
    Add("The first sentence.", plat::Sjis("最初の文。"));
    Add("The second one.", "");
    const std::string saved = Contents(store());
    const std::string path = File("n" + NativeExt());
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(path), 1);

    auto other = MakeWindow(0, "other");
    ASSERT_EQ(other->doc->OnOpenDocument(OpenOf(path, 0)), 1);
    EXPECT_EQ(Contents(*other->store()), saved);
    EXPECT_EQ(other->doc->GetFileKind(), filekind::kNative);
    EXPECT_FALSE(other->doc->IsModified());

    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(path, &bytes), 0);
    Write("bad" + NativeExt(), bytes.substr(0, bytes.size() / 2));
    const std::string before = Contents(*other->store());
    EXPECT_EQ(other->doc->OnOpenDocument(OpenOf(File("bad" + NativeExt()), 0)), 0);
    EXPECT_EQ(Contents(*other->store()), before);
}

// Every kind is written, and every writer's failure is the save's failure.
TEST_F(DocFile, SaveByKindWritesEachKindAndReportsEachFailure) {
    Add("One sentence.", plat::Sjis("一つの文。"));
    const int kinds[] = {1, 13, 3, 8, 4, 5, 6, 7, 9};
    Write("afile", "x");
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        const std::string good = File("out" + std::to_string(kind));
        app->SetCurrentFileKindValue(kind);
        EXPECT_EQ(doc().SaveByKind(good), 1);
        EXPECT_TRUE(plat::IsRegularFile(good));
        app->SetCurrentFileKindValue(kind);
        EXPECT_EQ(doc().SaveByKind(File("afile/below")), 0);
    }
    for (int kind : {2, 10, 11, 12, 14, 0}) {
        messages.Clear();
        app->SetCurrentFileKindValue(kind);
        EXPECT_EQ(doc().SaveByKind(File("never")), 0);
        // A save says that the kind cannot be written, not that it cannot
        // be opened.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text,
                  plat::Sjis("この種類のファイルには保存できません。"));
        EXPECT_FALSE(plat::FileExists(File("never")));
    }
}

TEST_F(DocFile, ModifiedFlagClearsOnlyAfterANativeSaveSucceeded) {
    Add("One sentence.");
    store().SetModified();
    ASSERT_TRUE(doc().IsModified());
    app->SetCurrentFileKindValue(filekind::kNative);
    EXPECT_EQ(doc().OnSaveDocument(File("nofolder/x" + NativeExt())), 0);
    EXPECT_TRUE(doc().IsModified());
    app->SetCurrentFileKindValue(filekind::kCsv);
    EXPECT_EQ(doc().OnSaveDocument(File("x.csv")), 1);
    EXPECT_TRUE(doc().IsModified()) << "an export does not hold the whole document";
    app->SetCurrentFileKindValue(filekind::kNative);
    EXPECT_EQ(doc().OnSaveDocument(File("x" + NativeExt())), 1);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().GetPathName(), File("x" + NativeExt()));
}

TEST_F(DocFile, SaveOnATextPathActsAsSaveAs) {
    Write("a.txt", "Plain text.\r\n");
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(File("a.txt"), 0)), 1);
    store().SetModified();
    EXPECT_EQ(doc().Save(), 0);
    EXPECT_EQ(window->host.fileCommands, std::vector<int>{57604});
    EXPECT_EQ(window->host.fileParams, std::vector<int>{1})
        << "Save As starts at the bilingual file, not at the type last exported";
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("a.txt"), &bytes), 0);
    EXPECT_EQ(bytes, "Plain text.\r\n");

    // Once the document has a native path, Save writes it in place.
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(File("a" + NativeExt())), 1);
    store().SetModified();
    EXPECT_EQ(doc().Save(), 1);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(window->host.fileCommands.size(), 1u);
}

// The store of a document's window has no message service of its own: a
// save in place the system refuses (the document's name became a link in a
// team's folder) says what failed and what to do, as Save As does, and
// leaves the linked file and the document's changes as they were.
TEST_F(DocFile, RefusedSaveInPlaceSaysWhatFailed) {
    store().SetMsgApi(nullptr);
    Add("One sentence.");
    ASSERT_EQ(plat::MakeFolderChain(File("team")), 0);
    ASSERT_EQ(chmod(File("team").c_str(), 0777), 0);
    const std::string path = File("team/doc" + NativeExt());
    app->SetCurrentFileKindValue(filekind::kNative);
    ASSERT_EQ(doc().OnSaveDocument(path), 1);
    Write("private.txt", "private");
    ASSERT_EQ(plat::RemoveFile(path), 0);
    ASSERT_EQ(symlink(File("private.txt").c_str(), path.c_str()), 0);
    store().SetModified();
    messages.Clear();

    EXPECT_EQ(doc().Save(), 0);
    ASSERT_FALSE(messages.Messages().empty());
    const CmsgMessage shown = messages.Messages().back();
    EXPECT_EQ(shown.id, 40230u);
    EXPECT_NE(shown.text.find(path), std::string::npos) << shown.text;
    EXPECT_NE(shown.text.find(plat::Sjis("リンク先には書き込みません。")), std::string::npos)
        << shown.text;
    EXPECT_TRUE(doc().IsModified());
    std::string bytes;
    ASSERT_EQ(plat::ReadWholeFile(File("private.txt"), &bytes), 0);
    EXPECT_EQ(bytes, "private");
}

TEST_F(DocFile, SaveIsEnabledOnlyForAModifiedIdleDocument) {
    Add("One.");
    EXPECT_FALSE(doc().IsSaveEnabled());
    EXPECT_TRUE(doc().IsSaveAsEnabled());
    store().SetModified();
    EXPECT_TRUE(doc().IsSaveEnabled());
    window->view.translating = true;
    EXPECT_FALSE(doc().IsSaveEnabled());
    window->view.translating = false;
    window->host.engineUsable = false;
    EXPECT_FALSE(doc().IsSaveAsEnabled());
    window->host.engineUsable = true;
    window->view.printPreview = true;
    EXPECT_FALSE(doc().IsSaveAsEnabled());
}

// A failed insert puts back every element, the blank caret sentence too.
TEST_F(DocFile, FailedInsertLeavesTheStoreUnchanged) {
    Add("First.", plat::Sjis("最初。"));
    Add("", "");
    Add("Third.", "");
    window->pane.SetCaretPos({.sentence = 2});
    const std::string before = Contents(store());
    for (int kind : {1, 13, 2, 5, 15}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(doc().OnInsertDocument(OpenOf(File("missing"), kind)), 0);
        EXPECT_EQ(Contents(store()), before);
    }
}

TEST_F(DocFile, InsertAddsAfterTheCaretAndMarksModified) {
    Add("First.", plat::Sjis("最初。"));
    Add("Last.", "");
    window->pane.SetCaretPos({.sentence = 1});
    Write("p.txt", "--\r\nInserted.\r\n" + plat::Sjis("挿入。") + "\r\n");
    ASSERT_EQ(doc().OnInsertDocument(OpenOf(File("p.txt"), filekind::kPairText)), 1);
    EXPECT_EQ(store().GetSentCount(), 3);
    char buffer[256];
    store().GetVisibleText(2, nstore::Side::kSource, buffer, sizeof buffer,
                           nstore::ListMode::kSentences);
    EXPECT_STREQ(buffer, "Inserted.");
    EXPECT_TRUE(doc().IsModified());
}

}  // namespace
