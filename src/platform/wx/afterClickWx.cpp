/*
 * Queues the command as a pending event of window itself, so it is dropped if window is destroyed
 * first.
 */
#include "platform/wx/afterClickWx.h"

namespace platwx {

void BindAfterClick(wxEvtHandler& window, int id, std::function<void()> command) {
    auto later = [&window, command = std::move(command)](wxCommandEvent&) {
        window.CallAfter(command);
    };
    window.Bind(wxEVT_BUTTON, later, id);
    window.Bind(wxEVT_MENU, later, id);
}

}  // namespace platwx
