// A program around the file-operation pages for tests: settings in a map,
// messages recorded with scripted answers, the user's folders under a
// temporary folder, a recording translation-memory binding, and the file
// transfers of the file-transfer component (without a progress window),
// recorded.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileTransferShuttle.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"

// One object plays both the program and its file-transfer component: GetFileTransfer returns the
// object itself, so transfers asked for by a page pass through FileOperation here, are logged and
// then carried out by the shuttle. Saved settings land in the maps that the load methods read, so
// a dialog opened later sees what an earlier one saved.
class FileOperationTestEnv : public CfileOperationEnv, public CfileTransferApi {
  public:
    CmsgApi& GetMsgApi() override { return messages; }
    int LoadDialogInt(std::string_view section, std::string_view key, int defaultValue) override {
        auto found = ints.find(Key(section, key));
        return found == ints.end() ? defaultValue : found->second;
    }
    std::string LoadDialogString(std::string_view section, std::string_view key) override {
        auto found = strings.find(Key(section, key));
        return found == strings.end() ? std::string() : found->second;
    }
    void SaveDialogInt(std::string_view section, std::string_view key, int value) override {
        ints[Key(section, key)] = value;
    }
    void SaveDialogString(std::string_view section, std::string_view key,
                          std::string_view text) override {
        strings[Key(section, key)] = std::string(text);
    }
    // Direction 0 is EJ; any other value gives the JE folder.
    std::string GetUserSubPath(int direction) override { return direction == 0 ? userEJ : userJE; }
    std::string GetUserTMPath() override { return userTM; }
    std::string GetSystemPath() override { return "/system/"; }
    std::string GetWorkPath() override { return "/work/"; }
    bool HasTrmAccessManage() override { return trmAvailable; }
    int TMCloseAllDB() override {
        trmCalls.push_back("TMCloseAllDB");
        return 0;
    }
    int TMSetDBNameAtPath(std::string_view path, std::string_view name,
                          std::string_view comment) override {
        // The call is logged as one string, such as TMSetDBNameAtPath(path,name,comment). A test
        // sets tmNameStatus to choose the result.
        trmCalls.push_back("TMSetDBNameAtPath(" + std::string(path) + "," + std::string(name) +
                           "," + std::string(comment) + ")");
        return tmNameStatus;
    }
    CfileTransferApi& GetFileTransfer() override { return *this; }

    int FileOperation(const DfileTransferRequest& request, MsgOwnerWindow owner) override {
        // Logged before it runs, so a transfer that fails is listed too.
        requests.push_back(request);
        return shuttle.FileOperation(request, owner);
    }

    // Copies the texts in the order the display holds them; calling back() on the result needs at
    // least one message.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const CmsgMessage& message : display.Messages()) {
            out.push_back(message.text);
        }
        return out;
    }

    CmsgRecordingDisplay display;
    // Must stay below display: members are built in order of declaration and this one is built on
    // it.
    CmsgApi messages{display};
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
    std::string userEJ;
    std::string userJE;
    std::string userTM;
    bool trmAvailable = true;
    int tmNameStatus = 0;
    std::vector<std::string> trmCalls;
    std::vector<DfileTransferRequest> requests;
    CfileTransferShuttle shuttle;

  private:
    // The slash joins both parts into one map key, such as
    // fileOperationEditSharedPage/OperationType, which tests look up directly.
    static std::string Key(std::string_view section, std::string_view key) {
        return std::string(section) + "/" + std::string(key);
    }
};
