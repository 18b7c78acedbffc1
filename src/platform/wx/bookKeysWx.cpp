/*
 * Catches key presses through a window's char hook, turns them into a step of +1 or -1, and opens
 * the neighbouring sheet of a book found around the focus or, failing that, by searching down from
 * the window. After a turn the keyboard moves to a control chosen by its place on screen. Keys
 * that mean no step, or that find no book, are skipped on to the usual handling.
 */
#include "platform/wx/bookKeysWx.h"

#include <wx/bookctrl.h>
#include <wx/event.h>
#include <wx/window.h>

namespace platwx {

namespace {

wxBookCtrlBase* FirstShownBook(wxWindow& parent) {
    for (wxWindow* child : parent.GetChildren()) {
        // Dialogs are children of their parent window too, but their books are not part of this
        // one.
        if (child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        // Tested before going deeper, so an outer book wins over one nested in its sheets.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
            return book;
        }
        if (wxBookCtrlBase* inner = FirstShownBook(*child)) {
            return inner;
        }
    }
    return nullptr;
}

// The book of the nearest sheet around the focus, inside window.
wxBookCtrlBase* BookAroundFocus(wxWindow& window) {
    for (wxWindow* at = wxWindow::FindFocus(); at != nullptr && at != &window;
         at = at->GetParent()) {
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(at)) {
            return book;
        }
        if (at->IsTopLevel()) {
            break;
        }
    }
    return nullptr;
}

// The shown, enabled control under window that stands highest, then
// leftmost: the order of the windows can differ from their places (a group
// box made before the controls above it).
wxWindow* TopLeftControl(wxWindow& window) {
    wxWindow* best = nullptr;
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) {
            continue;
        }
        wxWindow* control = child;
        // A container is never a candidate itself: it stands for the best control inside it, or
        // for nothing when that is null.
        if (!child->GetChildren().empty()) {
            control = TopLeftControl(*child);
        } else if (!child->AcceptsFocus()) {
            control = nullptr;
        }
        if (control == nullptr) {
            continue;
        }
        // Candidates can have different parents, so only screen coordinates compare.
        const wxPoint at = control->GetScreenPosition();
        const wxPoint bestAt = best != nullptr ? best->GetScreenPosition() : wxPoint();
        if (best == nullptr || at.y < bestAt.y || (at.y == bestAt.y && at.x < bestAt.x)) {
            best = control;
        }
    }
    return best;
}

// +1 for the next sheet, -1 for the previous, 0 for a key of no sheet.
int SheetStep(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    // Modifiers must match exactly: Ctrl+Alt+Tab gives 0.
    if (key == WXK_TAB && modifiers == wxMOD_CONTROL) {
        return 1;
    }
    if (key == WXK_TAB && modifiers == (wxMOD_CONTROL | wxMOD_SHIFT)) {
        return -1;
    }
    if (modifiers == wxMOD_CONTROL && (key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN)) {
        return 1;
    }
    if (modifiers == wxMOD_CONTROL && (key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP)) {
        return -1;
    }
    return 0;
}

}  // namespace

wxBookCtrlBase* BookOfKeys(wxWindow& window) {
    wxBookCtrlBase* book = BookAroundFocus(window);
    return book != nullptr ? book : FirstShownBook(window);
}

bool FocusFirstControl(wxWindow& sheet) {
    wxWindow* first = TopLeftControl(sheet);
    if (first != nullptr) {
        first->SetFocus();
    }
    return first != nullptr;
}

void TurnSheet(wxBookCtrlBase& book, bool forward) {
    const size_t count = book.GetPageCount();
    const int current = book.GetSelection();
    if (count < 2 || current == wxNOT_FOUND) {
        return;
    }
    // Adding count before taking 1 keeps the unsigned value from wrapping below zero: with 3
    // sheets, back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    const size_t next = forward ? (static_cast<size_t>(current) + 1) % count
                                : (static_cast<size_t>(current) + count - 1) % count;
    book.SetSelection(next);
    // A page-changing handler can veto the turn; the keyboard then stays where it was.
    if (book.GetSelection() == static_cast<int>(next)) {
        FocusFirstControl(*book.GetPage(next));
    }
}

BookKeys::BookKeys(wxWindow& window) : window_(window) {
    window_.Bind(wxEVT_CHAR_HOOK, &BookKeys::OnCharHook, this);
}

BookKeys::~BookKeys() {
    window_.Unbind(wxEVT_CHAR_HOOK, &BookKeys::OnCharHook, this);
}

void BookKeys::OnCharHook(wxKeyEvent& event) {
    if (const int step = SheetStep(event); step != 0) {
        if (wxBookCtrlBase* book = BookOfKeys(window_)) {
            TurnSheet(*book, step > 0);
            // Not skipping consumes the key, even when TurnSheet had fewer than two sheets and did
            // nothing.
            return;
        }
    }
    event.Skip();
}

}  // namespace platwx
