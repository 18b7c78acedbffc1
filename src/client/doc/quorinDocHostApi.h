// What the bilingual document asks of the application and its main frame:
// the engine manager and whether its connection is usable, commands sent to
// the main window or run by the file command factory, the runs of the main
// frame that may work on the document, the equivalents pane, the recently
// used list, the clipboard and the questions that need a Yes / No / Cancel
// answer. The application implements it and hands it to every document.
#pragma once

#include <string>

struct DfileCommandArgs;
struct DdataDocParamDictInfo;
class CmtBridgeBase;
class CmtBridgeManage;
class CquorinChildFrameApi;
class CquorinDoc;
class CquorinDocViewApi;

namespace plat {
class Clipboard;
}

// Answers of AskSaveChanges.
enum class EquorinSaveAnswer { kYes, kNo, kCancel };

class CquorinDocHostApi {
  public:
    virtual ~CquorinDocHostApi() = default;

    // The engine manager; null before the engines started.
    virtual CmtBridgeManage* GetEngineManage() = 0;
    // The application's engine connection is usable (no start-up failure).
    virtual bool IsEngineUsable() = 0;
    // The main frame's engine connection, handed to the parameters of a
    // newly opened document; null when it has none.
    virtual CmtBridgeBase* GetMainFrameEngine() = 0;
    // Sends the command to the main window and returns when it has run.
    virtual void SendMainCommand(int commandId) = 0;
    // Runs the command of the file command factory (save as, insert,
    // properties; open and save as with the dialog's file type in args);
    // args may be null.
    virtual void RunFileCommand(int commandId, DfileCommandArgs* args) = 0;
    // Closes the frame (a script's close of its own document).
    virtual void CloseFrame(CquorinChildFrameApi* frame) = 0;
    // Restores and activates the frame and makes it the current frame.
    virtual void ActivateFrame(CquorinChildFrameApi* frame) = 0;

    // The reverse-translation run of the main frame.
    virtual bool IsVerifyRunningOn(const CquorinDoc* document) = 0;
    virtual void CancelVerify() = 0;

    // The web view forgets the document in its document slots.
    virtual void ForgetWebDocument(const CquorinDoc* document) = 0;
    // A web document is open.
    virtual bool IsWebDocumentOpen() = 0;
    // The closing document's frame was the last translation frame: the
    // settings record the active child's maximised state, the equivalents
    // pane is cleared and the toolbar's style list disabled.
    virtual void OnLastTranslationFrameClosing() = 0;
    // Sets up the equivalents pane for the view with the connection and
    // the dictionary information of the document parameters.
    virtual void SetupEquivalentsPane(CquorinDocViewApi* view, CmtBridgeBase* engine,
                                      const DdataDocParamDictInfo& dictInfo) = 0;
    // Tells an idle translation-memory binding the shared document title.
    virtual void SetSharedDocumentTitle(const std::string& title) = 0;
    virtual void AddToRecentFiles(const std::string& path) = 0;
    // The process-wide automation-busy flag: set while a script loads.
    virtual void SetAutomationBusy(bool busy) = 0;
    // Runs pending window messages.
    virtual void PumpMessages() = 0;
    // Runs window messages, waiting a little for the next one when none is
    // pending: a call that waits for a worker keeps the program serving
    // without spinning.
    virtual void WaitForMessages() = 0;
    // The desktop clipboard; null when none can be had.
    virtual plat::Clipboard* GetClipboard() = 0;

    // Closing or quitting with unsaved changes: Yes saves, No discards,
    // Cancel keeps the window open.
    virtual EquorinSaveAnswer AskSaveChanges(const std::string& title) = 0;
    // The program is being closed from outside (SIGTERM at a logout):
    // nobody is there to answer the question.
    virtual bool IsClosingFromOutside() { return false; }
};
