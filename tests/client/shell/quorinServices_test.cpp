/*
 * Checks the global access points to the application and main-frame services, and the fakes that
 * other tests put behind them. A scoped object registers a fake for its lifetime, callers reach it
 * through QuorinAppServices or QuorinMainFrameServices, and the fake records each call checked
 * here as text.
 */
#include <gtest/gtest.h>

#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinMainFrameServices.h"

namespace {

TEST(QuorinServices, NullUntilTheShellRegistersAndRestoredAfterwards) {
    EXPECT_EQ(QuorinAppServices(), nullptr);
    EXPECT_EQ(QuorinMainFrameServices(), nullptr);
    {
        testsupport::FakeQuorinAppServices app;
        testsupport::FakeQuorinMainFrameServices frame;
        // Declared after the fakes, the scopes are destroyed first, so the globals let go of the
        // fakes while these still exist.
        testsupport::ScopedQuorinAppServices appScope(app);
        testsupport::ScopedQuorinMainFrameServices frameScope(frame);
        EXPECT_EQ(QuorinAppServices(), &app);
        EXPECT_EQ(QuorinMainFrameServices(), &frame);
    }
    EXPECT_EQ(QuorinAppServices(), nullptr);
    EXPECT_EQ(QuorinMainFrameServices(), nullptr);
}

TEST(QuorinServices, FakesRecordCallsAndHoldBackTheMemoryUntilReady) {
    int token = 0;  // the binding is opaque here: any address stands for it
    // The pointer is only compared and must never be followed, as no such object lies behind it.
    auto* trm = reinterpret_cast<CtrmAccessManage*>(&token);
    testsupport::FakeQuorinAppServices app;
    app.trmAccessManage = trm;
    // With this off, passing false yields null, while passing true still yields the binding.
    app.trmReady = false;
    testsupport::ScopedQuorinAppServices appScope(app);
    EXPECT_EQ(QuorinAppServices()->GetTrmAccessManage(false), nullptr);
    EXPECT_EQ(QuorinAppServices()->GetTrmAccessManage(true), trm);
    QuorinAppServices()->PumpMessages();
    EXPECT_EQ(QuorinAppServices()->CountDocuments(kDocTemplateJE), 0);
    // Arguments are recorded as numbers: false is 0, true is 1 and kDocTemplateJE appears as 1.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"GetTrmAccessManage(0)", "GetTrmAccessManage(1)",
                                                   "PumpMessages", "CountDocuments(1)"}));

    testsupport::FakeQuorinMainFrameServices frame;
    testsupport::ScopedQuorinMainFrameServices frameScope(frame);
    QuorinMainFrameServices()->FillStyleCombo("standard", 1);
    QuorinMainFrameServices()->SelectStyle("standard", true);
    QuorinMainFrameServices()->ShowTrayIcon(false);
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"FillStyleCombo(standard,1)", "SelectStyle(standard,1)",
                                        "ShowTrayIcon(0)"}));
}

}  // namespace
