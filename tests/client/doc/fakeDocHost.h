// A recording application for the document's tests: commands and calls are
// recorded, the save question is answered from a script, and the file
// commands' Save As can be given a behaviour.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/doc/quorinDocHostApi.h"
#include "client/modules/file/fileCommandArgs.h"
#include "platform/clipboardMemory.h"

// Takes the application's place around a document without opening, closing or translating
// anything. Requests to act are noted in public vectors and counters, while questions about state
// are mostly answered from fields the test sets beforehand. The on... hooks let a test react in
// the middle of a document call, for example to change state while messages are pumped. The
// clipboard is a working one in memory, so text put there by the test or the document can be read
// back by the other.
class FakeDocHost : public CquorinDocHostApi {
  public:
    CmtBridgeManage* GetEngineManage() override { return manage; }
    bool IsEngineUsable() override { return engineUsable; }
    CmtBridgeBase* GetMainFrameEngine() override { return nullptr; }
    void SendMainCommand(int commandId) override {
        // Recorded before the hook runs, so the hook already finds its own command in the list.
        // The check matters because calling an empty std::function throws.
        mainCommands.push_back(commandId);
        if (onMainCommand) {
            onMainCommand(commandId);
        }
    }
    void RunFileCommand(int commandId, DfileCommandArgs* args) override {
        fileCommands.push_back(commandId);
        // Grows in step with fileCommands, so equal indexes belong to the same call. Missing
        // arguments are noted as -1, because 0 is a real first value: a load with an unknown kind
        // word passes it.
        fileParams.push_back(args != nullptr ? args->first : -1);
        if (onFileCommand) {
            onFileCommand(commandId);
        }
    }
    void CloseFrame(CquorinChildFrameApi* frame) override { closedFrames.push_back(frame); }
    void ActivateFrame(CquorinChildFrameApi* frame) override { activated.push_back(frame); }
    bool IsVerifyRunningOn(const CquorinDoc*) override { return verifying; }
    void CancelVerify() override { ++verifyCancels; }
    bool IsClosingFromOutside() override { return closingFromOutside; }
    void ForgetWebDocument(const CquorinDoc*) override { ++forgotten; }
    bool IsWebDocumentOpen() override { return false; }
    void OnLastTranslationFrameClosing() override { ++lastFrameClosings; }
    void SetupEquivalentsPane(CquorinDocViewApi*, CmtBridgeBase* engine,
                              const DdataDocParamDictInfo&) override {
        // Only the engine of the latest call is kept; the counter tells how often the pane was set
        // up.
        equivalentsEngine = engine;
        ++equivalentsSetups;
    }
    void SetSharedDocumentTitle(const std::string& title) override { sharedTitle = title; }
    void AddToRecentFiles(const std::string& path) override { recent.push_back(path); }
    void SetAutomationBusy(bool busy) override { busyChanges.push_back(busy); }
    void PumpMessages() override {
        ++pumps;
        if (onPump) {
            onPump();
        }
    }
    // Returns at once instead of blocking and counts as a pump. A loop that waits for a change
    // needs onPump to bring it about, or it never ends.
    void WaitForMessages() override { PumpMessages(); }
    plat::Clipboard* GetClipboard() override { return &clipboard; }
    EquorinSaveAnswer AskSaveChanges(const std::string& title) override {
        askedTitles.push_back(title);
        // With no answer left the question counts as cancelled, which also keeps front() off an
        // empty deque. The title has been recorded by then, so an unexpected question is still
        // visible.
        if (answers.empty()) {
            return EquorinSaveAnswer::kCancel;
        }
        const EquorinSaveAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Null unless a test sets it; trmTranslate is expected to return 0 in that state.
    CmtBridgeManage* manage = nullptr;
    bool engineUsable = true;
    bool closingFromOutside = false;
    bool verifying = false;
    int verifyCancels = 0;
    int forgotten = 0;
    int lastFrameClosings = 0;
    int equivalentsSetups = 0;
    int pumps = 0;
    CmtBridgeBase* equivalentsEngine = nullptr;
    std::string sharedTitle;
    std::vector<int> mainCommands;
    std::vector<int> fileCommands;
    std::vector<int> fileParams;
    std::vector<CquorinChildFrameApi*> closedFrames;
    std::vector<CquorinChildFrameApi*> activated;
    std::vector<std::string> recent;
    std::vector<bool> busyChanges;
    std::vector<std::string> askedTitles;
    std::deque<EquorinSaveAnswer> answers;
    std::function<void(int)> onMainCommand;
    std::function<void(int)> onFileCommand;
    std::function<void()> onPump;
    plat::ClipboardMemory clipboard;
};
