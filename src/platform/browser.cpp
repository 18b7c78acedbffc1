/*
 * Vets a web address, then hands it to the desktop's opener as a separate argument.
 */
#include "platform/browser.h"

#include <string>

#include "platform/spawnDetached.h"

namespace plat {

namespace {

bool IsWebAddress(std::string_view url) {
    const bool scheme = url.starts_with("http://") || url.starts_with("https://");
    if (!scheme) {
        return false;
    }
    // Read as unsigned, so that bytes from 0x80 up do not count as negative and fail the test.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool OpenInBrowser(std::string_view url) {
    if (!IsWebAddress(url)) {
        return false;
    }
    return SpawnDetached({"xdg-open", std::string(url)});
}

}  // namespace plat
