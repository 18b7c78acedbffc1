/*
 * Turns raw key events into one captured chord for the shortcut dialog. OnCharHook works out a
 * virtual-key code and modifier flags and hands them to PressKey, which lets MakeKey judge the
 * chord, stores the verdict in captured_ and reports the outcome through keyHandled_. captured_
 * alone decides whether code_ and flags_ count, so a refused press may leave old values in them.
 * ReleaseKey runs on key-up and on loss of focus, and clears only text that never became a chord.
 */
#include "client/modules/opt/wx/optAccelKeyEdit.h"

#include "client/modules/opt/wx/optWindowsKey.h"
#include "client/modules/util/keyNames.h"

namespace {

constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkAlt = 0x12;

// Covers the general codes 0x10 to 0x12 and the separate left and right codes 0xA0 to 0xA5, so
// neither form can be captured as the main key.
bool IsModifierKey(int virtualKey) {
    return (virtualKey >= kVkShift && virtualKey <= kVkAlt) ||
           (virtualKey >= 0xA0 && virtualKey <= 0xA5);
}

// The virtual-key code of a lone modifier key; 0 for other keys.
int ModifierKeyOf(int keyCode) {
    switch (keyCode) {
        case WXK_SHIFT:
            return kVkShift;
        case WXK_CONTROL:
            return kVkControl;
        case WXK_ALT:
            return kVkAlt;
        default:
            return 0;
    }
}

int ModifiersOf(const wxKeyEvent& event) {
    return (event.ControlDown() ? kAccelControl : 0) | (event.ShiftDown() ? kAccelShift : 0) |
           (event.AltDown() ? kAccelAlt : 0);
}

wxString Label(const std::string& ascii) {
    return wxString::FromUTF8(ascii);
}

}  // namespace

CoptAccelKeyEdit::CoptAccelKeyEdit(wxWindow* parent, int id,
                                   std::function<bool(AccelKey)> isAssignable,
                                   std::function<void(AccelKey)> keyHandled)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
      isAssignable_(std::move(isAssignable)),
      keyHandled_(std::move(keyHandled)) {
    // These handlers, apart from OnKillFocus, do not skip their events, so the text control's own
    // handling does not see them.
    Bind(wxEVT_CHAR_HOOK, &CoptAccelKeyEdit::OnCharHook, this);
    Bind(wxEVT_KEY_UP, &CoptAccelKeyEdit::OnKeyUp, this);
    Bind(wxEVT_KILL_FOCUS, &CoptAccelKeyEdit::OnKillFocus, this);
    // The text changes only through the key capture: no typing, no menu.
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent&) {});
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
}

AccelKey CoptAccelKeyEdit::GetKey() const {
    return captured_ ? MakeAccelKey(code_, flags_) : 0;
}

// Empties the field without calling keyHandled_; a caller that shows state for the key has to
// refresh that itself.
void CoptAccelKeyEdit::ClearKey() {
    code_ = 0;
    flags_ = 0;
    captured_ = false;
    ChangeValue(wxEmptyString);
}

// Shows the held modifiers first and replaces them only when the chord is accepted. For Ctrl with
// K (0x4B) the text goes from "Ctrl + " to "Ctrl+K" and the result is true; for Ctrl alone, or a
// chord the dialog refuses, it stays at "Ctrl + " and the result is false.
bool CoptAccelKeyEdit::MakeKey(int virtualKey, int modifiers) {
    const int flags = kAccelVirtualKey | kAccelNoHighlight | modifiers;
    std::string text = FormatAccelText(flags, 1);
    if (!text.empty()) {
        text += " + ";
    }
    ChangeValue(Label(text));
    if (IsModifierKey(virtualKey) || virtualKey == 0) {
        return false;
    }
    const AccelKey key = MakeAccelKey(virtualKey, flags);
    // Without an isAssignable_ callback every chord is refused.
    if (!isAssignable_ || !isAssignable_(key)) {
        return false;
    }
    ChangeValue(Label(FormatAccelText(flags, virtualKey)));
    code_ = virtualKey;
    flags_ = flags;
    return true;
}

void CoptAccelKeyEdit::PressKey(int virtualKey, int modifiers) {
    // Set before the callback, so that GetKey already gives the new chord, or 0 when this press
    // dropped an earlier one.
    captured_ = MakeKey(virtualKey, modifiers);
    if (keyHandled_) {
        keyHandled_(GetKey());
    }
}

void CoptAccelKeyEdit::ReleaseKey() {
    if (!captured_) {
        ChangeValue(wxEmptyString);
    }
}

void CoptAccelKeyEdit::OnCharHook(wxKeyEvent& event) {
    // Tab is the way out of the field; the toolkit's own move would never
    // come, since the field swallows every key press.
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown()) {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                   : wxNavigationKeyEvent::IsForward);
        return;
    }
    int modifiers = ModifiersOf(event);
    int virtualKey = ModifierKeyOf(event.GetKeyCode());
    if (virtualKey == kVkShift) {
        // The pressed modifier is added by hand, so the field shows it whether or not the event's
        // own state already counts it.
        modifiers |= kAccelShift;
    } else if (virtualKey == kVkControl) {
        modifiers |= kAccelControl;
    } else if (virtualKey == kVkAlt) {
        modifiers |= kAccelAlt;
    } else {
        int flags = 0;
        if (!WindowsKeyOf(event, &flags, &virtualKey)) {
            // A key without a Windows code becomes 0, which MakeKey refuses while still showing
            // the modifiers.
            virtualKey = 0;
        }
    }
    // Consumed: Esc and Enter are keys here, not the dialog's.
    PressKey(virtualKey, modifiers);
}

void CoptAccelKeyEdit::OnKeyUp(wxKeyEvent&) {
    ReleaseKey();
}

void CoptAccelKeyEdit::OnKillFocus(wxFocusEvent& event) {
    ReleaseKey();
    // The text control needs the focus event for its own work, so it is passed on.
    event.Skip();
}
