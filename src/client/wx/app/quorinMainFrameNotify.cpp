/*
 * Receives notices as events of the main frame and turns them into work on the dictionaries, the
 * translation memory and the active document. A notice from another program goes from the
 * channel's listener to the frame as a posted event, then to a handler that drops those this
 * program sent itself. The two close handlers release the data and set a flag, and the next
 * activation of the frame opens it again. The remaining methods serve the memory search: they pass
 * calls on to the frame or its owner, and check that a window or an engine still exists before it
 * is used.
 */
#include "client/wx/app/quorinMainFrameNotify.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/trm/wx/trmWindowWx.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "components/msgdesk/traceApi.h"
#include "components/pellum400/wx/tmLibraryEvent.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/wx/commandIdWx.h"

namespace {

// The answer to a notice a program sent itself.
constexpr intptr_t kOwnNotice = 2;

// Searches the window and, depth first, its descendants. The wanted pointer is compared and not
// dereferenced, so it may name a window that is already destroyed.
bool Contains(wxWindow* window, const TrmWindow* wanted) {
    if (TrmWindowOf(window) == wanted) {
        return true;
    }
    for (wxWindow* child : window->GetChildren()) {
        if (Contains(child, wanted)) {
            return true;
        }
    }
    return false;
}

// Null when there is no application object or it is of another class, so callers have to test the
// result.
CquorinApp* Application() {
    return dynamic_cast<CquorinApp*>(wxTheApp);
}

}  // namespace

CquorinMainFrameNotify::CquorinMainFrameNotify(CquorinMainFrame& frame,
                                               CquorinMainFrameOwner& owner)
    : frame_(frame), owner_(owner) {
    frame_.Bind(QUORIN_EVT_TMEM_SEARCH_NOTIFY, &CquorinMainFrameNotify::OnTmemSearchNotify, this);
    frame_.Bind(QUORIN_EVT_CLOSE_ALL_USER_DICT, &CquorinMainFrameNotify::OnCloseAllUserDict, this);
    frame_.Bind(QUORIN_EVT_CLOSE_ALL_USER_TMDB, &CquorinMainFrameNotify::OnCloseAllUserTmdb, this);
    frame_.Bind(QUORIN_EVT_YOUGO_CHANGE_LIVE_UPDATE_MODE_NOTIFY,
                &CquorinMainFrameNotify::OnLiveUpdateMode, this);
    frame_.Bind(QUORIN_EVT_YOUGO_REPLACE_NOTIFY, &CquorinMainFrameNotify::OnYougoReplace, this);
    frame_.Bind(QUORIN_EVT_YOUGO_HIGHLIGHT_NOTIFY, &CquorinMainFrameNotify::OnYougoHighlight, this);
    frame_.Bind(wxEVT_ACTIVATE, &CquorinMainFrameNotify::OnActivate, this);

    // Notices of the other programs arrive on the channel's thread and reach
    // the window as its own events.
    wxEvtHandler* target = frame_.GetEventHandler();
    // The listener keeps a bare pointer to the frame's event handler, so the channel must not
    // outlive the frame. A name outside the three listed is dropped; a match is posted with the
    // sender's id as LParam, which IsOwnNotice reads.
    const int error = channel_.Listen([target](const quorin::DbroadcastNotice& notice) {
        for (EquorinMessage message :
             {EquorinMessage::kCloseAllUserDict, EquorinMessage::kCloseAllUserTmdb,
              EquorinMessage::kTranSetupChanged}) {
            if (QuorinMessageInfo(message).name == notice.name) {
                PostQuorinMessage(*target, message, 0, static_cast<intptr_t>(notice.sender));
            }
        }
    });
    // Not fatal: the failure is traced and the frame runs on without the notices of other
    // programs.
    if (error != 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinMainFrame notices of other programs unavailable: %d\n", error);
    }
    if (CsharedFileMgr* shared = CsharedFileMgr::GetInstance()) {
        // The sender id goes with the name so that this program can recognise its own notice when
        // it comes back.
        shared->SetBroadcaster([](std::string_view name) {
            quorin::CquorinBroadcastChannel::Send(name, quorin::CquorinBroadcastChannel::SelfId());
        });
    }
}

CquorinMainFrameNotify::~CquorinMainFrameNotify() {
    // The broadcaster is taken out of the shared file manager first, as the manager is reached
    // through its own instance and may still be there after this object.
    if (CsharedFileMgr* shared = CsharedFileMgr::GetInstance()) {
        shared->SetBroadcaster({});
    }
    channel_.Stop();
}

void CquorinMainFrameNotify::BroadcastSetupChanged() {
    quorin::CquorinBroadcastChannel::Send(QuorinMessageInfo(EquorinMessage::kTranSetupChanged).name,
                                          quorin::CquorinBroadcastChannel::SelfId());
}

// The id is cast the same way as when the listener posted it, so the two compare equal. A match
// also sets the event's result, and the caller then leaves its data open.
bool CquorinMainFrameNotify::IsOwnNotice(CquorinMessageEvent& event) {
    if (event.GetLParam() == static_cast<intptr_t>(quorin::CquorinBroadcastChannel::SelfId())) {
        event.SetResult(kOwnNotice);
        return true;
    }
    return false;
}

void CquorinMainFrameNotify::OnTmemSearchNotify(CquorinMessageEvent& event) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    // The trace shows the low byte alone, for example 3 for a WParam of 0x103; the search receives
    // the whole value.
    CtraceApi::TraceFile("CquorinMainFrame::OnTmemSearchNotify Code = %d\n",
                         static_cast<int>(event.GetWParam() & 0xFF));
    search_.OnSearchNotify(event.GetWParam(), event.GetLParamPointer<void>());
}

void CquorinMainFrameNotify::OnCloseAllUserDict(CquorinMessageEvent& event) {
    if (IsOwnNotice(event)) {
        return;
    }
    if (CdataAppParam* param = owner_.GetAppParam()) {
        param->RefreshDictAll(-1);
    }
    // Set even without parameters, since OnActivate tests for them again. Several notices before
    // the next activation lead to a single check.
    dictionariesClosed_ = true;
}

void CquorinMainFrameNotify::OnCloseAllUserTmdb(CquorinMessageEvent& event) {
    if (IsOwnNotice(event)) {
        return;
    }
    CtrmAccessManage* binding = owner_.GetTrmAccessManage(true);
    // When the memory is missing or not ready nothing is closed and the flag stays as it was, so
    // this notice causes no reopening.
    if (binding != nullptr && binding->IsReady() != 0) {
        binding->TMCloseAllDB();
        memoriesClosed_ = true;
    }
}

void CquorinMainFrameNotify::OnActivate(wxActivateEvent& event) {
    // Lets the other handlers of the activation run as well, the frame's own among them.
    event.Skip();
    if (!event.GetActive()) {
        return;
    }
    if (dictionariesClosed_) {
        if (CdataAppParam* param = owner_.GetAppParam()) {
            param->CheckDictAll(-1, 0);
        }
        dictionariesClosed_ = false;
    }
    if (memoriesClosed_) {
        if (CtrmAccessManage* binding = owner_.GetTrmAccessManage(true)) {
            binding->TMReopenAllDB();
        }
        memoriesClosed_ = false;
    }
}

void CquorinMainFrameNotify::OnLiveUpdateMode(CquorinMessageEvent& event) {
    const bool on = event.GetWParam() != 0;
    if (CdataAppParam* param = owner_.GetAppParam()) {
        param->SetLiveUpdate(on ? 1 : 0);
    }
    CquorinAppServices* app = QuorinAppServices();
    CquorinView* view = app != nullptr ? app->GetActiveView() : nullptr;
    // Switching on shows the terms in the active pane at once; switching off changes just the
    // setting.
    if (on && view != nullptr && view->GetActivePane() != nullptr) {
        view->GetActivePane()->ShowTerms(1);
    }
}

void CquorinMainFrameNotify::OnYougoReplace(CquorinMessageEvent&) {
    CcmdEditFactory factory(DcmdContext{&owner_.CommandServices()});
    factory.Execute(kCmdEditTermReplace);
}

void CquorinMainFrameNotify::OnYougoHighlight(CquorinMessageEvent&) {
    CcmdEditFactory factory(DcmdContext{&owner_.CommandServices()});
    factory.Execute(kCmdEditTermHighlight);
}

CtrmAccessManage* CquorinMainFrameNotify::GetTrmAccessManage(bool always) {
    return owner_.GetTrmAccessManage(always);
}

std::string CquorinMainFrameNotify::GetKeywordText() {
    return frame_.GetTmKeyword();
}

void CquorinMainFrameNotify::AddKeywordToHistory(const std::string& keyword) {
    frame_.AddTmKeyword(keyword);
}

void CquorinMainFrameNotify::SetTrmBusy(bool busy) {
    frame_.SetTmSearchRunning(busy);
}

void CquorinMainFrameNotify::Repaint() {
    frame_.Refresh(true);
}

// Sends the update events to the frame and its child windows now instead of waiting for idle time.
void CquorinMainFrameNotify::RefreshCommandStates() {
    frame_.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

bool CquorinMainFrameNotify::IsWindow(const TrmWindow* window) {
    if (window == nullptr) {
        return false;
    }
    // Dialogs and other top-level windows are searched too, not just the main frame.
    for (wxWindow* top : wxTopLevelWindows) {
        if (Contains(top, window)) {
            return true;
        }
    }
    return false;
}

// Compares the address with the engines of the open document windows without dereferencing it, so
// a pointer kept from a closed document gives false. Windows without a child frame are passed
// over.
bool CquorinMainFrameNotify::IsLiveEngine(const CmtBridgeBase* engine) {
    CquorinApp* app = Application();
    if (engine == nullptr || app == nullptr) {
        return false;
    }
    for (CquorinDocWindow* window : app->Documents().Windows()) {
        if (window->ChildFrame() != nullptr && window->ChildFrame()->GetEngine() == engine) {
            return true;
        }
    }
    return false;
}

// The request is made for the child frame active at this moment and belongs to the caller; null
// when no child frame is active.
std::unique_ptr<CtrmTranslateRequestApi> CquorinMainFrameNotify::CreateTranslateRequest() {
    CquorinAppServices* app = QuorinAppServices();
    CquorinChildFrameApi* frame = app != nullptr ? app->GetActiveChildFrame() : nullptr;
    if (frame == nullptr) {
        return nullptr;
    }
    return std::make_unique<CcmdTrs>(DcmdContext{&owner_.CommandServices(), frame});
}

void CquorinMainFrameNotify::PostSearchNotify(const TrmWindow* window, int code) {
    if (!IsWindow(window)) {
        return;
    }
    // The library's windows know the notice in the library's own form; it
    // is handled before this returns, as the block it answers still waits.
    wxWindow* target = WxWindowOf(window);
    // WxWindowOf may be applied to the pointer only after IsWindow has found it among the live
    // windows.
    wxThreadEvent notice(wxEVT_THREAD);
    notice.SetString(pellum::kTmSearchNotifyName);
    notice.SetExtraLong(code);
    notice.SetPayload<void*>(nullptr);
    target->GetEventHandler()->ProcessEvent(notice);
}

// Returns before the command runs, and the queue takes ownership of the event. The id is mapped
// here because OnCommand maps it back. No event object is set, so OnCommand treats the command as
// coming from outside the document window and can offer it there.
void CquorinMainFrameNotify::PostToActivePane(int commandId) {
    // The frame hands a command it does not know to the visible document
    // window, whose view gives it to the active editor pane.
    frame_.GetEventHandler()->QueueEvent(
        new wxCommandEvent(wxEVT_MENU, platwx::WxIdFromCommand(commandId)));
}
