// A recording stand-in for the application object: answers what the test
// put in its public fields and records every call in order. Register it with
// ScopedQuorinAppServices for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "client/seams/quorinAppServices.h"

namespace testsupport {

// Answers application calls from public fields that a test sets beforehand, and writes each call
// as a line of text into calls. Overrides with an answer go through Record, and those without one
// append to calls directly. The scoped class makes a fake the registered services object, so that
// code asking QuorinAppServices() reaches it, and puts the earlier one back at the end.
class FakeQuorinAppServices : public CquorinAppServices {
  public:
    CdataAppParam* GetAppParam() override { return Record("GetAppParam", appParam); }
    CquorinChildFrameApi* GetActiveChildFrame() override {
        return Record("GetActiveChildFrame", activeChildFrame);
    }
    CquorinView* GetActiveView() override { return Record("GetActiveView", activeView); }
    CtrmAccessManage* GetTrmAccessManage(bool always) override {
        // With trmReady false, only a call with always set gets the manager. The recorded text
        // keeps the flag, so a test can tell the two requests apart.
        return Record(always ? "GetTrmAccessManage(1)" : "GetTrmAccessManage(0)",
                      always || trmReady ? trmAccessManage : nullptr);
    }
    CverifyTranMgrApi* GetVerifyTranMgr() override {
        return Record("GetVerifyTranMgr", verifyTranMgr);
    }
    bool IsMultiServer() override { return Record("IsMultiServer", multiServer); }
    int GetPlatformFlag() override { return Record("GetPlatformFlag", platformFlag); }
    std::string GetOsVersionText() override { return Record("GetOsVersionText", osVersionText); }
    std::string GetHelpFilePath() override { return Record("GetHelpFilePath", helpFilePath); }
    void ResetBackupTimers() override { calls.push_back("ResetBackupTimers"); }
    CquorinDoc* OpenDocumentOfKind(int templateIndex) override {
        return Record("OpenDocumentOfKind(" + std::to_string(templateIndex) + ")", openedDocument);
    }
    CquorinDoc* FindOpenDocument(int direction, const std::string& path, int kind) override {
        // Arguments are joined by commas without spaces or quotes: direction 0, path a.txt and
        // kind 2 give "FindOpenDocument(0,a.txt,2)". A test has to compare with exactly this form.
        return Record("FindOpenDocument(" + std::to_string(direction) + "," + path + "," +
                          std::to_string(kind) + ")",
                      foundDocument);
    }
    int CountDocuments(int templateIndex) override {
        return Record("CountDocuments(" + std::to_string(templateIndex) + ")", documentCount);
    }
    void PumpMessages() override { calls.push_back("PumpMessages"); }
    bool OpenEditor(const std::string& path) override {
        return Record("OpenEditor(" + path + ")", editorStarts);
    }

    CdataAppParam* appParam = nullptr;
    CquorinChildFrameApi* activeChildFrame = nullptr;
    CquorinView* activeView = nullptr;
    CtrmAccessManage* trmAccessManage = nullptr;
    bool trmReady = true;
    CverifyTranMgrApi* verifyTranMgr = nullptr;
    bool multiServer = false;
    int platformFlag = 1;
    std::string osVersionText = "Linux,6.1.0(x86_64)";
    std::string helpFilePath;
    CquorinDoc* openedDocument = nullptr;
    CquorinDoc* foundDocument = nullptr;
    bool editorStarts = true;
    int documentCount = 0;

    std::vector<std::string> calls;

  private:
    // T follows from the answer passed in, so one helper serves pointers, numbers and strings. The
    // call is recorded even when the answer is null.
    template <class T>
    T Record(std::string call, T answer) {
        calls.push_back(std::move(call));
        return answer;
    }
};

// Registers a fake for one scope and restores the previous registration.
class ScopedQuorinAppServices {
  public:
    // The earlier registration is read in the initialiser, before the body replaces it. The
    // services object is not owned and must outlive this scope.
    explicit ScopedQuorinAppServices(CquorinAppServices& services)
        : previous_(QuorinAppServices()) {
        SetQuorinAppServices(&services);
    }
    // Nested scopes have to end in reverse order, or an outer fake's registration comes back after
    // its own scope is over.
    ~ScopedQuorinAppServices() { SetQuorinAppServices(previous_); }
    // A copy would restore the earlier registration a second time, when the copy goes.
    ScopedQuorinAppServices(const ScopedQuorinAppServices&) = delete;
    ScopedQuorinAppServices& operator=(const ScopedQuorinAppServices&) = delete;

  private:
    CquorinAppServices* previous_;
};

}  // namespace testsupport
