// Fonts and colours as settings text. A font is one line:
// "height,width,escapement,orientation,weight,charset,out precision,
// clip precision,quality,pitch and family,face name". Italic, underline and
// strike-out are not part of it.
#pragma once

#include <string>
#include <string_view>

#include "platform/winTypes.h"

std::string FormatLogFont(const LOGFONT& font);
// 0 for an empty text (out unchanged); otherwise out receives the numbers the
// text gives (the rest 0) and the face name trimmed of blanks, empty when it
// does not fit the face field; 1.
int ParseLogFont(LOGFONT* out, std::string_view text);
// Copies a face name into the 32-byte field, cut at a character boundary.
void SetFaceName(LOGFONT& font, std::string_view face);

// A colour written as "red,green,blue"; 0 when the text does not give three
// numbers. Each number is taken as one byte.
COLORREF ParseColorText(std::string_view text);
