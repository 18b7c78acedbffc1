/*
 * Answers what the document windows ask by passing each question on to the application object and
 * what it holds: engine manager, main frame, parameters and open documents. Engine questions about
 * the current document take their direction from the active child frame. The main frame can be
 * absent, so it is fetched at each use and tested for null: queries then give false, an empty
 * string or null, and actions are skipped, while the save question is still asked without a parent
 * window. Main-window commands run before the call returns, whereas closing a frame is put off
 * until the running call is over.
 */
#include "client/wx/app/quorinDocServices.h"

#include <wx/evtloop.h>
#include <wx/utils.h>

#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/trs/cmdTrsFileRun.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/seams/quorinOptionServices.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinAutomationHostWx.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinWebWindows.h"
#include "client/wx/doc/quorinSaveQuestion.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/wx/commandIdWx.h"

namespace {

// How long WaitForMessages waits for a message when none is pending.
constexpr unsigned long kWaitForMessagesMs = 50;

}  // namespace

// The result is -1 while no child frame is active. Callers must test the sign before they use it
// as a direction: IsEngineUsable then answers true and IsEngineError false, neither of them asking
// the engine manager.
int CquorinDocServices::ActiveDirection() {
    CquorinChildFrameApi* frame = app_.GetActiveChildFrame();
    return frame != nullptr ? frame->GetTranKind() : -1;
}

// ---- The view's environment ----

bool CquorinDocServices::IsEngineUsable() {
    const int direction = ActiveDirection();
    // IsUse wants somewhere to put its count; only its return value matters here, while
    // EngineActionCount does the reverse.
    int acting = 0;
    return direction < 0 || app_.Engines().IsUse(direction, acting);
}

bool CquorinDocServices::IsEngineError() {
    const int direction = ActiveDirection();
    return direction >= 0 && app_.Engines().IsError(direction, nullptr);
}

const DcmdServices* CquorinDocServices::GetCommandServices() {
    return &app_.CommandServices();
}

bool CquorinDocServices::IsMultiServer() {
    return app_.Engines().IsMultiServer();
}

// The count comes back through the second argument of IsUse, whose own answer is dropped. A
// negative direction gives -1, so a caller can tell "no document" from a direction whose count is
// 0.
int CquorinDocServices::EngineActionCount(int direction) {
    if (direction < 0) {
        return -1;
    }
    int acting = 0;
    app_.Engines().IsUse(direction, acting);
    return acting;
}

bool CquorinDocServices::IsTmBusy() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr && frame->IsTmSearchRunning();
}

bool CquorinDocServices::HasTm() {
    return app_.GetTrmAccessManage(true) != nullptr;
}

bool CquorinDocServices::IsEnglishCheckerAvailable() {
    return app_.IsEnglishCheckerAvailable();
}

bool CquorinDocServices::GetClipboardCmdState(int commandId) {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr && frame->GetClipboardCmdState(commandId);
}

bool CquorinDocServices::IsBookmarkListFocused() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr && frame->BookmarkPaneHasFocus();
}

std::string CquorinDocServices::GetTrmSearchKeyword() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr ? frame->GetTmKeyword() : std::string();
}

std::string CquorinDocServices::GetWebSearchKeyword() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr ? frame->GetWebSearchKeyword() : std::string();
}

void CquorinDocServices::ShowToolBarDropDown(int commandId) {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ShowToolBarDropDown(commandId);
    }
}

const CquorinOptionServices* CquorinDocServices::GetOptionServices() {
    return QuorinOptionServices();
}

// The sign is tested first, so the -1 of a missing document never reaches the look-up of the
// table.
bool CquorinDocServices::HasFindHistory(int direction) {
    // The session's list, which a find extends at once; the settings keep it
    // only from the close of a window on.
    return direction >= 0 && !FindHistoryTable(direction).empty();
}

bool CquorinDocServices::IsBatchRunning(int direction) {
    return IsTrsFileRunning(direction);
}

void CquorinDocServices::BeginWaitCursor() {
    wxBeginBusyCursor();
}

// The toolkit counts nested busy cursors and each end takes back one begin. The test makes an end
// that has no begin left do nothing instead of upsetting that count.
void CquorinDocServices::EndWaitCursor() {
    if (wxIsBusy()) {
        wxEndBusyCursor();
    }
}

CmsgApi* CquorinDocServices::GetMsgApi() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr ? &frame->MsgApi() : nullptr;
}

CdataAppParam* CquorinDocServices::GetAppParam() {
    return app_.GetAppParam();
}

// ---- The child frames ----

void CquorinDocServices::SetActiveChildFrame(CquorinChildFrameApi* frame) {
    CdataAppParam* param = app_.GetAppParam();
    if (param == nullptr) {
        return;
    }
    // The frame is recorded before the look-up below, which names no frame and so means the active
    // document. In the other order the style box would be filled from the document being left.
    param->SetActiveFrame(frame);
    // The toolbar's style box lists the styles of the active document's
    // direction with its style chosen; closing the last document greyed it.
    CdataDocParam* document = param->GetDocParam(nullptr);
    // The box is enabled, then filled for the document's direction, and the same style name is
    // stored as that direction's current one. Without a document or a main frame both the box and
    // the stored name stay as they were.
    CquorinMainFrameServices* mainFrame = QuorinMainFrameServices();
    if (document != nullptr && mainFrame != nullptr) {
        mainFrame->EnableStyleCombo(true);
        mainFrame->FillStyleCombo(document->GetStyleName(), document->GetDirection());
        param->SetStyleName(document->GetDirection(), document->GetStyleName());
    }
}

int CquorinDocServices::CountVisibleFrames(int direction) {
    CdataAppParam* param = app_.GetAppParam();
    return param != nullptr ? param->CountVisibleFrames(direction) : 0;
}

// Walks the windows in tab order and brings up the first one of this direction whose child frame
// the engine manager names as acting. When none matches, the active window does not change.
void CquorinDocServices::ActivateEngineHolder(int direction) {
    for (CquorinDocWindow* window : app_.Documents().Windows()) {
        if (window->GetDirection() == direction &&
            app_.Engines().IsAction(direction, window->ChildFrame())) {
            app_.Documents().Activate(*window);
            return;
        }
    }
}

void CquorinDocServices::ApplyDocParams(CquorinChildFrameApi* frame, CmtBridgeBase* engine) {
    CdataAppParam* param = app_.GetAppParam();
    CdataDocParam* docParam = param != nullptr ? param->GetDocParam(frame) : nullptr;
    if (docParam != nullptr && engine != nullptr) {
        docParam->ApplyToEngine(engine, frame->GetActiveEditor());
    }
}

// The frame is not looked at: binding only empties the pane, so entries of the document shown
// before do not linger beside the new one.
void CquorinDocServices::BindEquivalentsPane(CquorinChildFrameApi*) {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ClearEquivalents();
    }
}

int CquorinDocServices::EngineTimeOut() {
    CdataAppParam* param = app_.GetAppParam();
    return param != nullptr ? param->Engine().timeOut : 0;
}

// ---- The documents ----

CmtBridgeManage* CquorinDocServices::GetEngineManage() {
    return &app_.Engines();
}

// The event is handled at once, so the command has run when this returns, unlike a command posted
// through the command poster, which waits in the queue. The program's id must be turned into the
// toolkit's first, because the main window's menu events carry the latter.
void CquorinDocServices::SendMainCommand(int commandId) {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        wxCommandEvent command(wxEVT_MENU, platwx::WxIdFromCommand(commandId));
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    }
}

void CquorinDocServices::RunFileCommand(int commandId, DfileCommandArgs* args) {
    CcmdFileFactory factory(DcmdContext{&app_.CommandServices()});
    factory.Execute(commandId, args);
}

void CquorinDocServices::CloseFrame(CquorinChildFrameApi* frame) {
    // A script closes its own document from inside one of its calls: the
    // window closes once that call has returned, and as within a call no
    // box waits for a user who may not be there: a document with unsaved
    // changes stays open and the question becomes the last-error text.
    app_.CallAfter([this, frame] {
        // The window is looked up when the queued call runs, not when it was asked for. The frame
        // pointer is only compared, never followed, so a frame whose window has closed in the
        // meantime is simply not found.
        CquorinDocWindow* window = app_.Documents().WindowOf(frame);
        if (window == nullptr) {
            return;
        }
        CquorinAutomationHostWx* gate = app_.AutomationHost();
        if (gate != nullptr) {
            gate->Begin();
        }
        // Begin and End must stay paired around the close. The result of Close is not needed: a
        // refused close leaves the window open, and End follows either way.
        app_.Documents().Close(*window);
        if (gate != nullptr) {
            gate->End();
        }
    });
}

void CquorinDocServices::ActivateFrame(CquorinChildFrameApi* frame) {
    if (CquorinDocWindow* window = app_.Documents().WindowOf(frame)) {
        // A minimized main window is restored first; activating a document inside it would
        // otherwise show the user nothing.
        if (CquorinMainFrame* main = app_.MainFrame(); main != nullptr && main->IsIconized()) {
            main->Iconize(false);
        }
        app_.Documents().Activate(*window);
    }
}

// Counterpart of SetActiveChildFrame, which enables the style box again as soon as a document
// becomes active.
void CquorinDocServices::OnLastTranslationFrameClosing() {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ClearEquivalents();
        frame->EnableStyleCombo(false);
    }
}

void CquorinDocServices::SetupEquivalentsPane(CquorinDocViewApi*, CmtBridgeBase*,
                                              const DdataDocParamDictInfo&) {
    // The pane lists what the equivalents commands give it; a newly
    // connected document starts it empty.
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->ClearEquivalents();
    }
}

void CquorinDocServices::SetSharedDocumentTitle(const std::string& title) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("CquorinDocServices::SetSharedDocumentTitle %s\n", title);
}

void CquorinDocServices::AddToRecentFiles(const std::string& path) {
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->AddRecentFile(path);
    }
}

void CquorinDocServices::PumpMessages() {
    app_.PumpMessages();
}

// Meant to be called repeatedly by code that waits for something: each call handles what has
// arrived and, when nothing is there, sleeps briefly instead of spinning. Without a running event
// loop it returns at once, as there is nothing to dispatch from.
void CquorinDocServices::WaitForMessages() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop == nullptr) {
        return;
    }
    // Events queued for windows (a worker's completion) run here too.
    wxTheApp->ProcessPendingEvents();
    // Only an empty queue leads to the wait, which ends with the first message or after 50 ms.
    // With messages already pending the wait is skipped and the pump below takes them.
    if (!loop->Pending()) {
        loop->DispatchTimeout(kWaitForMessagesMs);
    }
    app_.PumpMessages();
}

// The clipboard is a member of this object, so the pointer must not be kept longer than the
// services live.
plat::Clipboard* CquorinDocServices::GetClipboard() {
    return &clipboard_;
}

EquorinSaveAnswer CquorinDocServices::AskSaveChanges(const std::string& title) {
    CquorinMainFrame* frame = app_.MainFrame();
    const EquorinSaveAnswer answer =
        AskSaveChangesWx(frame, frame != nullptr ? frame->Caption() : wxString("Tolvane"), title);
    // The answer is already held when the hand-overs are served, so they run after the box has
    // closed but before the caller acts on what the user chose.
    app_.ServeHandOvers();
    return answer;
}

bool CquorinDocServices::IsClosingFromOutside() {
    return app_.IsClosingFromOutside();
}

void CquorinDocServices::ForgetWebDocument(const CquorinDoc* document) {
    if (CquorinWebWindows* web = app_.WebWindows()) {
        web->WebDocuments().ForgetWebDocument(document);
    }
}

bool CquorinDocServices::IsWebDocumentOpen() {
    CquorinWebWindows* web = app_.WebWindows();
    return web != nullptr && web->WebDocuments().IsAnyOpen();
}
