// What the translation-memory commands and notifications need of the main
// frame: the binding, the keyword box and its history, the memory's busy
// state, repainting and the command states, the active editor pane, and for the library's requests
// for a machine translation the engine connections and the run. The main
// frame implements it.
#pragma once

#include <memory>
#include <string>

#include "client/modules/trm/trmTranslateRequestApi.h"
#include "client/modules/trm/trmWindow.h"

class CtrmAccessManage;
class CmtBridgeBase;

class CtrmSearchFrame {
  public:
    virtual ~CtrmSearchFrame() = default;

    // The binding: with always set whenever it exists, else only once its
    // initialisation has finished.
    virtual CtrmAccessManage* GetTrmAccessManage(bool always) = 0;
    virtual std::string GetKeywordText() = 0;
    // Puts the keyword at the head of the settings' history and refills the
    // box's list.
    virtual void AddKeywordToHistory(const std::string& keyword) = 0;
    // While set, translation commands are refused and the run skips its
    // memory lookups.
    virtual void SetTrmBusy(bool busy) = 0;
    virtual void Repaint() = 0;
    virtual void RefreshCommandStates() = 0;
    // Posts a command to the active editor pane; nothing without one.
    virtual void PostToActivePane(int commandId) = 0;
    // True when the value is one of the program's windows: the library hands
    // back values it was given, and nothing may be done with one until this
    // has found it.
    virtual bool IsWindow(const TrmWindow* window) = 0;

    // True when the connection is one the engine manager still holds for a
    // window (a released connection is gone and must not be used).
    virtual bool IsLiveEngine(const CmtBridgeBase* engine) = 0;
    // The run's command for the active window, through which a block without
    // a connection is translated; null when no window can translate.
    virtual std::unique_ptr<CtrmTranslateRequestApi> CreateTranslateRequest() = 0;
    // Sends "WM_TMEM_SEARCH_NOTIFY" with the code (second parameter 0) to a
    // window of the library, as opaque as IsWindow's and checked by it.
    virtual void PostSearchNotify(const TrmWindow* window, int code) = 0;
};
