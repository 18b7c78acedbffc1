// A decimal value held as its digits times a power of ten, so scaling it by
// 万 or "million" never rounds, written the way either language counts it.
#pragma once

#include <string>
#include <string_view>

namespace gloss {

struct CDecimal {
    std::string digits;
    int exponent = 0;
};

// The value of ASCII digits with thousands separators and a decimal point.
CDecimal ParseDecimal(std::string_view ascii);

// Japanese counts in 万, 億 and 兆: a whole number by its groups of four
// digits (340 million is 3億4000万), any other by its largest unit (3.45億).
std::string JapaneseScaled(CDecimal d);

// English counts in thousands, millions and beyond.
std::string EnglishScaled(CDecimal d);

// Digits grouped by threes with commas and perhaps a decimal part
// ("1,234.50", "2400"): what reads as one value.
bool IsGroupedDecimal(std::string_view ascii);

// The number grouped by threes, its decimal part as written: no digit of
// the source is dropped ("103.80" stays so).
std::string WithGroups(std::string_view ascii);

}  // namespace gloss
