/*
 * Checks how a document obtains its translation engine from the shared manager and how it waits
 * for a run to finish. The fixture's manager hands out scripted servers, so no real engine is
 * involved, and the host's callbacks play the part of the run by changing the manager's action
 * state.
 */
#include <gtest/gtest.h>

#include "components/mtbridge/mtBridgeManage.h"
#include "components/mtbridge/mtBridgeScriptedServer.h"
#include "docFixture.h"

namespace {

const DengineSet kRows[] = {{0, "EJ.A", "ej/bin/a"}, {1, "JE.A", "je/bin/a"}};

class DocEngine : public DocTest {
  protected:
    // The base SetUp must come first, since the window used below is its work.
    void SetUp() override {
        DocTest::SetUp();
        ASSERT_TRUE(manage.Init("/sys/", 60000, 0, 2, kRows));
        window->host.manage = &manage;
    }
    CmtBridgeManage manage{
        [](int direction) { return std::make_unique<CmtBridgeScriptedServer>(direction, true); }};
};

TEST_F(DocEngine, ConnectEngineGivesTheFrameItsConnection) {
    doc().ConnectEngine();
    CmtBridgeBase* engine = window->frame.GetEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(window->host.equivalentsEngine, engine);
    EXPECT_EQ(window->host.sharedTitle, "doc1");
    EXPECT_TRUE(manage.IsActivate(0, &window->frame));

    // Another frame takes the engine; connecting again gets the same
    // connection back as the active client.
    auto other = MakeWindow(0, "doc2");
    // Both windows need the same manager, or they would not compete for direction 0.
    other->host.manage = &manage;
    other->doc->ConnectEngine();
    EXPECT_FALSE(manage.IsActivate(0, &window->frame));
    doc().ConnectEngine();
    EXPECT_EQ(window->frame.GetEngine(), engine);
    EXPECT_TRUE(manage.IsActivate(0, &window->frame));
}

TEST_F(DocEngine, TranslateWaitsForTheRunAndReportsIt) {
    doc().ConnectEngine();
    const plat::CommandTarget frame = &window->frame;
    int steps = 0;
    window->host.onMainCommand = [&](int) { manage.SetAction(0, frame, 1); };
    // The main command sets the action to 1; pumps one and two leave it, the third sets 0, and
    // trmTranslate returns 1 after exactly three pumps.
    window->host.onPump = [&] {
        if (++steps == 3) {
            manage.SetAction(0, frame, 0);
        }
    };
    EXPECT_EQ(doc().trmTranslate(), 1);
    EXPECT_EQ(window->host.pumps, 3);
    EXPECT_EQ(window->view.focused, 1);

    window->host.onMainCommand = nullptr;  // the run does not start
    EXPECT_EQ(doc().trmTranslate(), 0);
}

}  // namespace
