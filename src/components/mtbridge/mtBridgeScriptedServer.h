// An engine of one direction whose connections are scripted engines, for
// the engine manager in tests and tools: it starts or refuses as told and
// keeps every connection it opened, by window, for the test to script.
#pragma once

#include <map>
#include <string>

#include "components/mtbridge/mtBridgeEngine.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"

class CmtBridgeScriptedServer : public CmtBridgeEngine {
  public:
    CmtBridgeScriptedServer(int direction, bool starts)
        : m_nDirection(direction), m_bStarts(starts) {}

    bool Start(std::string_view systemFolder) override;
    std::unique_ptr<CmtBridgeBase> Open(plat::CommandTarget frame,
                                        plat::CommandPoster* poster) override;
    std::string GetVersion() const override { return "scripted"; }

    const std::string& GetSystemFolder() const { return m_strSystemFolder; }
    // The scripted engine behind the window's connection; null when none
    // was opened. It lives as long as the connection.
    CmtBridgeScriptedEngine* GetEngine(plat::CommandTarget frame) const;

  private:
    int m_nDirection;
    bool m_bStarts;
    std::string m_strSystemFolder;
    std::map<plat::CommandTarget, CmtBridgeScriptedEngine*> m_engines;
};
