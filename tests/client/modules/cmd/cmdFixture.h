// An editor pane (EditTest) that the command objects reach as the active
// document's: the commands made with Context() get the test's stand-ins for
// the application and the main frame, whose active child frame has a view
// whose editor holds the pane, and whose message service is the pane's
// recording one. A test puts its own dialog and window seams in services.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "client/modules/cmd/cmdContext.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/edit/editFixture.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"

class CmdTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        frame.view = &quorinView;
        quorinView.edit = &edit;
        edit.core = pane.get();
        app.activeChildFrame = &frame;
        mainFrame.msgApi = &msgApi;
        services.app = &app;
        services.mainFrame = &mainFrame;
    }
    DcmdContext Context() { return DcmdContext{&services}; }
    // The rows the engine's commands meet: a sentence with the engine's
    // result stored, then one the translation memory gave.
    void AddEngineAndMemoryRows() {
        Add("cat sat down", plat::Sjis("猫が座った"), 0x0101);
        const int16_t none[1] = {0};
        ASSERT_EQ(
            store()->StoreEngineResult(1, nstore::ListMode::kSentences, 4, "info", none, none, 1),
            0);
        Add("from memory", "tm", 0x0201);
    }
    // The application's settings, with English-to-Japanese document
    // parameters for the frame.
    void UseSettings() {
        auto params = std::make_unique<CdataDocParamEJ>(link, nullptr);
        docParam = params.get();
        appParam.SetDocParam(&frame, std::move(params));
        app.appParam = &appParam;
    }
    // The ids of the messages shown since the last call.
    std::vector<unsigned> Ids() {
        std::vector<unsigned> ids;
        for (const CmsgMessage& m : messages.Messages()) {
            ids.push_back(m.id);
        }
        messages.Clear();
        return ids;
    }

    testsupport::FakeEdit edit;
    testsupport::FakeView quorinView;
    testsupport::FakeChildFrame frame;
    testsupport::FakeQuorinAppServices app;
    testsupport::FakeQuorinMainFrameServices mainFrame;
    DcmdServices services;
    FakeDocParamAppLink link;
    CdataAppParam appParam;
    CdataDocParam* docParam = nullptr;
};
