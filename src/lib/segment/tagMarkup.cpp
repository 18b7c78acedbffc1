/*
 * Counts angle brackets in the start of a text, stepping over double-byte characters, and reports
 * markup only when a '<' is followed somewhere by a '>'.
 */
#include "lib/segment/tagMarkup.h"

#include <algorithm>

#include "lib/segment/sjisClass.h"

int16_t DetectTagMarkup(std::string_view text) {
    constexpr size_t kScanLimit = 32768;
    size_t end = std::min(text.size(), kScanLimit);
    int16_t result = 0;
    size_t opening = 0;
    size_t closing = 0;
    for (size_t i = 0; i < end && text[i] != '\0'; ++i) {
        char c = text[i];
        if (IsSjisLeadByte(static_cast<unsigned char>(c))) {
            ++i;  // the trail byte may look like '<' or '>'
            continue;
        }
        if (c == '<') {
            ++opening;
            // One "<$" settles the result at 2, and later plain tags do not lower it: "<$B><I>"
            // gives 2, while "a > b" gives 0.
            if (i + 1 < end && text[i + 1] == '$') {
                result = 2;
            } else if (result == 0) {
                result = 1;
            }
        } else if (c == '>' && opening > 0) {
            ++closing;
        }
    }
    return (opening > 0 && closing > 0) ? result : 0;
}
