/*
 * Checks link addresses by scheme, first host character and forbidden bytes, and builds file URLs
 * from absolute paths one byte at a time.
 */
#include "client/view/quorinWebUrl.h"

#include <cctype>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only text is folded, so prefix must be given in lower case; the cast keeps bytes above
        // 0x7F within what tolower accepts.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Bytes a file URL's path keeps as they are.
bool KeepsInPath(unsigned char c) {
    return std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
}

}  // namespace

bool IsWebLinkUrl(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else {
        return false;
    }
    if (rest >= url.size() || url[rest] == '/') {
        return false;
    }
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

std::string WebUrlOfTarget(std::string_view utf8Target) {
    if (utf8Target.empty() || utf8Target.front() != '/') {
        return std::string(utf8Target);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : utf8Target) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeepsInPath(byte)) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 0x0F];
        }
    }
    return url;
}
