/*
 * Steps the annotation's state: an engine answer counts only while one is awaited, and a cancelled
 * annotation still reports as running.
 */
#include "client/modules/cmd/trs/assignTranMgr.h"

#include "client/quorinChildFrameApi.h"
#include "components/mtbridge/mtBridgeBase.h"

int CassignTranMgr::Start(int) {
    return m_nState;
}

void CassignTranMgr::OnTranslateDone() {
    if (m_nState == kWaitingForEngine) {
        m_nState = kEngineDone;
    }
}

void CassignTranMgr::Cancel() {
    if (m_nState == kIdle) {
        return;
    }
    // Only a waiting annotation has a request to break; the state and event below follow even
    // without an engine.
    if (m_nState == kWaitingForEngine && m_pFrame != nullptr) {
        if (CmtBridgeBase* engine = m_pFrame->GetEngine()) {
            engine->Request(eRequestTypeBreakTranslate, nullptr);
        }
    }
    m_nState = kCancelled;
    m_events.push_back(kEventCancel);
}

bool CassignTranMgr::IsRunning(CquorinChildFrameApi* frame) const {
    return m_nState != kIdle && (frame == nullptr || frame == m_pFrame);
}
