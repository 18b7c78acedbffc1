// The character set a local page is read in when it declares none: the web
// engine would read it as Latin-1, and a Japanese page saved without a
// declaration would show garbled text and title.
#pragma once

#include <string>

// The charset name ("Shift_JIS", "EUC-JP", "UTF-8", ...) the code page
// detection finds in the file at target, an absolute path; empty for an
// address, a file that cannot be read, or no supported code page.
std::string LocalPageCharset(const std::string& target);
