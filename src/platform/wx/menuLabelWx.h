// Menu item texts between the program (Shift-JIS, a key text after a tab in
// the program's key names) and the toolkit, which parses the key text of a
// label and binds it: the few keys the toolkit spells otherwise ("Back" for
// "Back Space") are renamed on the way in and back on the way out.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace plat {

wxString MenuLabelFromSjis(std::string_view sjis);
std::string SjisFromMenuLabel(const wxString& label);

}  // namespace plat
