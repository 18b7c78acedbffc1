// The automation objects over the document fixture's windows and a
// recording application, with the three class factories in a server, and
// the program's sed step, whose ends come back through the test's main
// context.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

#include "client/automation/quorinAutomationServer.h"
#include "client/automation/quorinScriptState.h"
#include "client/automation/quorinSedStep.h"
#include "client/automation/quorinTemplateServer.h"
#include "client/doc/docFixture.h"
#include "fakeAutomationHost.h"

// Runs the main context until done() or about five seconds have passed.
template <class Done>
bool RunUntil(Done done) {
    bool timedOut = false;
    const guint timer = g_timeout_add(
        5000,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    while (!done() && !timedOut) {
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!timedOut) {
        g_source_remove(timer);
    }
    return done();
}

// Runs call on the main context, as the program's event queue does; from
// any thread.
inline void PostToMainContext(std::function<void()> call) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(call)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

class Automation : public DocTest {
  protected:
    void SetUp() override {
        DocTest::SetUp();
        host = std::make_unique<FakeAutomationHost>(*app, [this](int direction) {
            opened.push_back(MakeWindow(direction, "new" + std::to_string(opened.size())));
            return opened.back()->doc.get();
        });
        for (int index = 0; index < 3; ++index) {
            server.AddFactory(std::make_unique<CquorinTemplateServer>(index, *host));
        }
    }
    void TearDown() override {
        QuorinScriptState() = {};
        DocTest::TearDown();
    }

    // A new application object of client "c1"; its number in *id.
    CautoObject* CreateApp(unsigned long* id = nullptr) {
        DautoResult result = server.CreateObject("StdTolvane.App.18", "c1");
        EXPECT_TRUE(result.Ok());
        if (id != nullptr) {
            *id = static_cast<unsigned long>(result.value.number);
        }
        return result.value.object.get();
    }
    static DautoResult Put(CautoObject& object, std::string_view name, DautoValue value) {
        return object.Put(object.FindMember(name)->dispid, value);
    }
    static DautoResult Get(CautoObject& object, std::string_view name) {
        return object.Get(object.FindMember(name)->dispid);
    }
    static DautoResult Call(CautoObject& object, std::string_view name,
                            std::vector<DautoValue> args = {}) {
        return object.Call(object.FindMember(name)->dispid, args);
    }
    static int ErrorCode(const DautoResult& result) {
        return result.error ? result.error->code : 0;
    }
    static DautoValue Text(const std::string& text) { return DautoValue::Text(text); }

    // Whether the step was shown running, in order.
    std::vector<bool> stepShown;
    CquorinSedStep sedStep{PostToMainContext,
                           [this](bool running) { stepShown.push_back(running); }};
    std::unique_ptr<FakeAutomationHost> host;
    std::vector<std::unique_ptr<Window>> opened;
    CquorinAutomationServer server;
};
