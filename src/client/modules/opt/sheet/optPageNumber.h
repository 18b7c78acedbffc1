// Numbers typed into the option pages' edit fields: how a size is read from
// a combo's text, and the check a page makes before the user may leave it.
#pragma once

#include <string>
#include <string_view>

enum class EoptNumberCheck {
    kValid,
    kNotDigits,   // a character other than a half-width digit
    kOutOfRange,  // digits, but a value outside the allowed range
};

// The number at the start of the text: leading blanks, an optional sign,
// then decimal digits up to the first other character; 0 without digits.
// Values beyond the int range stop at its limits.
int LeadingNumber(std::string_view text);

// An empty text, or half-width digits with a value from low to high, is
// valid; value receives the number (0 for an empty text) and is left alone
// otherwise.
EoptNumberCheck CheckNumberText(std::string_view text, int low, int high, int* value);

// What the page tells the user about a refused text (UTF-8).
std::string NumberCheckMessage(EoptNumberCheck check, int low, int high);
