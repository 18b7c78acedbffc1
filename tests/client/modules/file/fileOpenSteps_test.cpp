#include "client/modules/file/fileOpenSteps.h"
#include "client/modules/data/io/dataFileKind.h"
#include "fileCommandFixture.h"
#include "platform/codePageConverter.h"

namespace {

using Eoutcome = DfileStepResult::Eoutcome;

class FileOpenSteps : public FileCommandTest {
  protected:
    DfileOpenRequest Request(const std::string& name, int kind, int codePage = 0) {
        DfileOpenRequest request = OpenOf(File(name), kind);
        request.codePage = codePage;
        return request;
    }
};

// Each kind takes the conversion it needs: other encodings become Shift-JIS,
// an Office document becomes text, the program's own files and TMX pass as
// they are; characters Shift-JIS lacks convert with a caution, and what
// cannot be converted fails the convert step with the reason. The load then
// reads the converted copy under the user's name.
TEST_F(FileOpenSteps, ConvertTakesEachKindItsOwnWay) {
    const std::string japanese = "これは日本語のテストです。二番目の文です。\r\n";
    const std::string sjis = Iconv(japanese, "UTF-8", "CP932");
    Write("utf8.txt", japanese);
    Write("sjis.txt", sjis);
    Write("pairs.txt", "--\r\nSource.\r\n" + japanese);
    Write("a.tmx", "<tmx version=\"1.4\"></tmx>");
    Write("a.rtf", "{\\rtf1 A quoted sentence.\\par}");
    Write("broken.pdf", "%PDF-1.4 broken");
    Write("native" + NativeExt(), "not looked at");
    Write("lost.txt", "한국어 문장입니다. これは日本語です。\r\n");
    struct Case {
        std::string name;
        int kind;
        int codePage;
        Eoutcome outcome;
        std::string readAs;  // what the load reads: empty, the file itself
        bool message;        // a reason or a caution for the user
    };
    const std::string pairs = "--\r\nSource.\r\n" + sjis;
    const Case cases[] = {
        {"utf8.txt", filekind::kText, 0, Eoutcome::kDone, sjis, false},
        {"utf8.txt", filekind::kText, plat::kCodePageUtf8, Eoutcome::kDone, sjis, false},
        {"sjis.txt", filekind::kText, 0, Eoutcome::kSkipped, "", false},
        {"pairs.txt", filekind::kPairText, 0, Eoutcome::kDone, pairs, false},
        {"a.tmx", filekind::kTmx, 0, Eoutcome::kSkipped, "", false},
        {"native" + NativeExt(), filekind::kNative, 0, Eoutcome::kSkipped, "", false},
        {"a.rtf", filekind::kRtf, 0, Eoutcome::kDone, "A quoted sentence.", false},
        {"lost.txt", filekind::kText, 0, Eoutcome::kDone, plat::Sjis("これは日本語です。"), true},
        {"broken.pdf", filekind::kPdf, 0, Eoutcome::kFailed, "", true},
        {"missing.txt", filekind::kText, 0, Eoutcome::kFailed, "", true},
    };
    plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.codePage);
        CfileOpenSteps steps(*app, Request(c.name, c.kind, c.codePage), nullptr);
        const DfileStepResult result = steps.Convert();
        EXPECT_EQ(result.step, EfileOpenStep::kConvert);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.message.empty(), !c.message) << result.message;
        const DfileOpenRequest& load = steps.LoadRequest();
        EXPECT_EQ(load.path, File(c.name));
        EXPECT_EQ(load.kind, c.kind);
        if (c.readAs.empty()) {
            EXPECT_EQ(load.ReadPath(), File(c.name));
        } else {
            EXPECT_NE(load.ReadPath(), File(c.name));
            EXPECT_NE(Read(load.ReadPath()).find(c.readAs), std::string::npos)
                << Read(load.ReadPath());
        }
    }
    plat::SetProgramFolderOverride("");
    EXPECT_EQ(TempLeftovers(), std::vector<std::string>{}) << "the copies go with the steps";
}

// The filter and the script each read what the step before left and say
// when they fail; a failed filter lets the open go on without it, a failed
// script does not.
TEST_F(FileOpenSteps, FilterAndScriptReadThePreviousStepAndNameTheirFailure) {
    Write("a.txt", "lower case.\r\n");
    const std::string seen = File("seen");
    DfileOpenRequest request = Request("a.txt", filekind::kText);
    request.filter = Program("upper", "tr a-z A-Z < \"$1\" > \"$2\"");
    request.script = Program("script", "cat \"$1\" > \"" + plat::Utf8FromSjis(seen) +
                                           "\"; echo \"$2 $TOLVANE_DOC_TYPE\" >> \"" +
                                           plat::Utf8FromSjis(seen) + "\"");
    CfileProgramRunner runner;
    CfileOpenSteps steps(*app, request, &runner);
    EXPECT_EQ(steps.Convert().outcome, Eoutcome::kSkipped);
    EXPECT_EQ(steps.Filter().outcome, Eoutcome::kDone);
    EXPECT_EQ(steps.Script("New").outcome, Eoutcome::kDone);
    EXPECT_EQ(Read(seen), "LOWER CASE.\r\n" + File("a.txt") + " New\n");

    struct Case {
        const char* name;
        bool filterFails;
        CfileScriptRunnerApi* runner;
        EfileOpenStep failed;
        bool mayGoOn;
    };
    const Case cases[] = {
        {"filter exits 3", true, &runner, EfileOpenStep::kFilter, true},
        {"no runner", false, nullptr, EfileOpenStep::kFilter, true},
        {"script exits 3", false, &runner, EfileOpenStep::kScript, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DfileOpenRequest failing = request;
        if (c.filterFails) {
            failing.filter = Program("fails", "exit 3");
        } else if (c.runner != nullptr) {
            failing.filter.clear();
            failing.script = Program("fails", "exit 3");
        }
        CfileOpenSteps run(*app, failing, c.runner);
        DfileStepResult result = run.Filter();
        if (!result.Failed()) {
            result = run.Script("Opened");
        }
        EXPECT_TRUE(result.Failed());
        EXPECT_EQ(result.step, c.failed);
        EXPECT_EQ(result.mayGoOn, c.mayGoOn);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(run.LoadRequest().ReadPath(), File("a.txt")) << "a failed step leaves no copy";
    }
}

// The open command says which step failed: the convert step, the script,
// or the load (a damaged file, no window for it).
TEST_F(FileOpenSteps, OpenCommandNamesTheStepThatFailed) {
    Write("broken.pdf", "%PDF-1.4 broken");
    Write("a.txt", "A sentence.\r\n");
    Write("bad" + NativeExt(), "not a native file");
    struct Case {
        std::string name;
        int kind;
        const char* script;
        bool freeSlot;
        EfileOpenStep failed;
        const char* reason;
    };
    const Case cases[] = {
        {"broken.pdf", filekind::kPdf, nullptr, true, EfileOpenStep::kConvert,
         "文書が壊れているため"},
        {"a.txt", filekind::kText, "exit 2", true, EfileOpenStep::kScript, ""},
        {"bad" + NativeExt(), filekind::kNative, nullptr, true, EfileOpenStep::kLoad, ""},
        {"a.txt", filekind::kText, nullptr, false, EfileOpenStep::kLoad, ""},
    };
    Add("keeps the window busy.");
    plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        windows.freeRunSlot = c.freeSlot;
        messages.Clear();
        DfileOpenRequest request = Request(c.name, c.kind);
        if (c.script != nullptr) {
            request.script = Program("s", c.script);
        }
        const CcmdFile::DopenOutcome outcome = command.execOpenProcess(request);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.failedStep, c.failed);
        // One box names the file and says why, in the program's words.
        ASSERT_EQ(messages.Messages().size(), 1u);
        const std::string text = messages.Messages()[0].text;
        EXPECT_EQ(text.rfind(plat::Sjis("次のファイルを開けませんでした。"), 0), 0u) << text;
        EXPECT_NE(text.find(File(c.name)), std::string::npos) << text;
        EXPECT_NE(text.find(plat::Sjis(c.reason)), std::string::npos) << text;
        EXPECT_EQ(text.find("docbridge"), std::string::npos) << text;
    }
    plat::SetProgramFolderOverride("");
}

}  // namespace
