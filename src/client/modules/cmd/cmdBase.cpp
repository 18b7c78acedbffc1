/*
 * Finds what a command works on by following a chain at each call: GetFrame gives the fixed frame
 * or the active one, GetEngine, GetView and GetTranKind start from it, and GetEdit and GetRunInfo
 * go on from the view. Each step tests the one before, so a missing link ends the chain in null,
 * or -1 for GetTranKind. Until PinFrame has stored a frame, two calls in one command can answer
 * for different windows.
 */
#include "client/modules/cmd/cmdBase.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/seams/quorinViewApi.h"
#include "components/msgdesk/traceApi.h"

int CcmdBase::IsBusy(int) {
    return 1;
}

CquorinChildFrameApi* CcmdBase::GetFrame() const {
    // A stored frame wins without a look at the application, so it must outlive the command's use
    // of it.
    if (m_pFrame != nullptr) {
        return m_pFrame;
    }
    CquorinAppServices* app = Services().app;
    return app != nullptr ? app->GetActiveChildFrame() : nullptr;
}

CmtBridgeBase* CcmdBase::GetEngine() const {
    CquorinChildFrameApi* frame = GetFrame();
    return frame != nullptr ? frame->GetEngine() : nullptr;
}

CquorinViewApi* CcmdBase::GetView() const {
    CquorinChildFrameApi* frame = GetFrame();
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

CquorinEditApi* CcmdBase::GetEdit() const {
    CquorinViewApi* view = GetView();
    return view != nullptr && !view->IsPrintPreview() ? view->GetActiveEdit() : nullptr;
}

CcmdDocumentApi* CcmdBase::GetActiveDocument() const {
    CquorinChildFrameApi* frame = GetFrame();
    return frame != nullptr ? frame->GetCommandDocument() : nullptr;
}

// Works on the frame it is given, not the command's own; a null frame is passed on to GetDocParam
// as it is.
CdataDocParam* CcmdBase::GetFrameDocParam(CquorinChildFrameApi* frame) const {
    CquorinAppServices* app = Services().app;
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    return appParam != nullptr ? appParam->GetDocParam(frame) : nullptr;
}

CmsgApi& CcmdBase::Msg() const {
    CquorinMainFrameServices* mainFrame = Services().mainFrame;
    if (CmsgApi* api = mainFrame != nullptr ? mainFrame->GetMsgApi() : nullptr) {
        return *api;
    }
    // Before the main frame exists (or in a command given no services) the
    // messages still reach the user, on the program's display.
    static CmsgApi programDisplay;
    // Static because a reference is returned: it must outlive this call and the command.
    return programDisplay;
}

int CcmdBase::GetTranKind() const {
    CquorinChildFrameApi* frame = GetFrame();
    return frame != nullptr ? frame->GetTranKind() : -1;
}

DcmdTrsRunInfo* CcmdBase::GetRunInfo() const {
    CquorinViewApi* view = GetView();
    return view != nullptr && !view->IsPrintPreview() ? view->GetRunInfo() : nullptr;
}

void CcmdBase::PumpMessages() const {
    if (CquorinAppServices* app = Services().app) {
        app->PumpMessages();
    }
}

const DcmdServices& CcmdBase::Services() const {
    // One empty record stands in for absent services, so callers test only the member they need.
    static const DcmdServices none;
    return m_pServices != nullptr ? *m_pServices : none;
}

void CcmdBase::PinFrame() {
    // With no active frame this stores null, and later accesses go on looking up the active one.
    m_pFrame = GetFrame();
}

int CcmdBase::NotHandled(EcmdFamily family, int commandId) {
    // An id of another family is answered without a trace: kCmdFind sent to the edit command gives
    // kFind, not kEdit.
    if (CmdFamilyOf(commandId) == family) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("%s::Execute id=%d not handled", CmdFamilyClassName(family),
                             commandId);
    }
    return kCmdNotHandled;
}

int CcmdBase::Unavailable(EcmdFamily family, int commandId) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("%s::Execute id=%d not available: a seam is missing",
                         CmdFamilyClassName(family), commandId);
    return kCmdUnavailable;
}

int CcmdBase::ForeignArgs(int commandId) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("command id=%d: arguments of another family", commandId);
    return kCmdNotHandled;
}
