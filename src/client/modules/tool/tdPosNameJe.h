// Part-of-speech names of the Japanese-to-English engine's analysis codes,
// as the analysis window labels its columns and brackets.
#pragma once

#include <string>

// The name in Shift-JIS, or an empty text for a code without a name.
std::string td_get_posname_je(int code);
