// The automation objects over the document fixture's windows and a
// recording application, with the three class factories in a server.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/automation/quorinAutomationServer.h"
#include "client/automation/quorinScriptState.h"
#include "client/automation/quorinTemplateServer.h"
#include "client/doc/docFixture.h"
#include "fakeAutomationHost.h"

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

    std::unique_ptr<FakeAutomationHost> host;
    std::vector<std::unique_ptr<Window>> opened;
    CquorinAutomationServer server;
};
