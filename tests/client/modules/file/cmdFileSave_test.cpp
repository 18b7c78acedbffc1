#include <sys/stat.h>
#include <unistd.h>

#include "client/modules/data/io/dataFileKind.h"
#include "client/seams/quorinCommandIds.h"
#include "fileCommandFixture.h"

namespace {

class FileSave : public FileCommandTest {
  protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        Add("This is a test.", plat::Sjis("これはテストです。"));
        Add("Second one.", plat::Sjis("二番目の文です。"));
    }
    std::string Texts() {
        std::string out;
        for (const CmsgMessage& m : messages.Messages()) {
            out += std::to_string(m.id) + " " + plat::Utf8FromSjis(m.text) + "\n";
        }
        return out;
    }
    int Save(const std::string& path, int outputType, int codePage,
             const std::string& postFilter = "", const std::string& script = "") {
        const std::string kindWord = app->GetFileKindForOutput(outputType);
        std::string p = path;
        return command.execSaveProcess(0, p, postFilter, "", script, kindWord, codePage);
    }
};

// Each output form in each encoding is the Shift-JIS output as iconv
// converts it, Unicode with its byte-order mark; the document stays modified after an export and no
// temporary file stays behind.
TEST_F(FileSave, EveryOutputFormInEveryEncodingMatchesIconv) {
    struct Encoding {
        const char* iconvName;
        int codePage;
        std::string bom;
    };
    const Encoding encodings[] = {{"UTF-8", 65001, "\xEF\xBB\xBF"},
                                  {"UTF-16LE", 1200, "\xFF\xFE"},
                                  {"UTF-16BE", 1201, "\xFE\xFF"},
                                  {"EUC-JP", 51932, ""},
                                  {"ISO-2022-JP", 50220, ""}};
    doc().SetModifiedFlag(true);
    for (int outputType : {2, 3, 4, 5}) {
        SCOPED_TRACE(outputType);
        const std::string reference = File("ref" + std::to_string(outputType));
        ASSERT_EQ(Save(reference, outputType, 932), 1);
        const std::string sjis = Read(reference);
        ASSERT_FALSE(sjis.empty());
        for (const Encoding& e : encodings) {
            SCOPED_TRACE(e.iconvName);
            const std::string out = File(std::string("out-") + e.iconvName);
            ASSERT_EQ(Save(out, outputType, e.codePage), 1);
            EXPECT_EQ(Read(out), e.bom + Iconv(sjis, "CP932", e.iconvName));
        }
        EXPECT_TRUE(doc().IsModified());
        EXPECT_EQ(app->GetCurrentFileKind(), filekind::kNative);
        EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
    }
}

// A pair text comes with its HTML view; a US-ASCII choice, which cannot
// hold the Japanese side, writes both in Shift-JIS.
TEST_F(FileSave, PairTextWritesItsHtmlView) {
    const DcmdFileHtmlView view{"p.txt", File("view.html")};
    std::string path = File("p.txt");
    const std::string kindWord = app->GetFileKindForOutput(2);
    ASSERT_EQ(command.execSaveProcess(0, path, "", "", "", kindWord, 20127, &view), 1) << Texts();
    const std::string html = Read(File("view.html"));
    EXPECT_NE(html.find("Shift_JIS"), std::string::npos);
    EXPECT_NE(html.find("p.txt"), std::string::npos);
    EXPECT_NE(html.find(plat::Sjis("これはテストです。")), std::string::npos);
    EXPECT_NE(Read(path).find(plat::Sjis("二番目の文です。")), std::string::npos);

    std::string utf8 = File("u.txt");
    ASSERT_EQ(
        command.execSaveProcess(0, utf8, "", "", "", app->GetFileKindForOutput(2), 65001, &view),
        1);
    EXPECT_NE(Read(File("view.html")).find("二番目の文です。"), std::string::npos);
    EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
}

// A native save names the document and clears its modified state.
TEST_F(FileSave, NativeSaveNamesTheDocument) {
    doc().SetModifiedFlag(true);
    const std::string path = File("work" + NativeExt());
    ASSERT_EQ(Save(path, 1, 0), 1);
    EXPECT_EQ(doc().GetPathName(), path);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(messages.Messages().back().id, 40012u);
    NewActiveWindow(0);
    ASSERT_EQ(doc().OnOpenDocument(OpenOf(path, filekind::kNative)), 1);
    EXPECT_NE(Contents(store()).find(plat::Sjis("二番目の文です。")), std::string::npos);
}

// Save as offers the document's own folder and name, whatever folder the
// dialog remembers; an untitled document starts where the dialog last was.
TEST_F(FileSave, SaveAsStartsBesideTheDocument) {
    class AskedDialogs : public CcmdFileDialogsApi {
      public:
        bool RunFileDialog(const DcmdFileDialogRequest& request, DcmdFileDialogChoice*) override {
            asked.push_back(request);
            return false;
        }
        bool RunPreOpenDialog(const DcmdPreOpenRequest&, DcmdPreOpenChoice*) override {
            return false;
        }
        void ShowFileProperties(const DdataDocParamFileDetail&) override {}
        std::vector<DcmdFileDialogRequest> asked;
    } dialogs;
    commands.fileDialogs = &dialogs;
    ASSERT_EQ(plat::MakeFolder(File("papers")), 0);
    doc().SetPathName(File("papers/report.txt"), false);
    command.execFileSaveAs(0);
    doc().SetPathName("", false);
    command.execFileSaveAs(0);
    commands.fileDialogs = nullptr;
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].commandId, kCmdFileSaveAs);
    EXPECT_EQ(dialogs.asked[0].folder, File("papers/"));
    EXPECT_EQ(dialogs.asked[0].fileName, "report.txt");
    EXPECT_EQ(dialogs.asked[1].folder, "");
}

// Every way a save can fail leaves the old file as it was, says so, and
// leaves no temporary file.
TEST_F(FileSave, FailedSavesLeaveTheOldFileIntact) {
    const std::string failingScript = Program("save-script", "exit 2");
    Write("old.txt", "old contents");
    ASSERT_EQ(plat::MakeFolderChain(File("dir.txt")), 0);
    ASSERT_EQ(mkfifo(plat::Utf8FromSjis(File("pipe")).c_str(), 0600), 0);
    ASSERT_EQ(symlink("pipe", plat::Utf8FromSjis(File("to-pipe.txt")).c_str()), 0);
    // A team's folder (writable by all, no sticky bit): the link a member put
    // there is no way to the user's own file.
    ASSERT_EQ(plat::MakeFolderChain(File("team")), 0);
    ASSERT_EQ(chmod(plat::Utf8FromSjis(File("team")).c_str(), 0777), 0);
    ASSERT_EQ(symlink(plat::Utf8FromSjis(File("old.txt")).c_str(),
                      plat::Utf8FromSjis(File("team/report.txt")).c_str()),
              0);
    struct Case {
        const char* name;
        std::string path;
        int codePage;
        std::string script;
        const char* whatToDo;  // in the message, where the system says why
    };
    const Case cases[] = {
        {"missing folder", root + "gone/old.txt", 932, "", "保存先を確かめてください。"},
        {"failing script", File("old.txt"), 932, failingScript, ""},
        {"destination is a folder", File("dir.txt"), 932, "", "別の名前で保存してください。"},
        {"destination links to a pipe", File("to-pipe.txt"), 932, "", "ファイルではありません"},
        {"destination is a link in a team's folder", File("team/report.txt"), 932, "",
         "リンク先には書き込みません。別の名前か、リンクを通らない場所に保存してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        EXPECT_EQ(Save(c.path, 4, c.codePage, "", c.script), 0);
        ASSERT_FALSE(messages.Messages().empty());
        EXPECT_EQ(messages.Messages().back().id, 40230u);
        EXPECT_NE(messages.Messages().back().text.find(plat::Sjis(c.whatToDo)), std::string::npos)
            << Texts();
        // The status line no longer says the file was saved.
        const std::vector<CmsgMessage> shown = messages.Messages();
        const auto status = std::ranges::find_if(
            shown.rbegin(), shown.rend(), [](const auto& m) { return m.style == kMsgStyleStatus; });
        ASSERT_NE(status, shown.rend());
        EXPECT_EQ(plat::Utf8FromSjis(status->text), "ファイルを保存できませんでした。");
        EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
    }
    EXPECT_EQ(Read(File("old.txt")), "old contents");
    EXPECT_FALSE(plat::FileExists(root + "gone"));
}

// A failing post filter is reported and the unfiltered output is saved; a
// working one replaces the output.
TEST_F(FileSave, PostFilterFailureKeepsTheUnfilteredOutput) {
    const std::string upper = Program("up", "tr a-z A-Z < \"$1\" > \"$2\"");
    ASSERT_EQ(Save(File("f.txt"), 5, 932, upper), 1);
    EXPECT_NE(Read(File("f.txt")).find("THIS IS A TEST."), std::string::npos);

    const std::string failing = Program("fails", "echo partial > \"$2\"; exit 1");
    messages.Clear();
    ASSERT_EQ(Save(File("g.txt"), 5, 932, failing), 1);
    EXPECT_NE(Read(File("g.txt")).find("This is a test."), std::string::npos);
    ASSERT_GE(messages.Messages().size(), 2u) << Texts();
    EXPECT_NE(Texts().find("fails"), std::string::npos);
    EXPECT_EQ(messages.Messages().back().id, 40009u);
    EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
}

}  // namespace
