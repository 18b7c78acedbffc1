// Program text (Shift-JIS) to and from the toolkit's strings.
#pragma once

#include <wx/string.h>

#include <string>

#include "platform/codePage.h"

inline wxString FileWxText(const std::string& sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(sjis));
}

inline std::string FileSjisText(const wxString& text) {
    return plat::SjisFromUtf8(text.utf8_string());
}
