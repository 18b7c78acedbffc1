// What the document windows ask of the application and its main frame: the
// view's environment (engine state, memory search, clipboard of the keyword
// box, wait cursor, messages), the child frame's (the active frame, the
// engine holder, the document parameters on the engine) and the document's
// (engine manager, main-window commands, file commands, closing and
// activating frames, the save question).
#pragma once

#include "client/doc/quorinDocHostApi.h"
#include "client/modules/bookmark/bookmarkMgr.h"
#include "client/modules/defword/defwordProcessing.h"
#include "client/view/quorinChildFrame.h"
#include "client/view/quorinViewEnvApi.h"
#include "platform/wx/clipboardWx.h"

class CquorinApp;

class CquorinDocServices : public CquorinViewEnvApi,
                           public CquorinFrameAppApi,
                           public CquorinDocHostApi {
  public:
    explicit CquorinDocServices(CquorinApp& app) : app_(app) {}

    // ---- CquorinViewEnvApi ----
    bool IsEngineUsable() override;
    bool IsEngineError() override;
    bool IsMultiServer() override;
    int EngineActionCount(int direction) override;
    bool IsBatchRunning(int direction) override;
    bool IsTmBusy() override;
    bool HasTm() override;
    bool IsDefwordBusy() override { return IsDefinedWordProcessing(); }
    bool IsEnglishCheckerAvailable() override;
    bool GetClipboardCmdState(int commandId) override;
    bool IsBookmarkListFocused() override;
    std::string GetWebSearchKeyword() override;
    std::string GetTrmSearchKeyword() override;
    void ShowToolBarDropDown(int commandId) override;
    const CquorinOptionServices* GetOptionServices() override;
    bool HasFindHistory(int direction) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    CmsgApi* GetMsgApi() override;
    CdataAppParam* GetAppParam() override;
    CbookmarkMgr* GetBookmarkMgr() override { return &bookmarks_; }
    const DcmdServices* GetCommandServices() override;

    // ---- CquorinFrameAppApi ----
    void SetActiveChildFrame(CquorinChildFrameApi* frame) override;
    int CountVisibleFrames(int direction) override;
    void ActivateEngineHolder(int direction) override;
    void ApplyDocParams(CquorinChildFrameApi* frame, CmtBridgeBase* engine) override;
    void BindEquivalentsPane(CquorinChildFrameApi* frame) override;
    int EngineTimeOut() override;

    // ---- CquorinDocHostApi ----
    CmtBridgeManage* GetEngineManage() override;
    // The main frame holds no engine connection of its own.
    CmtBridgeBase* GetMainFrameEngine() override { return nullptr; }
    void SendMainCommand(int commandId) override;
    void RunFileCommand(int commandId, DfileCommandArgs* args) override;
    void CloseFrame(CquorinChildFrameApi* frame) override;
    void ActivateFrame(CquorinChildFrameApi* frame) override;
    // The reverse-translation run does not exist yet: none runs on a
    // document.
    bool IsVerifyRunningOn(const CquorinDoc*) override { return false; }
    void CancelVerify() override {}
    void ForgetWebDocument(const CquorinDoc* document) override;
    bool IsWebDocumentOpen() override;
    void OnLastTranslationFrameClosing() override;
    void SetupEquivalentsPane(CquorinDocViewApi* view, CmtBridgeBase* engine,
                              const DdataDocParamDictInfo& dictInfo) override;
    void SetSharedDocumentTitle(const std::string& title) override;
    void AddToRecentFiles(const std::string& path) override;
    void SetAutomationBusy(bool busy) override { automationBusy_ = busy; }
    void PumpMessages() override;
    void WaitForMessages() override;
    plat::Clipboard* GetClipboard() override;
    EquorinSaveAnswer AskSaveChanges(const std::string& title) override;
    bool IsClosingFromOutside() override;

    bool IsAutomationBusy() const { return automationBusy_; }

  private:
    int ActiveDirection();

    CquorinApp& app_;
    CbookmarkMgr bookmarks_;
    plat::ClipboardWx clipboard_;
    bool automationBusy_ = false;
};
