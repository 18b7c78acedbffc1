/*
 * Answers lock and unlock requests itself from the owner field of the shared CmtBridgeServer, and
 * passes other requests to the engine's connection, taking over its result code. A disconnected
 * window is refused before either path is reached. ReleaseLock ignores the connected state, so a
 * window that has been disconnected can still give its lock back.
 */
#include "components/mtbridge/mtBridgeConnection.h"

#include <cstdint>

#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeResultCode.h"

int CmtBridgeConnection::Request(int type, CmtBridgeParam* block) {
    m_nResultCode = 0;
    if (!m_bConnected) {
        m_nResultCode = mtcode::kNotConnected;
        return 0;
    }
    if (type == eRequestTypeLock) {
        if (m_server->lockOwner != nullptr && m_server->lockOwner != m_frame) {
            m_nResultCode = mtcode::kLockedByOther;
            return 0;
        }
        // Locking again by the owner succeeds and is not counted, so a single unlock frees it.
        m_server->lockOwner = m_frame;
        return 1;
    }
    if (type == eRequestTypeUnLock) {
        if (m_server->lockOwner != m_frame) {
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile(
                "CmtBridgeConnection::Request() eRequestTypeUnLock refused: window %x holds no "
                "lock (owner %x)",
                reinterpret_cast<std::uintptr_t>(m_frame),
                reinterpret_cast<std::uintptr_t>(m_server->lockOwner));
            m_nResultCode = mtcode::kNotLockOwner;
            return 0;
        }
        m_server->lockOwner = nullptr;
        return 1;
    }
    const int accepted = m_engine->Request(type, block);
    m_nResultCode = m_engine->GetResultCode();
    return accepted;
}

void CmtBridgeConnection::ReleaseLock() {
    if (m_server->lockOwner == m_frame) {
        m_server->lockOwner = nullptr;
    }
}
