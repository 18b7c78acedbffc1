// Search keywords in a web address: the keyword in the search engine's code
// page, every byte percent-encoded.
#pragma once

#include <string>
#include <string_view>

// keyword is program text, Shift-JIS by the program's rule (a guess at its
// code page would misjudge a keyword of two or three characters). For another
// target page the text is converted first; then every byte becomes "%XX"
// (upper-case hexadecimal), letters and digits too.
std::string UrlEncodeKeyword(std::string_view keyword, int targetCodePage);
