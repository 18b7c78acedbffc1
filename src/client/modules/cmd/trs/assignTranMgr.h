// The translation-annotation manager of the main frame: it would show the
// translation as ruby over the source sentences in the work-assist pane.
// The main frame creates no work-assist pane, so an annotation never
// starts; the manager stays idle and answers the questions other parts ask
// about a running annotation (it never runs) consistently.
#pragma once

#include <deque>

class CquorinChildFrameApi;

class CassignTranMgr {
  public:
    enum State {
        kIdle = 0,
        kStarted = 1,
        kWaitingForEngine = 3,
        kEngineDone = 4,
        kCancelled = 5,
    };
    // The event queued when an annotation is cancelled.
    static constexpr int kEventCancel = -11;

    // Command 36189. The current state while one runs; otherwise 0: a start
    // needs an active child frame and a work-assist pane, and there is no
    // pane, so nothing starts.
    int Start(int mode);
    // Command 36190: the engine has answered.
    void OnTranslateDone();
    // Breaks the engine request of a running annotation; changes nothing
    // while idle.
    void Cancel();

    int GetState() const { return m_nState; }
    // Any state but idle counts as running (for the frame, when given).
    bool IsRunning(CquorinChildFrameApi* frame = nullptr) const;
    const std::deque<int>& GetEvents() const { return m_events; }

  private:
    int m_nState = kIdle;
    // The window of the running annotation; null while idle.
    CquorinChildFrameApi* m_pFrame = nullptr;
    std::deque<int> m_events;
};
