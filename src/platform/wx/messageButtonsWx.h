// The buttons of a toolkit message box in the program's language: GTK names
// its stock buttons in the desktop's language, so under an English desktop
// a Japanese question was answered with "Yes" and "No". A button's letter
// presses it also without Alt, as message boxes answer on other desktops:
// the box holds no text field for the letter to go to.
#pragma once

#include <wx/string.h>

class wxMessageDialog;
class wxWindow;

namespace platwx {

// Labels every button the box's style can show (はい, いいえ, キャンセル, OK),
// lets a plain letter key press the button it marks, and centres the box on
// its owner once it shows.
void JapaneseButtons(wxMessageDialog& dialog);
// wxMessageBox with those buttons: answers wxYES, wxNO, wxOK or wxCANCEL.
int MessageBox(const wxString& text, const wxString& caption, long style,
               wxWindow* parent = nullptr);

}  // namespace platwx
