// The reverse-translation manager of the main frame: it would translate the
// current sentence's translation back in the work-assist pane. The main
// frame creates no work-assist pane, so a reverse translation never starts;
// the manager stays idle and answers the questions other parts ask about a
// running reverse translation (it never runs) consistently.
#pragma once

#include <array>
#include <deque>
#include <memory>

#include "client/seams/verifyTranMgrApi.h"

class CquorinChildFrameApi;

class CverifyTranMgr : public CverifyTranMgrApi {
  public:
    enum State {
        kIdle = 0,
        kStarted = 1,
        kRunning = 2,
        kWaitingForEngine = 4,
        kEngineDone = 5,
        kCancelled = 6,
    };
    // The event queued when a reverse translation is cancelled.
    static constexpr int kEventCancel = -11;

    CverifyTranMgr();
    ~CverifyTranMgr() override;
    CverifyTranMgr(const CverifyTranMgr&) = delete;
    CverifyTranMgr& operator=(const CverifyTranMgr&) = delete;

    // Command 37253. The current state while one runs; otherwise 0: a start
    // needs an active child frame and a work-assist pane, and there is no
    // pane, so nothing starts.
    int Start(int mode);
    // Command 37254: the engine has answered.
    void OnTranslateDone();
    // Breaks the engine request of a running reverse translation; changes
    // nothing while idle.
    void Cancel();
    CmtBridgeBase* GetEngine(int direction) override;

    int GetState() const { return m_nState; }
    // Any state but idle counts as running (for the frame, when given).
    bool IsRunning(CquorinChildFrameApi* frame = nullptr) const;
    const std::deque<int>& GetEvents() const { return m_events; }

  private:
    int m_nState = kIdle;
    // The window of the running reverse translation; null while idle.
    CquorinChildFrameApi* m_pFrame = nullptr;
    int m_nDirection = 0;
    std::deque<int> m_events;
    // The connection of each direction, made when a reverse translation
    // first needs it.
    std::array<std::unique_ptr<CmtBridgeBase>, 2> m_engines;
};
