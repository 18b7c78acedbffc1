// Text that goes into the HTML settings reports.
#pragma once

#include <string>
#include <string_view>

// The Shift-JIS text with "&", "<", ">" and the double quote written as
// entities; double-byte characters are stepped over whole.
std::string HtmlEscape(std::string_view text);
