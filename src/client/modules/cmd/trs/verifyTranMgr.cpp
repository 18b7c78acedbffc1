/*
 * Moves one state value through a reverse translation: the engine's answer turns waiting into
 * done, and a cancel turns a state other than idle into cancelled and queues an event for it.
 */
#include "client/modules/cmd/trs/verifyTranMgr.h"

#include "components/mtbridge/mtBridgeBase.h"

CverifyTranMgr::CverifyTranMgr() = default;
CverifyTranMgr::~CverifyTranMgr() = default;

int CverifyTranMgr::Start(int) {
    return m_nState;
}

void CverifyTranMgr::OnTranslateDone() {
    if (m_nState == kWaitingForEngine) {
        m_nState = kEngineDone;
    }
}

void CverifyTranMgr::Cancel() {
    // The checks come before the first change, so a cancel without a window or an engine leaves
    // the state and the queue as they were.
    if (m_nState == kIdle || m_pFrame == nullptr) {
        return;
    }
    CmtBridgeBase* engine = GetEngine(m_nDirection);
    if (engine == nullptr) {
        return;
    }
    if (m_nState == kWaitingForEngine) {
        engine->Request(eRequestTypeBreakTranslate, nullptr);
    }
    m_nState = kCancelled;
    m_events.push_back(kEventCancel);
}

CmtBridgeBase* CverifyTranMgr::GetEngine(int direction) {
    // Tested before the cast, since -1 would become a huge index into the two-element array.
    if (direction < 0 || direction > 1) {
        return nullptr;
    }
    return m_engines[static_cast<size_t>(direction)].get();
}

bool CverifyTranMgr::IsRunning(CquorinChildFrameApi* frame) const {
    return m_nState != kIdle && (frame == nullptr || frame == m_pFrame);
}
