// Recording stand-ins for the windows of the frame map: a translation child
// frame (or, with another kind, the reverse-translation work window) that
// answers from its public fields, and the reverse-translation manager.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/quorinChildFrameApi.h"
#include "client/verifyTranMgrApi.h"

namespace testsupport {

class FakeChildFrame : public CquorinChildFrameApi {
  public:
    explicit FakeChildFrame(Kind kind = kChildFrame) : kind(kind) {}

    Kind GetFrameWndKind() const override { return kind; }
    bool IsWindowVisible() const override { return visible; }
    bool HasVisibleStyle() const override { return visible; }
    void ShowProgressBar(bool show) override { progressBar = show ? 1 : 0; }
    bool IsTranslating() const override { return translating; }
    void MaximizeInParent() override { ++maximized; }
    CmtBridgeBase* GetEngine() const override { return engine; }
    CquorinDoc* GetActiveDocument() const override { return document; }
    CeditNSettingsPaneApi* GetActiveEditor() const override { return editor; }

    Kind kind;
    bool visible = true;
    bool translating = false;
    int progressBar = -1;
    int maximized = 0;
    CmtBridgeBase* engine = nullptr;
    CquorinDoc* document = nullptr;
    CeditNSettingsPaneApi* editor = nullptr;
};

class FakeVerifyTranMgr : public CverifyTranMgrApi {
  public:
    CmtBridgeBase* GetEngine(int direction) override {
        calls.push_back("GetEngine(" + std::to_string(direction) + ")");
        auto found = engines.find(direction);
        return found == engines.end() ? nullptr : found->second;
    }

    std::map<int, CmtBridgeBase*> engines;
    std::vector<std::string> calls;
};

}  // namespace testsupport
