// The pieces of a document window without a window for the benchmarks: a
// message display that answers everything with OK, an English-to-Japanese
// child frame, and the document's view over one editor pane.
#pragma once

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinChildFrameApi.h"
#include "components/msgdesk/msgApi.h"

namespace benchsupport {

class QuietDisplay : public CmsgDisplay {
  public:
    int Show(const CmsgMessage&) override { return kMsgAnswerOk; }
};

class BenchFrame : public CquorinChildFrameApi {
  public:
    Kind GetFrameWndKind() const override { return kChildFrame; }
    bool IsWindowVisible() const override { return true; }
    bool HasVisibleStyle() const override { return true; }
    void ShowProgressBar(bool) override {}
    bool IsTranslating() const override { return false; }
    void MaximizeInParent() override {}
    int GetTranKind() const override { return 0; }
    CmtBridgeBase* GetEngine() const override { return nullptr; }
    void SetEngine(CmtBridgeBase*) override {}
    CquorinViewApi* GetActiveView() const override { return nullptr; }
    CquorinDoc* GetActiveDocument() const override { return document; }
    CcmdDocumentApi* GetCommandDocument() const override { return document; }
    CdataSettingsPaneApi* GetActiveEditor() const override { return nullptr; }

    // The document the frame answers as its active one; may stay null.
    CquorinDoc* document = nullptr;
};

class BenchDocView : public CquorinDocViewApi {
  public:
    BenchDocView(CeditNEditBase& pane, CquorinChildFrameApi& frame) : pane_(pane), frame_(frame) {}
    bool IsPrintPreview() const override { return false; }
    CeditNEditBase* GetEditPane() override { return &pane_; }
    void ClearDocument() override { pane_.GetStore()->ClearAll(1, 1); }
    void ShowFromStart() override {}
    bool IsTranslating() const override { return false; }
    bool IsInSpecialState() const override { return false; }
    void ExecutePaneCommand(int, const DcmdArgs&) override {}
    void SetFocus() override {}
    CquorinChildFrameApi* GetChildFrame() override { return &frame_; }
    void StartBackupTimer(int) override {}
    void StopBackupTimer() override {}
    void SetFindHistory(const std::vector<std::string>&, uint16_t) override {}
    bool CanRecordSetupName() const override { return true; }

  private:
    CeditNEditBase& pane_;
    CquorinChildFrameApi& frame_;
};

}  // namespace benchsupport
