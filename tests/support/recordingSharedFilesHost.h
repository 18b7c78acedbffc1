// The shared-files dialog's program for tests: remembered values the test
// sets, what the dialog saves, the program calls it makes and its reports.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/tool/share/toolSharedFilesHost.h"

namespace testsupport {

class RecordingSharedFilesHost : public CtoolSharedFilesHost {
  public:
    int LoadDialogInt(std::string_view key, int defaultValue) override {
        auto found = stored.find(std::string(key));
        return found == stored.end() ? defaultValue : found->second;
    }
    void SaveDialogInt(std::string_view key, int value) override {
        saved[std::string(key)] = value;
    }
    void RefreshDictAll() override { calls.push_back("RefreshDictAll"); }
    void CheckDictAll() override { calls.push_back("CheckDictAll"); }
    void RefreshSharedDictNames(int direction) override {
        calls.push_back("RefreshSharedDictNames(" + std::to_string(direction) + ")");
    }
    bool HasTrmAccessManage() override { return trm; }
    void TMCloseAllUserDB() override { calls.push_back("TMCloseAllUserDB"); }
    void TMReopenAllUserDB() override { calls.push_back("TMReopenAllUserDB"); }
    void SyncSharedDBNames() override { calls.push_back("SyncSharedDBNames"); }
    void ShowReport(bool error, const std::string& text) override {
        reports.push_back((error ? "error: " : "") + text);
    }

    std::map<std::string, int> stored;
    std::map<std::string, int> saved;
    std::vector<std::string> calls;
    std::vector<std::string> reports;
    bool trm = true;  // a translation memory is bound
};

}  // namespace testsupport
