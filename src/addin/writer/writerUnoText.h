// Text across the edge between Writer (UTF-16 strings) and the add-in's core
// (Shift-JIS).
#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

#include <string>
#include <string_view>

#include "platform/codePage.h"

using rtl::OUString;

// The cast relies on sal_Unicode being a 16-bit UTF-16 unit; getLength counts those units, so a
// surrogate pair counts as two. The view borrows text's buffer for this call alone.
inline std::string SjisOfOUString(const OUString& text) {
    return plat::SjisFromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.getStr()),
                                                   static_cast<std::size_t>(text.getLength())));
}

inline OUString OUStringOfSjis(const std::string& sjis) {
    const std::u16string utf16 = plat::Utf16FromSjis(sjis);
    return OUString(reinterpret_cast<const sal_Unicode*>(utf16.data()),
                    static_cast<sal_Int32>(utf16.size()));
}

// The length is passed explicitly, so utf8 need not end in a zero byte.
inline OUString OUStringOfUtf8(std::string_view utf8) {
    return OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}
