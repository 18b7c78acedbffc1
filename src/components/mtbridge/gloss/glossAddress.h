// Web addresses, e-mail addresses and file paths in running text: the
// engine keeps each one whole and exactly as written in either direction,
// instead of cutting it into words at its points, slashes and @.
#pragma once

#include <string_view>

namespace gloss {

// The bytes of the address or path that starts at text[at] (where a word
// may start: the caller knows what comes before), 0 when none does: "https://..." and
// "www.example.jp", "info@example.co.jp", a domain or file name with a known ending ("example.com",
// "report.pdf"), "/usr/bin", "C:\Tools". A point, comma or bracket that ends the sentence around it
// is not part of it. Only ASCII is read, so a Shift-JIS sentence may be
// given from any character's start: a double-byte character ends it.
size_t AddressLength(std::string_view text, size_t at);

}  // namespace gloss
