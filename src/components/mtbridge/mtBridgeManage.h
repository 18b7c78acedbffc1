// The engine manager the application embeds: one engine per direction, one
// connection per window, and which window holds, uses and runs the engine.
//
// A connection's lock (requests 3 and 4) belongs to a server: the direction's
// one server, or in multi-server mode one server per window. The window that
// locked a server owns the lock; another window's lock waits for nothing and
// is refused, and an unlock from a window that holds no lock is refused and
// traced. One window may run at a time per server (IsUse, IsAction).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "components/mtbridge/mtBridgeEngine.h"
#include "platform/commandPoster.h"

// One row of the engine set: direction (0 EJ, 1 JE), the engine's name and
// its server file relative to the system folder.
struct DengineSet {
    long direction = 0;
    std::string progId;
    std::string serverFile;
};

class CmtBridgeConnection;
struct CmtBridgeServer;

class CmtBridgeManage {
  public:
    using Frame = plat::CommandTarget;

    // The factory makes the engine of each direction: the glossing engine in
    // the program, a scripted one in tests.
    explicit CmtBridgeManage(CmtBridgeEngineFactory factory);
    ~CmtBridgeManage();
    CmtBridgeManage(const CmtBridgeManage&) = delete;
    CmtBridgeManage& operator=(const CmtBridgeManage&) = delete;

    // Before Init: one server per window instead of one per direction.
    void SetMultiServer(bool multi) { m_bMultiServer = multi; }
    // Before Init: where completions of asynchronous translations go.
    void SetCommandPoster(plat::CommandPoster* poster) { m_poster = poster; }

    // Starts the engine of every direction the rows name. False when a row
    // names no direction, no row is given, or an engine cannot start and
    // forcedStart is 0; with forcedStart such a direction stays in error.
    bool Init(std::string_view systemFolder, int timeOut, int forcedStart, int rowCount,
              const DengineSet* rows);
    // Drops every connection and engine.
    void Term();

    bool IsMultiServer() const { return m_bMultiServer; }
    // Whether a window of the direction may connect now; acting: the number
    // of windows of the direction that run a translation.
    bool IsUse(int direction, int& acting) const;
    // True when the direction's engine cannot translate.
    bool IsError(int direction, Frame frame) const;

    // The window's connection (made on first use), which becomes the
    // engine's active client; null when the direction has no engine.
    CmtBridgeBase* Connect(int direction, Frame frame, int timeOut, int visibleOnly);
    // The window stops being a client; its connection refuses requests until
    // it connects again, and is kept so that a window holding it is safe.
    void DisConnect(Frame frame);
    // The window is gone: its connection is deleted and its lock released.
    void Release(Frame frame);

    bool IsAction(int direction, Frame frame) const;
    bool IsActivate(int direction, Frame frame) const;
    void SetAction(int direction, Frame frame, int running);
    void SetActivate(int direction, Frame frame, int active);

    std::string GetEngineVersion(int direction, Frame frame) const;
    long GetResultCode() const { return m_nResultCode; }

  private:
    struct CDirection {
        std::unique_ptr<CmtBridgeEngine> engine;
        bool error = true;
        Frame activeClient = nullptr;
    };

    const CDirection* direction(int direction) const;
    CmtBridgeServer& serverFor(int direction, Frame frame);
    int countActing(int direction) const;

    CmtBridgeEngineFactory m_factory;
    plat::CommandPoster* m_poster = nullptr;
    bool m_bMultiServer = false;
    long m_nResultCode = 0;
    std::map<int, CDirection> m_directions;
    std::map<std::pair<int, Frame>, std::unique_ptr<CmtBridgeServer>> m_servers;
    std::map<Frame, std::unique_ptr<CmtBridgeConnection>> m_connections;
    std::map<Frame, int> m_actions;  // running windows and their directions
};
