// Keyboard letters of a window that lead to more than one place: two
// labels, buttons or check boxes showing together with one underlined
// letter, so that Alt and the letter reaches only the first of them.
// Header-only, for programs built against wxWidgets.
#pragma once

#include <wx/anybutton.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <map>
#include <string>

#include "platform/wx/labelMnemonicWx.h"

namespace testsupport {

namespace mnemonicdetail {

inline bool HasMnemonic(wxWindow* window) {
    return dynamic_cast<wxStaticText*>(window) != nullptr ||
           dynamic_cast<wxAnyButton*>(window) != nullptr ||
           dynamic_cast<wxCheckBox*>(window) != nullptr ||
           dynamic_cast<wxRadioButton*>(window) != nullptr;
}

// Collects the labels of the windows under parent that show together: the
// shown children, and of a book only its open page.
inline void Collect(wxWindow* parent, std::map<int, std::string>& seen, std::string& clashes) {
    auto* book = dynamic_cast<wxBookCtrlBase*>(parent);
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        if (book != nullptr && book->FindPage(child) != wxNOT_FOUND &&
            child != book->GetCurrentPage()) {
            continue;
        }
        if (HasMnemonic(child)) {
            const wxString label = child->GetLabel();
            if (const int letter = platwx::LabelMnemonic(label); letter != 0) {
                const std::string text(label.utf8_str());
                auto [it, added] = seen.emplace(letter, text);
                if (!added) {
                    clashes += "'" + it->second + "' and '" + text + "'; ";
                }
            }
        }
        Collect(child, seen, clashes);
    }
}

}  // namespace mnemonicdetail

// The pairs of controls of the window, as it shows now, that share a
// mnemonic letter; empty when every letter leads to one place.
inline std::string MnemonicClashes(wxWindow* window) {
    std::map<int, std::string> seen;
    std::string clashes;
    mnemonicdetail::Collect(window, seen, clashes);
    return clashes;
}

}  // namespace testsupport
