/*
 * Carries the program's messages as wxWidgets events, either queued or handled at once. The
 * message's number picks its event type from a table, and the way back searches kQuorinMessages
 * for the message with that type. Posting and sending build the same event, so they reach the same
 * handlers; they differ in when these run and whether an answer comes back.
 */
#include "client/wx/messages/quorinMessageEvent.h"

#include <array>
#include <cstddef>
#include <functional>

// Each definition draws a fresh number from the toolkit when the program starts. The numbers are
// therefore good only within this run and must not be stored.
wxDEFINE_EVENT(QUORIN_EVT_RECEIVE_DATA_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_CLOSE_ALL_USER_DICT, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_CLOSE_ALL_USER_TMDB, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_TRAN_SETUP_CHANGED, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_TMEM_SEARCH_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_EDIT_CHANGE_EQUIV_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_EDIT_CHANGE_PARTS_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_YOUGO_UPDATE_DISP_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_YOUGO_CHANGE_LIVE_UPDATE_MODE_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_YOUGO_HIGHLIGHT_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_YOUGO_REPLACE_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_SCRIPT_END_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_CHANGE_ICON_TIMER_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_CHANGE_STYLE_CATEGORY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_YOUGO_EXTRACT_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_UPDATE_DEFWORD_LIST_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_DEFWORDEDITDLG_UPDATE_COMBOBOXES_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_SECTOOLBARWNDNOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_OPT_CHANGE_TDIC_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_OPT_REGIST_TDIC_NOTIFY, CquorinMessageEvent);
wxDEFINE_EVENT(QUORIN_EVT_WORK_ASSIST_SWITCH_PANE_NOTIFY, CquorinMessageEvent);

namespace {

using EventTypeRef = std::reference_wrapper<const wxEventTypeTag<CquorinMessageEvent>>;

// In the order of EquorinMessage. Built on first use, after the event types'
// own initialisation.
const std::array<EventTypeRef, kQuorinMessages.size()>& EventTypes() {
    // A reference_wrapper has no default constructor, so a missing entry fails to compile just as
    // an extra one does. Two swapped entries do compile, and would deliver each message to the
    // other's handlers.
    static const std::array<EventTypeRef, kQuorinMessages.size()> types = {{
        QUORIN_EVT_RECEIVE_DATA_NOTIFY,
        QUORIN_EVT_CLOSE_ALL_USER_DICT,
        QUORIN_EVT_CLOSE_ALL_USER_TMDB,
        QUORIN_EVT_TRAN_SETUP_CHANGED,
        QUORIN_EVT_TMEM_SEARCH_NOTIFY,
        QUORIN_EVT_EDIT_CHANGE_EQUIV_NOTIFY,
        QUORIN_EVT_EDIT_CHANGE_PARTS_NOTIFY,
        QUORIN_EVT_YOUGO_UPDATE_DISP_NOTIFY,
        QUORIN_EVT_YOUGO_CHANGE_LIVE_UPDATE_MODE_NOTIFY,
        QUORIN_EVT_YOUGO_HIGHLIGHT_NOTIFY,
        QUORIN_EVT_YOUGO_REPLACE_NOTIFY,
        QUORIN_EVT_SCRIPT_END_NOTIFY,
        QUORIN_EVT_CHANGE_ICON_TIMER_NOTIFY,
        QUORIN_EVT_CHANGE_STYLE_CATEGORY,
        QUORIN_EVT_YOUGO_EXTRACT_NOTIFY,
        QUORIN_EVT_UPDATE_DEFWORD_LIST_NOTIFY,
        QUORIN_EVT_DEFWORDEDITDLG_UPDATE_COMBOBOXES_NOTIFY,
        QUORIN_EVT_SECTOOLBARWNDNOTIFY,
        QUORIN_EVT_OPT_CHANGE_TDIC_NOTIFY,
        QUORIN_EVT_OPT_REGIST_TDIC_NOTIFY,
        QUORIN_EVT_WORK_ASSIST_SWITCH_PANE_NOTIFY,
    }};
    return types;
}

}  // namespace

// A plain wxEvent does not propagate to parent windows, so a handler bound only on the target's
// parent does not see it.
CquorinMessageEvent::CquorinMessageEvent(EquorinMessage message, uintptr_t wParam, intptr_t lParam)
    : wxEvent(0, QuorinMessageEventType(message)),
      message_(message),
      wParam_(wParam),
      lParam_(lParam) {}

const wxEventTypeTag<CquorinMessageEvent>& QuorinMessageEventType(EquorinMessage message) {
    // The index is not range-checked, so message must be an enumerator of the list; number 0 gives
    // QUORIN_EVT_RECEIVE_DATA_NOTIFY.
    return EventTypes()[static_cast<std::size_t>(message)].get();
}

std::optional<EquorinMessage> QuorinMessageOfEventType(wxEventType type) {
    for (const DquorinMessageInfo& info : kQuorinMessages) {
        // Event types are run-time numbers and cannot be case labels, hence the comparison one by
        // one.
        if (QuorinMessageEventType(info.message) == type) {
            return info.message;
        }
    }
    return std::nullopt;
}

void PostQuorinMessage(wxEvtHandler& target, EquorinMessage message, uintptr_t wParam,
                       intptr_t lParam) {
    // The queue takes ownership of the event, so it must come from new. Anything lParam points to
    // has to stay valid until the handler has run.
    wxQueueEvent(&target, new CquorinMessageEvent(message, wParam, lParam));
}

intptr_t SendQuorinMessage(wxEvtHandler& target, EquorinMessage message, uintptr_t wParam,
                           intptr_t lParam) {
    // The event can live on the stack because ProcessEvent finishes before returning. An unhandled
    // message and a handler answering 0 look the same to the caller.
    CquorinMessageEvent event(message, wParam, lParam);
    target.ProcessEvent(event);
    return event.GetResult();
}
