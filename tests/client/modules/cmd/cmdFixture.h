// An editor pane (EditTest) that the command objects reach as the active
// document's: the application's active child frame has a view whose editor
// holds the pane, the application and main-frame services are the test's
// stand-ins for its duration, and the main frame shows its messages through
// the pane's recording message service.
#pragma once

#include <memory>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/edit/editFixture.h"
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
    testsupport::ScopedQuorinAppServices appScope{app};
    testsupport::FakeQuorinMainFrameServices mainFrame;
    testsupport::ScopedQuorinMainFrameServices frameScope{mainFrame};
    FakeDocParamAppLink link;
    CdataAppParam appParam;
    CdataDocParam* docParam = nullptr;
};
