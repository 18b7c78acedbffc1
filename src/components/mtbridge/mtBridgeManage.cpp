/*
 * Keeps the engines by direction and lends each window (frame) at most one connection to them.
 * Init starts the engines; Connect then finds or makes the frame's connection, DisConnect only
 * marks it idle, and Release destroys it. Which frames are translating is recorded apart from this
 * by SetAction, and IsUse and IsAction answer from that record. Without multi-server mode the
 * frames of a direction share one server, and one acting frame keeps the others out.
 */
#include "components/mtbridge/mtBridgeManage.h"

#include "components/mtbridge/mtBridgeConnection.h"
#include "components/mtbridge/mtBridgeResultCode.h"

CmtBridgeManage::CmtBridgeManage(CmtBridgeEngineFactory factory) : m_factory(std::move(factory)) {}

CmtBridgeManage::~CmtBridgeManage() {
    Term();
}

bool CmtBridgeManage::Init(std::string_view systemFolder, int /*timeOut*/, int forcedStart,
                           int rowCount, const DengineSet* rows) {
    Term();
    if (rows == nullptr || rowCount <= 0) {
        m_nResultCode = mtcode::kEngineNotReady;
        return false;
    }
    for (int i = 0; i < rowCount; ++i) {
        const int d = static_cast<int>(rows[i].direction);
        if (d != 0 && d != 1) {
            m_nResultCode = mtcode::kEngineNotReady;
            return false;
        }
        // A direction listed twice is started once; the first row counts.
        if (m_directions.count(d) != 0) {
            continue;
        }
        CDirection& entry = m_directions[d];
        entry.engine = m_factory ? m_factory(d) : nullptr;
        // A missing factory or engine counts as a failed start. With forcedStart set, the failure
        // is only recorded here: Init still succeeds, and Connect later refuses this direction
        // while the other stays usable.
        entry.error = entry.engine == nullptr || !entry.engine->Start(systemFolder);
        if (entry.error && forcedStart == 0) {
            m_nResultCode = mtcode::kEngineNotReady;
            return false;
        }
    }
    m_nResultCode = 0;
    return true;
}

void CmtBridgeManage::Term() {
    // Connections first: their translations may still use the engines.
    m_connections.clear();
    m_servers.clear();
    m_directions.clear();
    m_actions.clear();
}

const CmtBridgeManage::CDirection* CmtBridgeManage::direction(int direction) const {
    auto found = m_directions.find(direction);
    return found != m_directions.end() ? &found->second : nullptr;
}

CmtBridgeServer& CmtBridgeManage::serverFor(int direction, Frame frame) {
    // In single-server mode the frame part of the key is null, so frames of one direction find the
    // same server. The unique_ptr keeps the server's address fixed while connections refer to it.
    std::unique_ptr<CmtBridgeServer>& server =
        m_servers[{direction, m_bMultiServer ? frame : nullptr}];
    if (!server) {
        server = std::make_unique<CmtBridgeServer>();
    }
    return *server;
}

int CmtBridgeManage::countActing(int direction) const {
    int acting = 0;
    for (const auto& [frame, d] : m_actions) {
        acting += d == direction ? 1 : 0;
    }
    return acting;
}

bool CmtBridgeManage::IsUse(int direction, int& acting) const {
    acting = countActing(direction);
    const CDirection* entry = this->direction(direction);
    // In single-server mode the asking frame's own action counts too, unlike in IsAction. acting
    // is filled in even when the direction is unknown.
    return entry != nullptr && !entry->error && (m_bMultiServer || acting == 0);
}

bool CmtBridgeManage::IsError(int direction, Frame /*frame*/) const {
    const CDirection* entry = this->direction(direction);
    return entry == nullptr || entry->error;
}

CmtBridgeBase* CmtBridgeManage::Connect(int direction, Frame frame, int /*timeOut*/,
                                        int /*visibleOnly*/) {
    auto found = m_directions.find(direction);
    if (found == m_directions.end() || found->second.error) {
        m_nResultCode = mtcode::kEngineNotReady;
        return nullptr;
    }
    std::unique_ptr<CmtBridgeConnection>& connection = m_connections[frame];
    // A frame has one connection, so asking for the other direction destroys the present one, and
    // pointers Connect returned for it go dead. For the same direction it is reused, also after
    // DisConnect.
    if (connection && connection->GetEngineType() != direction) {
        connection.reset();
    }
    if (!connection) {
        std::unique_ptr<CmtBridgeBase> engine = found->second.engine->Open(frame, m_poster);
        if (!engine) {
            // The lookup above has already put an empty entry in the map; left there, DisConnect
            // and Release would dereference null.
            m_connections.erase(frame);
            m_nResultCode = mtcode::kEngineNotReady;
            return nullptr;
        }
        connection = std::make_unique<CmtBridgeConnection>(
            direction, frame, serverFor(direction, frame), std::move(engine));
    }
    connection->SetConnected(true);
    found->second.activeClient = frame;
    m_nResultCode = 0;
    return connection.get();
}

void CmtBridgeManage::DisConnect(Frame frame) {
    auto found = m_connections.find(frame);
    if (found == m_connections.end()) {
        return;
    }
    found->second->SetConnected(false);
    auto d = m_directions.find(found->second->GetEngineType());
    // Another frame may have become the active client since, and its mark must stay.
    if (d != m_directions.end() && d->second.activeClient == frame) {
        d->second.activeClient = nullptr;
    }
}

void CmtBridgeManage::Release(Frame frame) {
    // Has to run while the connection is still in the map, as it learns the direction from it.
    DisConnect(frame);
    auto found = m_connections.find(frame);
    if (found != m_connections.end()) {
        found->second->ReleaseLock();
        m_connections.erase(found);
    }
    m_actions.erase(frame);
    if (m_bMultiServer) {
        // Only per-frame servers go with their frame, and only after its connection; a shared
        // server stays for the other frames until Term.
        std::erase_if(m_servers,
                      [frame](const auto& entry) { return entry.first.second == frame; });
    }
}

bool CmtBridgeManage::IsAction(int direction, Frame frame) const {
    if (m_bMultiServer) {
        return true;
    }
    for (const auto& [acting, d] : m_actions) {
        // The frame's own action does not block it: with A acting in direction 0, A gets true, B
        // gets false, and B gets true for direction 1.
        if (d == direction && acting != frame) {
            return false;
        }
    }
    return true;
}

bool CmtBridgeManage::IsActivate(int direction, Frame frame) const {
    const CDirection* entry = this->direction(direction);
    // A null activeClient means no active client, so a null frame must not match it.
    return entry != nullptr && frame != nullptr && entry->activeClient == frame;
}

void CmtBridgeManage::SetAction(int direction, Frame frame, int running) {
    if (running != 0) {
        m_actions[frame] = direction;
    } else {
        // A frame acts in one direction at a time, so stopping clears its record whatever
        // direction is passed.
        m_actions.erase(frame);
    }
}

void CmtBridgeManage::SetActivate(int direction, Frame frame, int active) {
    auto found = m_directions.find(direction);
    if (found == m_directions.end()) {
        return;
    }
    if (active != 0) {
        found->second.activeClient = frame;
    } else if (found->second.activeClient == frame) {
        found->second.activeClient = nullptr;
    }
}

std::string CmtBridgeManage::GetEngineVersion(int direction, Frame /*frame*/) const {
    const CDirection* entry = this->direction(direction);
    // The engine can be null when the factory gave none; one that failed to start still tells its
    // version.
    return entry != nullptr && entry->engine ? entry->engine->GetVersion() : std::string();
}
