// Program text (Shift-JIS) made safe inside HTML text and quoted attribute
// values.
#pragma once

#include <string>
#include <string_view>

namespace vellum {

// "&", "<", ">", '"' and "'" become character references; everything else,
// double-byte characters and line ends included, is kept.
std::string EscapeHtml(std::string_view text);

}  // namespace vellum
