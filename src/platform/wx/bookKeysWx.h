// Ctrl+Tab and Ctrl+PageDown open a dialog's next sheet, Ctrl+Shift+Tab and
// Ctrl+PageUp its previous one, wherever the keyboard is in the dialog, and
// the keyboard goes to the first control of the sheet.
//
// GTK turns the sheets only for Ctrl+PageDown/PageUp while the keyboard is on
// the tabs; from a sheet's control or the OK button the keys did nothing.
#pragma once

class wxBookCtrlBase;
class wxKeyEvent;
class wxWindow;

namespace platwx {

// The book under window whose sheet holds the keyboard, else the first shown
// book under it; null when it has none.
wxBookCtrlBase* BookOfKeys(wxWindow& window);

// Gives the keyboard to the shown, enabled control that stands first (top,
// then left) on the sheet, also inside group boxes and panels: wx's own
// choice goes by the order the windows were made and can fall on a group
// box, which GTK does not focus; false when the sheet holds none.
bool FocusFirstControl(wxWindow& sheet);

// Opens the next (forward) or previous sheet of the book, round from the last
// to the first, and gives the keyboard to the sheet's first control. A sheet
// that refuses to be left keeps the book where it was.
void TurnSheet(wxBookCtrlBase& book, bool forward);

class BookKeys {
  public:
    explicit BookKeys(wxWindow& window);
    ~BookKeys();
    BookKeys(const BookKeys&) = delete;
    BookKeys& operator=(const BookKeys&) = delete;

  private:
    void OnCharHook(wxKeyEvent& event);

    wxWindow& window_;
};

}  // namespace platwx
