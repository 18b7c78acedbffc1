// The main window's answers to the program's notifications: the
// translation memory's search notices ("WM_TMEM_SEARCH_NOTIFY") with the
// memory's search commands, the notices of the other running programs of the
// user (close all user dictionaries, close all user memories; both are
// undone when the window is next activated), and the terminology pane's
// notices (live update mode, replace, highlight). The window's own notice
// that the translation set-up changed goes to the other programs from here.
#pragma once

#include <wx/event.h>

#include <memory>
#include <string>

#include "client/app/quorinBroadcastChannel.h"
#include "client/modules/trm/trmFrameCommands.h"
#include "client/modules/trm/trmSearchCommands.h"
#include "client/modules/trm/trmSearchFrame.h"

class CquorinMainFrame;
class CquorinMainFrameOwner;
class CquorinMessageEvent;

class CquorinMainFrameNotify : public CtrmSearchFrame {
  public:
    CquorinMainFrameNotify(CquorinMainFrame& frame, CquorinMainFrameOwner& owner);
    ~CquorinMainFrameNotify() override;

    // The memory's commands (searches, registration, deletion, tags and
    // dialogs); false for any other id.
    bool OnTrmCommand(int commandId) {
        return search_.OnCommand(commandId) || commands_.OnCommand(commandId);
    }
    // Tells the other programs that the translation set-up changed.
    void BroadcastSetupChanged();
    bool AreDictionariesClosed() const { return dictionariesClosed_; }

    // ---- CtrmSearchFrame ----
    CtrmAccessManage* GetTrmAccessManage(bool always) override;
    std::string GetKeywordText() override;
    void AddKeywordToHistory(const std::string& keyword) override;
    void SetTrmBusy(bool busy) override;
    void Repaint() override;
    void RefreshCommandStates() override;
    bool IsWindow(const TrmWindow* window) override;
    bool IsLiveEngine(const CmtBridgeBase* engine) override;
    std::unique_ptr<CtrmTranslateRequestApi> CreateTranslateRequest() override;
    void PostSearchNotify(const TrmWindow* window, int code) override;
    void PostToActivePane(int commandId) override;

  private:
    void OnTmemSearchNotify(CquorinMessageEvent& event);
    void OnCloseAllUserDict(CquorinMessageEvent& event);
    void OnCloseAllUserTmdb(CquorinMessageEvent& event);
    void OnLiveUpdateMode(CquorinMessageEvent& event);
    void OnYougoReplace(CquorinMessageEvent& event);
    void OnYougoHighlight(CquorinMessageEvent& event);
    void OnActivate(wxActivateEvent& event);
    // A notice this program sent itself is answered 2 and does nothing.
    static bool IsOwnNotice(CquorinMessageEvent& event);

    CquorinMainFrame& frame_;
    CquorinMainFrameOwner& owner_;
    CtrmSearchCommands search_{*this};
    CtrmFrameCommands commands_{*this};
    quorin::CquorinBroadcastChannel channel_;
    bool dictionariesClosed_ = false;
    bool memoriesClosed_ = false;
};
