/*
 * Finds the default button of the top-level window around a control and sends it a click event
 * made here. Two char hooks use this for Enter, one for controls in general and one for multi-line
 * boxes.
 */
#include "platform/wx/defaultButtonWx.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace platwx {

namespace {

bool IsEnter(const wxKeyEvent& event) {
    return event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
}

}  // namespace

bool PressDefaultButton(wxWindow& inside) {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&inside));
    auto* button = top != nullptr ? dynamic_cast<wxButton*>(top->GetDefaultItem()) : nullptr;
    if (button == nullptr || !button->IsEnabled()) {
        return false;
    }
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    // Handled at once, so the button's handler has run before this returns.
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

void EnterPressesDefault(wxWindow& control) {
    // The hook is seen before the control's own key handling, also where
    // the keyboard is on an inner window of the control.
    control.Bind(wxEVT_CHAR_HOOK, [&control](wxKeyEvent& event) {
        if (!IsEnter(event) || event.HasAnyModifiers()) {
            event.Skip();
            return;
        }
        // The result is ignored: Enter is consumed even when no button was clicked.
        PressDefaultButton(control);
    });
}

void EnterPressesDefaultInLines(wxTextCtrl& box) {
    box.Bind(wxEVT_CHAR_HOOK, [&box](wxKeyEvent& event) {
        const int modifiers = event.GetModifiers();
        // Masks out Ctrl and Shift: Ctrl+Shift+Enter leaves 0 and goes on, Ctrl+Alt+Enter leaves
        // Alt and is skipped.
        if (!IsEnter(event) || (modifiers & ~(wxMOD_CONTROL | wxMOD_SHIFT)) != 0) {
            event.Skip();
            return;
        }
        if (modifiers == 0) {
            PressDefaultButton(box);
        } else {
            box.WriteText("\n");
        }
    });
}

}  // namespace platwx
