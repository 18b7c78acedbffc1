// The script command: which dialog it opens, the direction it asks for
// without a document window, and the document type the run is told.
#include <gtest/gtest.h>

#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/tool/cmdToolScriptHost.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/seams/quorinCommandIds.h"
#include "cmdFixture.h"

namespace {

// Answers the script command from preset fields and counts what it is asked. The default
// chosenDirection of -1 stands for a cancelled direction dialog.
struct RecordingScriptHost : CcmdToolScriptHost {
    bool IsShiftDown() const override { return shift; }
    bool ChooseDirection(int* direction) override {
        ++directionAsked;
        *direction = chosenDirection;
        // A negative direction is written to the caller as well, so the command has to go by this
        // result.
        return chosenDirection >= 0;
    }
    void OpenScriptEditor() override { ++editorOpened; }
    bool ChooseScript(std::string* path) override {
        ++chooserShown;
        *path = chosenPath;
        // Independent of the path, so a test can confirm the chooser and still hand over an empty
        // path.
        return chooserOk;
    }
    void RunScript(int direction, const DfileScriptRun& run) override {
        runs.push_back({direction, run});
    }

    bool shift = false;
    int chosenDirection = -1;
    bool chooserOk = true;
    std::string chosenPath = "/s/a.py";
    int directionAsked = 0;
    int editorOpened = 0;
    int chooserShown = 0;
    std::vector<std::pair<int, DfileScriptRun>> runs;
};

class CmdToolScript : public CmdTest {
  protected:
    void SetUp() override {
        CmdTest::SetUp();
        services.toolScripts = &host;
    }
    // Every call makes a new factory, so what adds up between runs is in host alone.
    void Run() { CcmdToolFactory(Context()).Execute(kCmdToolScript); }

    RecordingScriptHost host;
};

TEST_F(CmdToolScript, ChosenScriptRunsInTheFramesDirectionWithTheDocumentType) {
    frame.tranKind = 1;
    Run();
    ASSERT_EQ(host.runs.size(), 1u);
    EXPECT_EQ(host.runs[0].first, 1);
    EXPECT_EQ(host.runs[0].second.scriptPath, "/s/a.py");
    // The window's document holds no text.
    EXPECT_EQ(host.runs[0].second.docType, "Opened");
    EXPECT_EQ(host.directionAsked, 0);

    // One added sentence is enough to turn the document type from "Opened" to "New".
    Add("A sentence.");
    Run();
    ASSERT_EQ(host.runs.size(), 2u);
    EXPECT_EQ(host.runs[1].second.docType, "New");

    // Cancel, or a name no longer in the list, runs nothing.
    host.chooserOk = false;
    Run();
    host.chooserOk = true;
    host.chosenPath.clear();
    Run();
    EXPECT_EQ(host.runs.size(), 2u);
    EXPECT_EQ(host.editorOpened, 0);
}

// Shift is looked at first: the editor opens and neither the chooser nor a run follows.
TEST_F(CmdToolScript, ShiftOpensTheEditorAndNoWindowAsksForTheDirection) {
    host.shift = true;
    Run();
    EXPECT_EQ(host.editorOpened, 1);
    EXPECT_EQ(host.chooserShown, 0);
    EXPECT_TRUE(host.runs.empty());

    host.shift = false;
    // Without a frame the direction has to be asked for. The refusal, -1, stops the command before
    // the chooser, and the answer 0 lets it run.
    app.activeChildFrame = nullptr;
    Run();
    EXPECT_EQ(host.directionAsked, 1);
    EXPECT_EQ(host.chooserShown, 0);
    host.chosenDirection = 0;
    Run();
    ASSERT_EQ(host.runs.size(), 1u);
    EXPECT_EQ(host.runs[0].first, 0);
    EXPECT_EQ(host.runs[0].second.docType, "New");

    // A frame of no direction asks too.
    app.activeChildFrame = &frame;
    frame.tranKind = -1;
    host.chosenDirection = 1;
    Run();
    // The count covers the whole test: one refusal, one answer of 0 and this answer of 1.
    EXPECT_EQ(host.directionAsked, 3);
    EXPECT_EQ(host.runs.back().first, 1);
}

}  // namespace
