// Dates and counts of days in Japanese text, said in English.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gloss {

// 2024年3月12日（火）, 3月12日～15日, 2024年3月, 15日: the English date;
// empty when none starts the parts. A date the calendar cannot have stays
// as written. parts holds UTF-8 morphemes, the first a number; *used is how
// many of them the English covers.
std::string EnglishOfJapaneseDate(const std::vector<std::string>& parts, size_t* used);

}  // namespace gloss
