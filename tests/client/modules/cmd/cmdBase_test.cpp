/*
 * Checks how a command finds what it works on. A command is built from a context that points to
 * the services; the application service names the active child frame, and the frame leads to the
 * engine, the document and the view, and through the view to the editor and the run record. The
 * fixture wires one such chain out of fakes, and the tests cut or swap a link and look at what the
 * accessors answer. The last test covers the busy state and the reset of the run record by itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"

namespace {

// A broken link shows as a null pointer, except for GetTranKind, which answers -1 because 0 is a
// real kind.
void ExpectNothingResolves(const CcmdBase& command) {
    EXPECT_EQ(command.GetFrame(), nullptr);
    EXPECT_EQ(command.GetEngine(), nullptr);
    EXPECT_EQ(command.GetView(), nullptr);
    EXPECT_EQ(command.GetEdit(), nullptr);
    EXPECT_EQ(command.GetActiveDocument(), nullptr);
    EXPECT_EQ(command.GetRunInfo(), nullptr);
    EXPECT_EQ(command.GetTranKind(), -1);
    EXPECT_EQ(command.GetFrameDocParam(nullptr), nullptr);
}

TEST(CmdBase, WithoutApplicationOrFrameEveryAccessorAnswersNull) {
    CcmdEdit bare(DcmdContext{});
    ExpectNothingResolves(bare);
    bare.PumpMessages();

    testsupport::FakeQuorinAppServices app;
    testsupport::FakeQuorinMainFrameServices mainFrame;
    DcmdServices services;
    services.app = &app;
    services.mainFrame = &mainFrame;
    CcmdEdit command(DcmdContext{&services});
    // The services exist now but no child frame is active, so the accessors have to check the
    // frame as well.
    ExpectNothingResolves(command);
    command.PumpMessages();
    EXPECT_EQ(app.calls.back(), "PumpMessages");
}

class CmdBaseWithFrame : public ::testing::Test {
  protected:
    CmdBaseWithFrame() {
        frame.tranKind = 1;
        frame.engine = &engine;
        frame.view = &view;
        // The tests compare this pointer and do not read through it, so the address of an int will
        // do.
        frame.commandDocument = reinterpret_cast<CcmdDocumentApi*>(&documentToken);
        view.edit = &edit;
        view.runInfo = &runInfo;
        app.activeChildFrame = &frame;
        services.app = &app;
    }
    // The context holds the address of the services, so a command already built sees a frame
    // activated later.
    DcmdContext Context() { return DcmdContext{&services}; }

    CmtBridgeScriptedEngine engine;
    testsupport::FakeEdit edit;
    testsupport::FakeView view;
    DcmdTrsRunInfo runInfo;
    int documentToken = 0;  // the document is opaque here
    testsupport::FakeChildFrame frame;
    testsupport::FakeQuorinAppServices app;
    DcmdServices services;
};

TEST_F(CmdBaseWithFrame, AccessorsReachTheActiveFramesParts) {
    CcmdEdit command(Context());
    EXPECT_EQ(command.GetFrame(), &frame);
    EXPECT_EQ(command.GetEngine(), &engine);
    EXPECT_EQ(command.GetView(), &view);
    EXPECT_EQ(command.GetEdit(), &edit);
    EXPECT_EQ(command.GetActiveDocument(), frame.commandDocument);
    EXPECT_EQ(command.GetRunInfo(), &runInfo);
    EXPECT_EQ(command.GetTranKind(), 1);
}

TEST_F(CmdBaseWithFrame, PrintPreviewHasNeitherEditorNorRunRecord) {
    view.printPreview = true;
    CcmdEdit command(Context());
    EXPECT_EQ(command.GetView(), &view);
    // The view still holds its editor and run record here; the preview flag alone hides them.
    EXPECT_EQ(command.GetEdit(), nullptr);
    EXPECT_EQ(command.GetRunInfo(), nullptr);
}

TEST_F(CmdBaseWithFrame, AFrameWithoutViewHasNoRunRecord) {
    frame.view = nullptr;
    CcmdEdit command(Context());
    // The engine hangs on the frame and survives the loss of the view, while the editor and the
    // run record are reached through the view.
    EXPECT_EQ(command.GetEngine(), &engine);
    EXPECT_EQ(command.GetEdit(), nullptr);
    EXPECT_EQ(command.GetRunInfo(), nullptr);
}

TEST_F(CmdBaseWithFrame, CommandsFollowTheActiveFrameButFileCommandsKeepTheirStart) {
    testsupport::FakeChildFrame later;
    later.tranKind = 0;
    CcmdEdit edit(Context());
    CcmdFile file(Context());
    file.Execute(57601, nullptr);
    app.activeChildFrame = &later;
    // The edit command was built while the first frame was active, yet it looks the frame up again
    // when asked.
    EXPECT_EQ(edit.GetFrame(), &later);
    EXPECT_EQ(edit.GetTranKind(), 0);
    EXPECT_EQ(file.GetFrame(), &frame);
    EXPECT_EQ(file.GetTranKind(), 1);

    // With no window active at its start a file command has no frame.
    app.activeChildFrame = nullptr;
    CcmdFile orphan(Context());
    orphan.Execute(36001, nullptr);
    app.activeChildFrame = &later;
    // A null start is not kept as the command's frame: the lookup falls back to the frame active
    // now.
    EXPECT_EQ(orphan.GetFrame(), &later);

    // A context that names a frame keeps the command on it.
    CcmdEdit pinned(DcmdContext{&services, &frame});
    EXPECT_EQ(pinned.GetFrame(), &frame);
    EXPECT_EQ(pinned.GetTranKind(), 1);
}

TEST_F(CmdBaseWithFrame, MessagesAndDocumentParametersComeFromTheirOwners) {
    CmsgRecordingDisplay display;
    CmsgApi msgApi(display);
    testsupport::FakeQuorinMainFrameServices mainFrame;
    mainFrame.msgApi = &msgApi;
    services.mainFrame = &mainFrame;

    FakeDocParamAppLink link;
    CdataAppParam appParam;
    auto params = std::make_unique<CdataDocParamEJ>(link, nullptr);
    // Taken before the move below, which leaves params null.
    CdataDocParam* registered = params.get();
    appParam.SetDocParam(&frame, std::move(params));
    app.appParam = &appParam;

    CcmdEdit command(Context());
    EXPECT_EQ(&command.Msg(), &msgApi);
    EXPECT_EQ(command.GetFrameDocParam(&frame), registered);
    testsupport::FakeChildFrame unregistered;
    EXPECT_EQ(command.GetFrameDocParam(&unregistered), nullptr);
}

TEST(CmdTrsRunInfo, BusyWhileModeOrFlagsAreSetAndResetKeepsTheOption) {
    DcmdTrsRunInfo info;
    EXPECT_FALSE(info.IsBusy());
    // A flag alone makes the record busy, with the mode still at its default.
    info.flags = DcmdTrsRunInfo::kStopRequested;
    EXPECT_TRUE(info.IsBusy());
    info.mode = DcmdTrsRunInfo::kOptionRun;
    info.optionCode = 36150;
    info.first = 2;
    info.current = 3;
    info.last = 9;
    info.locked = 1;
    info.retried = 3;
    info.Reset();
    EXPECT_FALSE(info.IsBusy());
    // Before the reset this sum was 2 + 3 + 9 + 1 = 15.
    EXPECT_EQ(info.first + info.current + info.last + info.locked, 0);
    EXPECT_EQ(info.optionCode, 36150);
    EXPECT_EQ(info.retried, 3);
}

}  // namespace
