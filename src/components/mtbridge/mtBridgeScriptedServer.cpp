/*
 * Hands out scripted engines and remembers each by its window, so a test can reach the engine
 * behind a connection.
 */
#include "components/mtbridge/mtBridgeScriptedServer.h"

bool CmtBridgeScriptedServer::Start(std::string_view systemFolder) {
    m_strSystemFolder = std::string(systemFolder);
    return m_bStarts;
}

std::unique_ptr<CmtBridgeBase> CmtBridgeScriptedServer::Open(plat::CommandTarget frame,
                                                             plat::CommandPoster* poster) {
    auto engine = std::make_unique<CmtBridgeScriptedEngine>(m_nDirection, poster);
    // The map does not own the engine, the caller does; a second opening for the same window
    // replaces the entry.
    m_engines[frame] = engine.get();
    return engine;
}

CmtBridgeScriptedEngine* CmtBridgeScriptedServer::GetEngine(plat::CommandTarget frame) const {
    auto found = m_engines.find(frame);
    return found != m_engines.end() ? found->second : nullptr;
}
