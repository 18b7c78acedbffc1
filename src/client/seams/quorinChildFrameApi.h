// What the settings object, the options data manager and the commands ask of
// a translation child frame beyond what every frame-map window answers: its
// translation direction, engine connection, active view, the document of
// that view and the view's editor. The child frame implements it.
#pragma once

#include "client/seams/quorinFrameWndApi.h"

class CcmdDocumentApi;
class CdataSettingsPaneApi;
struct DquorinAnalysisSlot;
class CmtBridgeBase;
class CquorinDoc;
class CquorinViewApi;

class CquorinChildFrameApi : public CquorinFrameWndApi {
  public:
    // 0 English to Japanese, 1 Japanese to English.
    virtual int GetTranKind() const = 0;
    // Null while the frame is not connected.
    virtual CmtBridgeBase* GetEngine() const = 0;
    // Keeps the engine connection the document made for the frame; the
    // frame's identity with the engine manager is this interface's address.
    virtual void SetEngine(CmtBridgeBase* engine) = 0;
    // The active view (a document view or a print preview); null when none.
    virtual CquorinViewApi* GetActiveView() const = 0;
    // The document of the active view; null without an active view or when
    // the view has no document.
    virtual CquorinDoc* GetActiveDocument() const = 0;
    // The same document as the commands see it.
    virtual CcmdDocumentApi* GetCommandDocument() const = 0;
    // The editor window of the active view; null without an active view and
    // for a print preview.
    virtual CdataSettingsPaneApi* GetActiveEditor() const = 0;
    // A batch file translation is under way in the frame. A frame that
    // runs no batch translation answers false.
    virtual bool IsBatchTranslating() const { return false; }
    // The frame's syntax-analysis window and its saved place; null for a
    // frame that keeps none.
    virtual DquorinAnalysisSlot* GetAnalysisSlot() { return nullptr; }
};

// The window as a translation child frame, null for any other window.
inline CquorinChildFrameApi* AsChildFrame(CquorinFrameWndApi* frame) {
    if (frame == nullptr || frame->GetFrameWndKind() != CquorinFrameWndApi::kChildFrame) {
        return nullptr;
    }
    return dynamic_cast<CquorinChildFrameApi*>(frame);
}
