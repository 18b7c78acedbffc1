// The application and main frame as a document view sees them
// (CquorinViewEnvApi): switches for the engine and the translation memory,
// recorded main-frame commands and messages, a bookmark manager, and the
// services the view hands its commands.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/modules/bookmark/bookmarkMgr.h"
#include "client/modules/cmd/cmdContext.h"
#include "client/view/quorinViewEnvApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"

// Gives a document view its surroundings without an application: some answers are switches the
// test sets, others are fixed. What the view does in return can be read from mainFrameCommands,
// waitLevel and messages. The message interface, bookmarks and command services are members, so
// the pointers handed out are good only as long as this object lives.
class FakeViewEnv : public CquorinViewEnvApi {
  public:
    // Independent of engineError: a test for a failed engine sets each switch it needs, as neither
    // changes the other.
    bool IsEngineUsable() override { return engineUsable; }
    bool IsEngineError() override { return engineError; }
    bool IsMultiServer() override { return false; }
    int EngineActionCount(int) override { return 0; }
    bool IsBatchRunning(int) override { return false; }
    bool IsTmBusy() override { return tmBusy; }
    bool HasTm() override { return true; }
    bool IsDefwordBusy() override { return false; }
    bool IsEnglishCheckerAvailable() override { return false; }
    // An id counts as claimed once it is a key in claims; asking about another id adds nothing to
    // the map.
    bool GetClipboardCmdState(int id) override { return claims.count(id) != 0; }
    bool IsBookmarkListFocused() override { return bookmarkListFocused; }
    std::string GetWebSearchKeyword() override { return {}; }
    std::string GetTrmSearchKeyword() override { return {}; }
    void ShowToolBarDropDown(int id) override { mainFrameCommands.push_back(id); }
    bool HasFindHistory(int) override { return false; }
    const CquorinOptionServices* GetOptionServices() override { return options; }
    void BeginWaitCursor() override { ++waitLevel; }
    // Stops at 0, so a surplus end does not cancel a later begin: begin, end, end, begin leaves 1.
    void EndWaitCursor() override { waitLevel = waitLevel > 0 ? waitLevel - 1 : 0; }
    CmsgApi* GetMsgApi() override { return &msgApi; }
    CdataAppParam* GetAppParam() override { return nullptr; }
    CbookmarkMgr* GetBookmarkMgr() override { return &bookmarks; }
    const DcmdServices* GetCommandServices() override { return &commands; }

    bool engineUsable = true;
    bool engineError = false;
    bool tmBusy = false;
    bool bookmarkListFocused = false;
    std::map<int, bool> claims;
    const CquorinOptionServices* options = nullptr;
    std::vector<int> mainFrameCommands;
    int waitLevel = 0;
    // Must stay declared before msgApi, which is constructed from it; members are initialised in
    // the order of their declaration.
    CmsgRecordingDisplay messages;
    CmsgApi msgApi{messages};
    CbookmarkMgr bookmarks;
    DcmdServices commands;
};
