// What a translation run asks of the program (CcmdTrsHost): the poster its
// steps travel by, the keyboard's Shift key, one-shot timers on the toolkit's
// timers, the engine manager, the translation memory, the settings it reads,
// the progress line, icon and activation of the document window that runs,
// and the application's wait cursor. The application makes one and registers it at start-up.
#pragma once

#include <memory>

#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsMemoryBinding.h"
#include "platform/wx/keyStateWx.h"
#include "platform/wx/oneShotTimersWx.h"

class CquorinApp;

class CquorinTrsHost : public CcmdTrsHost {
  public:
    explicit CquorinTrsHost(CquorinApp& app) : app_(app) {}

    plat::CommandPoster& Poster() override;
    const plat::KeyState& Keys() override { return keys_; }
    plat::OneShotTimers& Timers() override { return timers_; }
    CmtBridgeManage* GetEngineManage() override;
    CcmdTrsMemory* GetMemory() override;
    // The reverse-translation window does not exist yet.
    CverifyTranMgr* GetVerifyTranMgr() override { return nullptr; }
    int GetEngineTimeOut() override;
    int GetMultiTranMax() override;
    bool CanStartTranslation(int direction) override;
    DcmdTrsDocOptions GetDocOptions(CquorinChildFrameApi* frame) override;
    void SetProgress(CquorinChildFrameApi* frame, int position, int maximum,
                     const std::string& text, bool showTime, int clearDelay) override;
    void AnimateIcon(CquorinChildFrameApi* frame, bool on) override;
    void ActivateFrame(CquorinChildFrameApi* frame) override;
    void RunStateChanged() override;
    void EndRunWaitCursor() override;
    bool UserInputWaits() override;

  private:
    CquorinApp& app_;
    plat::WxKeyState keys_;
    plat::WxOneShotTimers timers_;
    std::unique_ptr<CcmdTrsMemoryBinding> memory_;
};
