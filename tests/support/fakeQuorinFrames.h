// Recording stand-ins for the windows of the frame map: a translation child
// frame (or, with another kind, the reverse-translation work window) that
// answers from its public fields, a document view and an editor pane as the
// commands see them, and the reverse-translation manager.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/edit/cmdEquivState.h"
#include "client/seams/quorinAnalysisWindow.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinEditApi.h"
#include "client/seams/quorinViewApi.h"
#include "client/seams/verifyTranMgrApi.h"

namespace testsupport {

// Stands in for a chain of windows that the test links by hand: a frame points to its view, the
// view to its edit, and the edit back to its frame. The links are plain pointers, null until set
// and not deleted here, so the test keeps the objects alive while they are in use. State that
// callers change through a returned pointer, such as the analysis slot, is a member of the fake,
// so a test can set it up before a call and look at it afterwards.
class FakeChildFrame : public CquorinChildFrameApi {
  public:
    explicit FakeChildFrame(Kind kind = kChildFrame) : kind(kind) {}

    Kind GetFrameWndKind() const override { return kind; }
    bool IsWindowVisible() const override { return visible; }
    bool HasVisibleStyle() const override { return visible; }
    // Stays at -1 until the first call, so a test can tell a bar that was hidden (0) from one that
    // was not touched.
    void ShowProgressBar(bool show) override { progressBar = show ? 1 : 0; }
    bool IsTranslating() const override { return translating; }
    void MaximizeInParent() override { ++maximized; }
    int GetTranKind() const override { return tranKind; }
    CmtBridgeBase* GetEngine() const override { return engine; }
    // Writes the same field that GetEngine answers from and that a test may fill beforehand; the
    // connection it replaces is not released.
    void SetEngine(CmtBridgeBase* connection) override { engine = connection; }
    CquorinViewApi* GetActiveView() const override { return view; }
    CquorinDoc* GetActiveDocument() const override { return document; }
    CcmdDocumentApi* GetCommandDocument() const override {
        // Falls back to document, so a test that sets only document has both getters answer with
        // the same object.
        return commandDocument != nullptr ? commandDocument : document;
    }
    CdataSettingsPaneApi* GetActiveEditor() const override { return editor; }
    bool IsBatchTranslating() const override { return batch; }
    DquorinAnalysisSlot* GetAnalysisSlot() override { return &analysis; }

    Kind kind;
    bool batch = false;
    bool visible = true;
    bool translating = false;
    int progressBar = -1;
    int maximized = 0;
    int tranKind = 0;
    CmtBridgeBase* engine = nullptr;
    CquorinViewApi* view = nullptr;
    CquorinDoc* document = nullptr;
    // What the commands see in place of the document, when set.
    CcmdDocumentApi* commandDocument = nullptr;
    CdataSettingsPaneApi* editor = nullptr;
    DquorinAnalysisSlot analysis;
};

class FakeView : public CquorinViewApi {
  public:
    bool IsPrintPreview() const override { return printPreview; }
    CquorinEditApi* GetActiveEdit() const override { return edit; }
    // Null unless the test supplies a run, unlike the equivalent state below, which the view holds
    // itself.
    DcmdTrsRunInfo* GetRunInfo() override { return runInfo; }
    DcmdEquivViewState* GetEquivState() override { return &equiv; }

    bool printPreview = false;
    DcmdEquivViewState equiv;
    CquorinEditApi* edit = nullptr;
    DcmdTrsRunInfo* runInfo = nullptr;
};

class FakeEdit : public CquorinEditApi {
  public:
    CquorinChildFrameApi* GetParentChildFrame() const override { return frame; }
    CeditNEditBase* GetEditCore() const override { return core; }
    DcmdEquivPaneState* GetEquivPaneState() override { return &equivPane; }

    CquorinChildFrameApi* frame = nullptr;
    CeditNEditBase* core = nullptr;
    DcmdEquivPaneState equivPane;
};

class FakeVerifyTranMgr : public CverifyTranMgrApi {
  public:
    CmtBridgeBase* GetEngine(int direction) override {
        // Recorded before the lookup, so a request for a direction without an engine shows up in
        // calls too.
        calls.push_back("GetEngine(" + std::to_string(direction) + ")");
        // A find rather than an index, which would add a null entry to engines for each unknown
        // direction asked about.
        auto found = engines.find(direction);
        return found == engines.end() ? nullptr : found->second;
    }

    std::map<int, CmtBridgeBase*> engines;
    std::vector<std::string> calls;
};

}  // namespace testsupport
