// Web windows for the file commands that record what they are asked: which
// window shows (activate the newest, open a new one) and what it loads.
#pragma once

#include <string>
#include <vector>

#include "client/modules/cmd/file/cmdFileWebApi.h"

namespace testsupport {

class RecordingWebWindows : public CcmdFileWebApi {
  public:
    bool IsWebWindowActive() override { return active; }
    bool ActivateNewestWebWindow() override {
        calls.push_back("activate");
        active = active || windows > 0;
        return windows > 0;
    }
    bool OpenWebWindow() override {
        calls.push_back("open");
        ++windows;
        active = true;
        return true;
    }
    void NavigateActive(const std::string& base, const std::string& keyword,
                        int codePage) override {
        loads.push_back(base + "|" + keyword + "|" + std::to_string(codePage));
    }

    bool active = false;
    int windows = 0;
    std::vector<std::string> calls;
    std::vector<std::string> loads;
};

}  // namespace testsupport
