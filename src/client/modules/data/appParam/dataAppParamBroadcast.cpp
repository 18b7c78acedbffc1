// The walks over the frame map: the window limit, the lists of child frames
// and their documents, and the broadcasts that carry dictionary changes to
// every open document.
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/verifyTranMgrApi.h"

namespace {

// A direction of -1 matches the parameters of either direction; any other value must equal the
// window's own.
bool DirectionMatches(const CdataDocParam& param, int direction) {
    return direction == -1 || param.GetDirection() == direction;
}

// A null app counts as a single server, so the broadcasts below then touch the active document
// alone.
bool IsMultiServer(CquorinAppServices* app) {
    return app != nullptr && app->IsMultiServer();
}

// The engine a window's parameters check their dictionaries with: a child
// frame's own connection, or the reverse-translation engine of the
// parameters' direction for the reverse-translation window.
CmtBridgeBase* EngineOfWindow(CquorinAppServices* app, CquorinFrameWndApi* frame,
                              const CdataDocParam& param) {
    // A child frame answers with its own connection whatever the direction, and that may be null.
    // Direction matters only for the reverse-translation window further down.
    if (CquorinChildFrameApi* child = AsChildFrame(frame)) {
        return child->GetEngine();
    }
    if (frame->GetFrameWndKind() != CquorinFrameWndApi::kVerifyTranWindow) {
        return nullptr;
    }
    CverifyTranMgrApi* verify = app != nullptr ? app->GetVerifyTranMgr() : nullptr;
    return verify != nullptr ? verify->GetEngine(param.GetDirection()) : nullptr;
}

}  // namespace

// The parameters are dereferenced only once a frame has been found for them. Null means no frame,
// or a window without an engine, so callers must test the result.
CmtBridgeBase* CdataAppParam::GetEngineOfDocParam(const CdataDocParam* param) const {
    CquorinFrameWndApi* frame = GetFrameOfDocParam(param);
    return frame != nullptr ? EngineOfWindow(m_pApp, frame, *param) : nullptr;
}

CmtBridgeBase* CdataAppParam::GetActiveFrameEngine() const {
    CquorinChildFrameApi* child = AsChildFrame(m_pActiveFrame);
    return child != nullptr ? child->GetEngine() : nullptr;
}

// A negative limit means no limit, and the frames are then not counted. With a limit of 3, two
// open child frames in the direction give 1 and three give 0.
int CdataAppParam::CanOpenMoreFrames(int direction) const {
    const int most = m_engine.multiBootMax;
    return (most < 0 || CountChildFrames(direction) < most) ? 1 : 0;
}

// Works like CanOpenMoreFrames, but counts only child frames that are translating now. A limit of
// 0 refuses every start, while a negative one allows all.
int CdataAppParam::CanStartTranslation(int direction) const {
    const int most = m_engine.multiTranMax;
    if (most < 0) {
        return 1;
    }
    int translating = 0;
    for (const auto& [frame, param] : m_frameMap) {
        // The null test must stay ahead of the direction test, which dereferences param. The
        // reverse-translation window is no child frame, so its work does not use up the limit.
        if (param != nullptr && AsChildFrame(frame) != nullptr &&
            (direction == -1 || param->GetDirection() == direction) && frame->IsTranslating()) {
            ++translating;
        }
    }
    return translating < most ? 1 : 0;
}

void CdataAppParam::GetChildFrames(std::vector<CquorinChildFrameApi*>* frames) const {
    frames->clear();
    for (const auto& entry : m_frameMap) {
        if (CquorinChildFrameApi* child = AsChildFrame(entry.first)) {
            frames->push_back(child);
        }
    }
}

// A frame without an active document is left out, so the list can be shorter than the one from
// GetChildFrames and the two must not be paired by index.
void CdataAppParam::GetChildFrameDocuments(std::vector<CquorinDoc*>* documents) const {
    documents->clear();
    for (const auto& entry : m_frameMap) {
        CquorinChildFrameApi* child = AsChildFrame(entry.first);
        CquorinDoc* document = child != nullptr ? child->GetActiveDocument() : nullptr;
        if (document != nullptr) {
            documents->push_back(document);
        }
    }
}

// The direction counts only with several servers; with one engine the active document is refreshed
// whichever direction is asked for.
void CdataAppParam::RefreshDictAll(int direction) {
    if (!IsMultiServer(m_pApp)) {
        // One engine serves every window: the active document's list is the
        // one it holds.
        if (CdataDocParam* active = GetDocParam(nullptr)) {
            active->RefreshDict();
        }
        return;
    }
    for (const auto& [frame, param] : m_frameMap) {
        if (param != nullptr && DirectionMatches(*param, direction)) {
            param->RefreshDict();
        }
    }
}

// Only the single-server path hands back a CheckDict result. With several servers each window's
// result is dropped and 0 returned, so 0 there does not tell how the checks went.
int CdataAppParam::CheckDictAll(int direction, int messageMask) {
    if (!IsMultiServer(m_pApp)) {
        CdataDocParam* active = m_pActiveFrame != nullptr ? GetDocParam(m_pActiveFrame) : nullptr;
        if (active == nullptr) {
            return 0;
        }
        return active->CheckDict(EngineOfWindow(m_pApp, m_pActiveFrame, *active), 1, 0,
                                 messageMask);
    }
    for (const auto& [frame, param] : m_frameMap) {
        if (frame == nullptr || param == nullptr || !DirectionMatches(*param, direction)) {
            continue;
        }
        // A window without an engine is passed over and the walk goes on to the next.
        if (CmtBridgeBase* engine = EngineOfWindow(m_pApp, frame, *param)) {
            param->CheckDict(engine, 1, 0, messageMask);
        }
    }
    return 0;
}
