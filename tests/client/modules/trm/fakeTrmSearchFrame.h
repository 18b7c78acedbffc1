// The main frame as the memory's commands see it: it hands out the binding
// (only while "ready" unless always is asked), records what the commands ask
// of it, and translates a request block through a stand-in run.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/trm/trmSearchFrame.h"
#include "components/mtbridge/mtBridgeParam.h"

namespace trmtest {

class FakeFrame : public CtrmSearchFrame {
  public:
    CtrmAccessManage* GetTrmAccessManage(bool always) override {
        return always || ready ? manage : nullptr;
    }
    std::string GetKeywordText() override { return keyword; }
    void AddKeywordToHistory(const std::string& text) override {
        calls.push_back("History(" + text + ")");
    }
    void SetTrmBusy(bool on) override { busy = on; }
    void Repaint() override { calls.push_back("Repaint"); }
    void RefreshCommandStates() override { calls.push_back("RefreshCommandStates"); }
    bool IsWindow(const TrmWindow* window) override { return window == Window(); }
    bool IsLiveEngine(const CmtBridgeBase* engine) override { return engine == liveEngine; }
    std::unique_ptr<CtrmTranslateRequestApi> CreateTranslateRequest() override;
    void PostSearchNotify(const TrmWindow* window, int code) override {
        posted.emplace_back(window, code);
    }
    void PostToActivePane(int commandId) override {
        calls.push_back("PostToActivePane(" + std::to_string(commandId) + ")");
    }

    CtrmAccessManage* manage = nullptr;
    bool ready = true;
    std::string keyword;
    bool busy = false;
    int windowMark = 0;
    // The window the library hands back: this frame's mark.
    const TrmWindow* Window() const { return TrmWindowOfLibrary(&windowMark); }
    std::vector<std::string> calls;
    const CmtBridgeBase* liveEngine = nullptr;
    bool hasRun = false;
    std::vector<CmtBridgeParam*> runBlocks;
    std::vector<std::pair<const TrmWindow*, int>> posted;
};

// The run's command: translates every block to "run:" and its source.
class FakeRunRequest : public CtrmTranslateRequestApi {
  public:
    explicit FakeRunRequest(FakeFrame& frame) : frame_(frame) {}
    int TranslateParam(CmtBridgeParam* block) override {
        frame_.runBlocks.push_back(block);
        block->SetTranslateResult("run:" + block->GetTranslateOriginalText(), {}, {});
        block->SetResultCode(0);
        return 1;
    }

  private:
    FakeFrame& frame_;
};

inline std::unique_ptr<CtrmTranslateRequestApi> FakeFrame::CreateTranslateRequest() {
    return hasRun ? std::make_unique<FakeRunRequest>(*this) : nullptr;
}

}  // namespace trmtest
