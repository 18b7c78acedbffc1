// What the settings object asks of the reverse-translation manager of the
// main frame: the engine connection it keeps for a direction. The manager
// implements it.
#pragma once

class CmtBridgeBase;

class CverifyTranMgrApi {
  public:
    virtual ~CverifyTranMgrApi() = default;

    // direction 0 or 1; null when the manager has no engine for it.
    virtual CmtBridgeBase* GetEngine(int direction) = 0;
};
