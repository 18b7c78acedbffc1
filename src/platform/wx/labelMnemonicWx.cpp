/*
 * Intercepts Alt plus a letter or digit at the window and moves the focus to the control a
 * matching label stands before. The key hook searches the window tree depth first for the label,
 * then walks that label's own sizer for the next item that can take the focus. A key that leads to
 * no control is passed on untouched.
 */
#include "platform/wx/labelMnemonicWx.h"

#include <wx/event.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace platwx {

namespace {

bool Takes(wxWindow* window) {
    return window->IsShownOnScreen() && window->IsEnabled() && window->AcceptsFocus();
}

// The first window of an item that takes the keyboard, looking into sizers.
wxWindow* FirstTaking(wxSizerItem* item) {
    if (wxWindow* window = item->GetWindow()) {
        // A window that cannot take the focus ends the search of this item; its children are not
        // tried.
        return Takes(window) ? window : nullptr;
    }
    if (wxSizer* sizer = item->GetSizer()) {
        for (wxSizerItem* inner : sizer->GetChildren()) {
            if (wxWindow* found = FirstTaking(inner)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The control that follows the label in its sizer.
wxWindow* ControlAfter(wxWindow* label) {
    wxSizer* sizer = label->GetContainingSizer();
    if (sizer == nullptr) {
        return nullptr;
    }
    bool after = false;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (after) {
            // Spacers and disabled or hidden controls are passed over, so label, spacer, list
            // gives the list.
            if (wxWindow* found = FirstTaking(item)) {
                return found;
            }
        } else {
            after = item->GetWindow() == label;
        }
    }
    return nullptr;
}

// The control named by a label under root whose mnemonic is key.
wxWindow* ControlOfMnemonic(wxWindow* root, int key) {
    for (wxWindow* child : root->GetChildren()) {
        if (!child->IsShownOnScreen()) {
            // Skips the whole subtree, so labels on a hidden page cannot claim the key.
            continue;
        }
        if (auto* label = dynamic_cast<wxStaticText*>(child)) {
            if (LabelMnemonic(label->GetLabel()) == key) {
                // A matching label with no usable control after it does not end the search; a
                // later label may share the letter.
                if (wxWindow* control = ControlAfter(label)) {
                    return control;
                }
            }
        } else if (!child->IsTopLevel()) {
            if (wxWindow* found = ControlOfMnemonic(child, key)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

int LabelMnemonic(const wxString& label) {
    // Stopping one short keeps label[i + 1] in range; a trailing '&' marks nothing.
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&') {
            continue;
        }
        const wxUniChar next = label[i + 1];
        if (next == '&') {
            // Steps over both ampersands, so "A&&B(&J)" gives 'J' and not 'B'.
            ++i;
            continue;
        }
        if (!next.IsAscii()) {
            return 0;
        }
        const int letter = static_cast<unsigned char>(static_cast<char>(next));
        // Upper case matches the key codes compared in OnCharHook: 'j' is 106 - 97 + 65 = 74, 'J'.
        return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter;
    }
    return 0;
}

LabelMnemonics::LabelMnemonics(wxWindow& window) : window_(window) {
    window_.Bind(wxEVT_CHAR_HOOK, &LabelMnemonics::OnCharHook, this);
}

LabelMnemonics::~LabelMnemonics() {
    window_.Unbind(wxEVT_CHAR_HOOK, &LabelMnemonics::OnCharHook, this);
}

void LabelMnemonics::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // The modifiers must be Alt alone, so Ctrl+Alt+J passes on.
    if (event.GetModifiers() == wxMOD_ALT &&
        ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
        if (wxWindow* control = ControlOfMnemonic(&window_, key)) {
            control->SetFocus();
            // Returning without Skip consumes the key.
            return;
        }
    }
    event.Skip();
}

}  // namespace platwx
