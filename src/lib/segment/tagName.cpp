/*
 * Folds and compares tag names byte by byte; CompareTagName and UpperTagName share one folding, so
 * a name and its upper-cased form compare equal.
 */
#include "lib/segment/tagName.h"

#include <algorithm>

namespace {

unsigned char Upper(char c) {
    auto b = static_cast<unsigned char>(c);
    return (b >= 0x61 && b <= 0x7A) ? static_cast<unsigned char>(b - 0x20) : b;
}

}  // namespace

int CompareTagName(std::string_view a, std::string_view b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int d = int{Upper(a[i])} - int{Upper(b[i])};
        if (d != 0) {
            return d;
        }
    }
    // When one name begins the other, the shorter sorts first: "B" before "BR".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string UpperTagName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        c = static_cast<char>(Upper(c));
    }
    return out;
}
