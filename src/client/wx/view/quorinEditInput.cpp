#include "client/wx/view/quorinEditInput.h"

#include "client/view/quorinEdit.h"

CquorinEditInput::CquorinEditInput(CquorinEdit* pane) : pane_(pane) {
    Bind(wxEVT_KEY_DOWN, &CquorinEditInput::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CquorinEditInput::OnChar, this);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &CquorinEditInput::OnScroll, this);
    }
}

namespace {

// A modifier alone or a key with Alt (a menu's mnemonic) is no input for the
// text: it goes on to the window, whose menus stay usable while a run keeps
// the text busy.
bool IsForTheWindow(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    return event.AltDown() || key == WXK_ALT || key == WXK_SHIFT || key == WXK_CONTROL ||
           key == WXK_RAW_CONTROL;
}

}  // namespace

void CquorinEditInput::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (IsForTheWindow(event)) {
        event.Skip();
        return;
    }
    if (!pane_->OnPaneKeyDown(key == WXK_ESCAPE ? CquorinEdit::kKeyEscape : key)) {
        return;
    }
    if (key == WXK_WINDOWS_MENU || key == WXK_MENU) {
        // The menu of the caret's place, as a right click there shows it.
        int x = 0;
        int y = 0;
        const nstore::Position caret = pane_->Caret();
        pane_->PosToPoint(caret, &x, &y);
        pane_->OnRButtonUp(x, y);
        return;
    }
    event.Skip();
}

void CquorinEditInput::OnChar(wxKeyEvent& event) {
    if (pane_->IsViewBusy() && !IsForTheWindow(event)) {
        pane_->Bell();
        return;
    }
    event.Skip();
}

void CquorinEditInput::OnScroll(wxScrollWinEvent& event) {
    if (pane_->IsViewBusy()) {
        if (event.GetOrientation() != wxVERTICAL) {
            pane_->Bell();
        }
        return;
    }
    event.Skip();
}
