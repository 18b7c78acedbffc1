/*
 * Walks Shift-JIS text one character at a time, replacing the five HTML-special single bytes and
 * copying the rest.
 */
#include "lib/fileio/htmlEscape.h"

#include "platform/sjisChar.h"

namespace vellum {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    // A lower bound, as escaping only lengthens: "a<b" grows from 3 bytes to 6.
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = plat::SjisCharLength(text, pos);
        if (length == 1) {
            switch (text[pos]) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&#39;";
                    break;
                default:
                    out += text[pos];
                    break;
            }
        } else {
            // Double-byte characters are copied whole, so a trail byte is never taken for a
            // character of its own.
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out;
}

}  // namespace vellum
