// The program's registered messages as wxWidgets events: one event type per
// name of client/wx/messages/quorinRegisteredMessages.h, each carrying the message's two
// parameters, so windows bind handlers to them as to any toolkit event.
//
//   Binding (on the user-interface thread):
//     frame->Bind(QUORIN_EVT_SCRIPT_END_NOTIFY, &CquorinMainFrame::OnScriptEnd, this);
//     or by the list's enumerator:
//     frame->Bind(QuorinMessageEventType(EquorinMessage::kScriptEndNotify), handler);
//   Posting (any thread; returns at once, the handler runs later on the
//   user-interface thread, once):
//     PostQuorinMessage(*frame, EquorinMessage::kScriptEndNotify);
//   Sending (user-interface thread only; the handler runs before the call
//   returns and may answer through SetResult):
//     intptr_t answer = SendQuorinMessage(*frame, EquorinMessage::kCloseAllUserDict, 0, self);
//
// In-process by construction. An event is a C++ object handed to an event
// handler of this process: posting puts a copy on that handler's queue,
// sending calls it directly. Nothing here writes a message to a socket, a
// file or the desktop, and the event types are numbers that only this
// process's toolkit knows, so no other program can address these handlers,
// and a parameter that carries a pointer (a request block, a window) is only
// ever read by the process that made it. The names other programs share
// carry no pointer (quorinRegisteredMessages.h checks it when it builds); a
// channel to other programs, should one be added, takes only those.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <optional>

#include "client/wx/messages/quorinRegisteredMessages.h"

class CquorinMessageEvent : public wxEvent {
  public:
    CquorinMessageEvent(EquorinMessage message, uintptr_t wParam, intptr_t lParam);

    wxEvent* Clone() const override { return new CquorinMessageEvent(*this); }

    EquorinMessage GetQuorinMessage() const { return message_; }
    uintptr_t GetWParam() const { return wParam_; }
    intptr_t GetLParam() const { return lParam_; }
    // lParam of a message that carries a pointer of this process.
    template <class T>
    T* GetLParamPointer() const {
        return reinterpret_cast<T*>(lParam_);
    }
    // The handler's answer to a sent message (the close-all handlers answer
    // 2 for their own window); 0 unless a handler sets it.
    void SetResult(intptr_t result) { result_ = result; }
    intptr_t GetResult() const { return result_; }

  private:
    EquorinMessage message_;
    uintptr_t wParam_;
    intptr_t lParam_;
    intptr_t result_ = 0;
};

wxDECLARE_EVENT(QUORIN_EVT_RECEIVE_DATA_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_CLOSE_ALL_USER_DICT, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_CLOSE_ALL_USER_TMDB, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_TRAN_SETUP_CHANGED, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_TMEM_SEARCH_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_EDIT_CHANGE_EQUIV_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_EDIT_CHANGE_PARTS_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_YOUGO_UPDATE_DISP_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_YOUGO_CHANGE_LIVE_UPDATE_MODE_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_YOUGO_HIGHLIGHT_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_YOUGO_REPLACE_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_SCRIPT_END_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_CHANGE_ICON_TIMER_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_CHANGE_STYLE_CATEGORY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_YOUGO_EXTRACT_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_UPDATE_DEFWORD_LIST_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_DEFWORDEDITDLG_UPDATE_COMBOBOXES_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_SECTOOLBARWNDNOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_OPT_CHANGE_TDIC_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_OPT_REGIST_TDIC_NOTIFY, CquorinMessageEvent);
wxDECLARE_EVENT(QUORIN_EVT_WORK_ASSIST_SWITCH_PANE_NOTIFY, CquorinMessageEvent);

// The event type of a message of the list.
const wxEventTypeTag<CquorinMessageEvent>& QuorinMessageEventType(EquorinMessage message);
// The message of an event type; none for any other type.
std::optional<EquorinMessage> QuorinMessageOfEventType(wxEventType type);

// Queues the message on the target; any thread may call it. The target must
// outlive the queued event (a window deletes its pending events when it is
// destroyed).
void PostQuorinMessage(wxEvtHandler& target, EquorinMessage message, uintptr_t wParam = 0,
                       intptr_t lParam = 0);
// Runs the target's handler now and returns its answer (0 when none handled
// it). User-interface thread only.
intptr_t SendQuorinMessage(wxEvtHandler& target, EquorinMessage message, uintptr_t wParam = 0,
                           intptr_t lParam = 0);
