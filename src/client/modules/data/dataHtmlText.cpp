/*
 * Builds the escaped copy in one pass from left to right, so the ampersand of an entity it has
 * written is not escaped again.
 */
#include "client/modules/data/dataHtmlText.h"

#include "platform/sjisChar.h"

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte at the very end has no partner; it falls through to the switch and is copied
        // alone.
        if (plat::IsSjisLeadByte(c) && i + 1 < text.size()) {
            out.append(text.substr(i, 2));
            i += 2;
            continue;
        }
        switch (c) {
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
            default:
                out.push_back(static_cast<char>(c));
        }
        ++i;
    }
    return out;
}
