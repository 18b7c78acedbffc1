// Language codes of TMX files and the program's language ids.
#pragma once

#include <string>
#include <string_view>

namespace memcore {

// The primary language id of a code such as "en", "en-US", "EN_gb" or
// "ja-JP" (the region is ignored), or 0 when the language is not one the
// program works in.
int LanguageFromCode(std::string_view code);
// The code written for a language id ("en-US", "ja-JP"); empty when
// unknown.
std::string CodeFromLanguage(int language);

}  // namespace memcore
