// Opens a web address in the desktop's browser.
#pragma once

#include <string_view>

namespace plat {

// Starts the desktop's opener ("xdg-open", found on the PATH) with the
// address as its one argument, never through a shell. Only http and https
// addresses without blanks or control characters are passed on. False when
// the address is refused or the opener cannot be started; the opener runs
// on by itself and is reaped when it ends.
bool OpenInBrowser(std::string_view url);

}  // namespace plat
