// Program text (Shift-JIS) to and from the toolkit's strings, for the find
// dialogs' controls.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "platform/codePage.h"

inline wxString FindWxString(std::string_view sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(sjis));
}

inline std::string FindSjisOf(const wxString& text) {
    return plat::SjisFromUtf8(text.utf8_string());
}

// Literals of the dialogs are UTF-8 in the source.
inline wxString FindWxLiteral(const char* utf8) {
    return wxString::FromUTF8(utf8);
}
