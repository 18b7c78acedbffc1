// A window's connection as the manager hands it out: it keeps the server's
// lock with its owner and refuses requests while the window is
// disconnected; every other request goes to the engine's own connection.
#pragma once

#include <memory>

#include "components/mtbridge/mtBridgeBase.h"
#include "platform/commandPoster.h"

// The lock domain of a connection (see CmtBridgeManage).
struct CmtBridgeServer {
    plat::CommandTarget lockOwner = nullptr;
};

class CmtBridgeConnection : public CmtBridgeBase {
  public:
    CmtBridgeConnection(int direction, plat::CommandTarget frame, CmtBridgeServer& server,
                        std::unique_ptr<CmtBridgeBase> engine)
        : m_nDirection(direction), m_frame(frame), m_server(&server), m_engine(std::move(engine)) {}

    int Request(int type, CmtBridgeParam* block) override;
    int GetResultCode() const override { return m_nResultCode; }
    int GetEngineType() const override { return m_nDirection; }
    void HoldCompletion() override { m_engine->HoldCompletion(); }
    void ReleaseCompletion() override { m_engine->ReleaseCompletion(); }
    bool WaitForTranslation(std::chrono::microseconds wait) override {
        return m_engine->WaitForTranslation(wait);
    }
    void TranslateAhead(const std::vector<std::string>& sources) override {
        if (m_bConnected) {
            m_engine->TranslateAhead(sources);
        }
    }

    void SetConnected(bool connected) { m_bConnected = connected; }
    // Gives the lock back when this window holds it (the window is going).
    void ReleaseLock();

  private:
    int m_nDirection;
    plat::CommandTarget m_frame;
    CmtBridgeServer* m_server;
    std::unique_ptr<CmtBridgeBase> m_engine;
    bool m_bConnected = true;
    int m_nResultCode = 0;
};
