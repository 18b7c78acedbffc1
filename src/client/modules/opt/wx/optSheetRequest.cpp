/*
 * Delivers a request synchronously as a custom event and returns the number its handler stored.
 */
#include "client/modules/opt/wx/optSheetRequest.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_OPT_SHEET_REQUEST, CoptSheetRequestEvent);

CoptSheetRequestEvent::CoptSheetRequestEvent(int code, std::intptr_t argument)
    : wxEvent(0, EVT_OPT_SHEET_REQUEST), m_nCode(code), m_nArgument(argument) {}

long SendOptSheetRequest(wxWindow* target, int code, std::intptr_t argument) {
    if (target == nullptr) {
        return 0;
    }
    CoptSheetRequestEvent event(code, argument);
    event.SetEventObject(target);
    // A handler that skips the event counts as no answer, so a result it set is dropped.
    if (!target->GetEventHandler()->ProcessEvent(event)) {
        return 0;
    }
    return event.GetResult();
}
