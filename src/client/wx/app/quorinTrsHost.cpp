/*
 * Connects a translation run to the application object: engines, memory and settings are fetched
 * from it at each call, and progress, icon and activation are sent to the document window that
 * belongs to the given frame. The memory binding is the one thing built here and kept between
 * calls. Settings or windows that are not there give fixed fallback values or no action, so a run
 * may call at any of these times.
 */
#include "client/wx/app/quorinTrsHost.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/view/quorinDocPage.h"
#include "platform/wx/userInputWaitsWx.h"

plat::CommandPoster& CquorinTrsHost::Poster() {
    return app_.Poster();
}

CmtBridgeManage* CquorinTrsHost::GetEngineManage() {
    return &app_.Engines();
}

CcmdTrsMemory* CquorinTrsHost::GetMemory() {
    CtrmAccessManage* manage = app_.GetTrmAccessManage(false);
    if (manage == nullptr) {
        return nullptr;
    }
    // Built on the first call that finds a manager and reused afterwards. The caller gets a plain
    // pointer, which stays owned by this host.
    if (memory_ == nullptr) {
        memory_ = std::make_unique<CcmdTrsMemoryBinding>(*manage);
    }
    return memory_.get();
}

int CquorinTrsHost::GetEngineTimeOut() {
    CdataAppParam* param = app_.GetAppParam();
    // With no settings the time-out is 0, whereas GetMultiTranMax below answers -1 in the same
    // case.
    return param != nullptr ? param->Engine().timeOut : 0;
}

int CquorinTrsHost::GetMultiTranMax() {
    CdataAppParam* param = app_.GetAppParam();
    return param != nullptr ? param->Engine().multiTranMax : -1;
}

bool CquorinTrsHost::CanStartTranslation(int direction) {
    CdataAppParam* param = app_.GetAppParam();
    // Missing settings refuse the start.
    return param != nullptr && param->CanStartTranslation(direction) != 0;
}

DcmdTrsDocOptions CquorinTrsHost::GetDocOptions(CquorinChildFrameApi* frame) {
    DcmdTrsDocOptions options;
    CdataAppParam* param = app_.GetAppParam();
    // Both the settings and the document's own parameters may be absent; the options then go back
    // with their default values.
    CdataDocParam* docParam = param != nullptr ? param->GetDocParam(frame) : nullptr;
    if (docParam != nullptr) {
        options.tmSearchFlags = docParam->GetAppTmSearchFlags();
        options.tmOnly = docParam->IsAppTmSearchOn();
        options.optionRunUsesTm = docParam->GetOptTranUseTM() != 0;
    }
    return options;
}

void CquorinTrsHost::SetProgress(CquorinChildFrameApi* frame, int position, int maximum,
                                 const std::string& text, bool showTime, int clearDelay) {
    // WindowOf gives null when the frame has no document window, for instance once it has closed,
    // and the progress is then dropped. AnimateIcon and ActivateFrame do the same.
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        window->Page().Frame().SetProgress(position, maximum, text, showTime, clearDelay);
    }
}

void CquorinTrsHost::AnimateIcon(CquorinChildFrameApi* frame, bool on) {
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        window->Page().Frame().AnimateIcon(on);
    }
}

void CquorinTrsHost::ActivateFrame(CquorinChildFrameApi* frame) {
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        app_.Documents().Activate(*window);
    }
}

void CquorinTrsHost::RunStateChanged() {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        // As from idle time: the toolbars update their buttons only then.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE | wxUPDATE_UI_FROMIDLE);
        // A run keeps the queue busy: no idle pass updates an open menu.
        frame->UpdateOpenMenu();
    }
}

void CquorinTrsHost::EndRunWaitCursor() {
    app_.DocServices().EndWaitCursor();
}

bool CquorinTrsHost::UserInputWaits() {
    return platwx::UserInputWaits();
}
