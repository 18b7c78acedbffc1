// The options data manager over real document parameters: a settings object
// from the shipped settings, a fake child frame with a scriptable engine, and
// the direction catalogues emptied around each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "client/modules/data/appParamFixture.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/docParam/dataDocParamJE.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/opt/optDataMgr.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/sharedDictLists.h"

class OptDocFixture : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        UseShippedSettings();
        param = InitParam();
        app.appParam = param.get();
        param->SetAppServices(&app);
        frame.engine = &engine;
        mgr.SetMsgApi(&msgApi);
        mgr.SetAppParam(param.get());
        testsupport::ClearSharedDictLists();
    }
    void TearDown() override { testsupport::ClearSharedDictLists(); }
    // Makes a document of the direction the active frame's parameters.
    template <class Doc>
    Doc* Open() {
        auto doc = std::make_unique<Doc>(link, nullptr);
        Doc* raw = doc.get();
        param->SetDocParam(&frame, std::move(doc));
        param->SetActiveFrame(&frame);
        return raw;
    }

    FakeDocParamAppLink link;
    std::unique_ptr<CdataAppParam> param;
    testsupport::FakeQuorinAppServices app;
    testsupport::FakeChildFrame frame;
    CmtBridgeScriptedEngine engine;
    CoptDataMgr mgr;
};
