// Program text (Shift-JIS) to and from the toolkit's strings, for the
// controls of dialogs.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "platform/codePage.h"

namespace plat {

inline wxString WxFromSjis(std::string_view sjis) {
    return wxString::FromUTF8(Utf8FromSjis(sjis));
}

inline std::string SjisFromWx(const wxString& text) {
    return SjisFromUtf8(text.utf8_string());
}

// Literals of the dialogs are UTF-8 in the source.
inline wxString WxLiteral(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace plat
