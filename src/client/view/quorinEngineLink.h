// The child frames' engine link over the program's engine manager.
#pragma once

#include "client/view/quorinChildFrame.h"
#include "components/mtbridge/mtBridgeManage.h"

// Forwards each call unchanged to one engine manager, so that code holding the interface needn't
// know the manager's type. The link keeps no state about directions or frames itself.
class CquorinEngineLink : public CquorinEngineLinkApi {
  public:
    explicit CquorinEngineLink(CmtBridgeManage& manager) : manager_(manager) {}

    // acting goes on by reference, so a value the manager writes there reaches the caller.
    bool IsUse(int direction, int& acting) override { return manager_.IsUse(direction, acting); }
    bool IsAction(int direction, plat::CommandTarget frame) override {
        return manager_.IsAction(direction, frame);
    }
    CmtBridgeBase* Connect(int direction, plat::CommandTarget frame, int timeOut,
                           int visibleOnly) override {
        return manager_.Connect(direction, frame, timeOut, visibleOnly);
    }
    void SetActivate(int direction, plat::CommandTarget frame, int active) override {
        manager_.SetActivate(direction, frame, active);
    }
    void DisConnect(plat::CommandTarget frame) override { manager_.DisConnect(frame); }
    void Release(plat::CommandTarget frame) override { manager_.Release(frame); }

  private:
    // Not owned: the manager must outlive this link.
    CmtBridgeManage& manager_;
};
