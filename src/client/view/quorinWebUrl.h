// Addresses the web view opens: links it follows on the user's command, and
// local files, which the browser needs as file URLs.
#pragma once

#include <string>
#include <string_view>

// An http or https address (scheme case-insensitive) with a host and no
// blank or control character: the only addresses link commands open.
bool IsWebLinkUrl(std::string_view url);

// The address to load for a target the program names: an absolute path
// becomes a file URL (UTF-8 bytes percent-encoded where a URL needs it);
// anything else is taken as an address as it stands.
std::string WebUrlOfTarget(std::string_view utf8Target);
