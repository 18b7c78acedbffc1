// Alt and a label's mnemonic letter give the keyboard to the control the
// label names: the next control after the label in the label's sizer.
//
// GTK moves the focus for a label's mnemonic only to a widget linked to the
// label, and the toolkit links a label only to the window created right
// after it; a page that creates its controls first and its labels while
// laying them out ("和文(&J)：" beside its font list) left Alt+J doing
// nothing. While this lives, such a key goes to the control; keys of no
// label (a button's, a check box's) go on as before.
#pragma once

#include <wx/string.h>

class wxKeyEvent;
class wxWindow;

namespace platwx {

// The mnemonic letter of a label in upper case ("和文(&J)：" -> 'J'), 0 when
// it has none ("&&" is a literal ampersand).
int LabelMnemonic(const wxString& label);

class LabelMnemonics {
  public:
    explicit LabelMnemonics(wxWindow& window);
    ~LabelMnemonics();
    LabelMnemonics(const LabelMnemonics&) = delete;
    LabelMnemonics& operator=(const LabelMnemonics&) = delete;

  private:
    void OnCharHook(wxKeyEvent& event);

    wxWindow& window_;
};

}  // namespace platwx
