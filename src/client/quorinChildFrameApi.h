// What the settings object and the options data manager ask of a translation
// child frame beyond what every frame-map window answers: its engine
// connection, the document of its active view and that view's editor. The
// child frame implements it.
#pragma once

#include "client/quorinFrameWndApi.h"

class CeditNSettingsPaneApi;
class CmtBridgeBase;
class CquorinDoc;

class CquorinChildFrameApi : public CquorinFrameWndApi {
  public:
    // Null while the frame is not connected.
    virtual CmtBridgeBase* GetEngine() const = 0;
    // The document of the active view; null without an active view or when
    // the view has no document.
    virtual CquorinDoc* GetActiveDocument() const = 0;
    // The editor window of the active view; null without an active view and
    // for a print preview.
    virtual CeditNSettingsPaneApi* GetActiveEditor() const = 0;
};

// The window as a translation child frame, null for any other window.
inline CquorinChildFrameApi* AsChildFrame(CquorinFrameWndApi* frame) {
    if (frame == nullptr || frame->GetFrameWndKind() != CquorinFrameWndApi::kChildFrame) {
        return nullptr;
    }
    return dynamic_cast<CquorinChildFrameApi*>(frame);
}
