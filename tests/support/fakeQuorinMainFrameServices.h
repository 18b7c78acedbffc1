// A recording stand-in for the main frame: answers from its public fields
// and records every call in order. Register it with
// ScopedQuorinMainFrameServices for the length of a test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/seams/quorinMainFrameServices.h"

namespace testsupport {

// Turns each main-frame call into a line of text in calls, flags written as 1 or 0, so a test can
// compare the whole sequence at once. Only the terminology manager and the message interface are
// answered, from fields the test sets. The scoped class registers a fake for the length of a
// block.
class FakeQuorinMainFrameServices : public CquorinMainFrameServices {
  public:
    void FillStyleCombo(std::string_view styleName, int direction) override {
        // The name is copied into the record, since a view's characters may be gone by the time
        // the test reads calls.
        calls.push_back("FillStyleCombo(" + std::string(styleName) + "," +
                        std::to_string(direction) + ")");
    }
    void SelectStyle(std::string_view styleName, bool apply) override {
        calls.push_back("SelectStyle(" + std::string(styleName) + "," + (apply ? "1" : "0") + ")");
    }
    void EnableStyleCombo(bool enable) override {
        calls.push_back(enable ? "EnableStyleCombo(1)" : "EnableStyleCombo(0)");
    }
    void ShowTrayIcon(bool show) override {
        calls.push_back(show ? "ShowTrayIcon(1)" : "ShowTrayIcon(0)");
    }
    void AnimateTrayIcon(bool run) override {
        calls.push_back(run ? "AnimateTrayIcon(1)" : "AnimateTrayIcon(0)");
    }
    CtrmAccessManage* GetTrmAccessManage(bool always) override {
        calls.push_back(always ? "GetTrmAccessManage(1)" : "GetTrmAccessManage(0)");
        // When trmReady is false, a call without always gets null even if trmAccessManage is set.
        return always || trmReady ? trmAccessManage : nullptr;
    }
    CmsgApi* GetMsgApi() override {
        calls.push_back("GetMsgApi");
        return msgApi;
    }

    CtrmAccessManage* trmAccessManage = nullptr;
    bool trmReady = true;
    CmsgApi* msgApi = nullptr;

    std::vector<std::string> calls;
};

class ScopedQuorinMainFrameServices {
  public:
    // Saves the current registration before replacing it. Declare the fake before this object, so
    // that it is destroyed after the registration has been undone.
    explicit ScopedQuorinMainFrameServices(CquorinMainFrameServices& services)
        : previous_(QuorinMainFrameServices()) {
        SetQuorinMainFrameServices(&services);
    }
    ~ScopedQuorinMainFrameServices() { SetQuorinMainFrameServices(previous_); }
    ScopedQuorinMainFrameServices(const ScopedQuorinMainFrameServices&) = delete;
    ScopedQuorinMainFrameServices& operator=(const ScopedQuorinMainFrameServices&) = delete;

  private:
    CquorinMainFrameServices* previous_;
};

}  // namespace testsupport
