// What a document view and its editor panes ask of the application and the
// main frame: the engine's state, the translation memory's busy flag and
// clipboard claims, the defined-word work, the wait cursor, messages and the
// settings. The application shell implements it; tests use a recording fake.
#pragma once

#include <string>

struct DcmdServices;
class CbookmarkMgr;
class CdataAppParam;
class CmsgApi;
class CquorinOptionServices;

class CquorinViewEnvApi {
  public:
    virtual ~CquorinViewEnvApi() = default;

    // The engine connection can translate (CquorinApp::IsEngineUsable).
    virtual bool IsEngineUsable() = 0;
    virtual bool IsEngineError() = 0;
    virtual bool IsMultiServer() = 0;
    // Windows of the direction that act on its engine (-1: no frame).
    virtual int EngineActionCount(int direction) = 0;
    // A batch file translation runs for the direction.
    virtual bool IsBatchRunning(int direction) = 0;
    // The main frame's translation-memory search is busy.
    virtual bool IsTmBusy() = 0;
    // The translation-memory binding exists.
    virtual bool HasTm() = 0;
    virtual bool IsDefwordBusy() = 0;
    virtual bool IsEnglishCheckerAvailable() = 0;
    // The main frame's keyword box, bookmark list or translation-memory pane
    // takes the command (or the memory offers it): the frame runs it itself,
    // and the view's state of it follows.
    virtual bool GetClipboardCmdState(int commandId) = 0;
    // The keyboard is on the main frame's bookmark list, which edits
    // nothing: the document's commands that need no place in its text act
    // on the document from there.
    virtual bool IsBookmarkListFocused() = 0;
    virtual std::string GetWebSearchKeyword() = 0;
    virtual std::string GetTrmSearchKeyword() = 0;
    virtual void ShowToolBarDropDown(int commandId) = 0;
    // The keyboard-shortcut manager; null until it exists.
    virtual const CquorinOptionServices* GetOptionServices() = 0;
    // The find history of the direction holds an entry.
    virtual bool HasFindHistory(int direction) = 0;
    // The application's counted wait cursor.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // The main frame's message service; null without a main frame.
    virtual CmsgApi* GetMsgApi() = 0;
    virtual CdataAppParam* GetAppParam() = 0;
    // The application's bookmark manager; null when there is none.
    virtual CbookmarkMgr* GetBookmarkMgr() = 0;
    // What the view's commands are given; null leaves them without any.
    virtual const DcmdServices* GetCommandServices() = 0;
};
