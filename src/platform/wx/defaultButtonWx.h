// Enter where a control keeps it for itself (a list's rows, a multi-line
// box) presses the dialog's default button, as it does elsewhere in the
// dialog.
//
// GTK's text view makes a new line of every Enter and its list view opens
// the row, so a find dialog's search text could not be searched for from the
// keyboard and Enter in a list of memories ran a file operation.
#pragma once

class wxTextCtrl;
class wxWindow;

namespace platwx {

// Clicks the default button of the window's dialog when there is one and it
// is enabled; false when nothing was clicked.
bool PressDefaultButton(wxWindow& inside);

// Enter (without Ctrl or Shift) in control presses the default button;
// other keys are left to the control.
void EnterPressesDefault(wxWindow& control);

// As EnterPressesDefault for a multi-line box, where Ctrl+Enter or
// Shift+Enter starts a new line.
void EnterPressesDefaultInLines(wxTextCtrl& box);

}  // namespace platwx
