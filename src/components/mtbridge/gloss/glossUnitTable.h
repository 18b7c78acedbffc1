// The units and counters said after a number, one table for both
// directions: "6 hours" reads 6時間 and 6時間 "6 hours", ２匹 reads "2"
// (English says no counter for animals), never the dictionary's note on
// the counter ("counter for small animals") nor another sense of the word
// ("2 seconds" is no second helping).
#pragma once

#include <string_view>

namespace gloss {

struct CglossUnit {
    std::string_view japanese;    // UTF-8, after the number
    std::string_view one;         // the English after 1; empty: English says none
    std::string_view many;        // the English after any other number
    std::string_view after = {};  // what follows the English ("years" " old")
    // A length of time: 後 after it reads "later", 前 "ago" (３年後).
    bool span = false;
    // Said only as a length of time: 年 alone after a number is a year
    // (2024年), with 後 or 前 after it a span.
    bool spanOnly = false;
    // A counter of things or people: before the noun it counts English says
    // the number alone and the noun in the plural (４人のエンジニア: "4
    // engineers"); a unit of measure keeps its word ("10 cm box").
    bool counter = false;
};

// The row of the Japanese unit or counter (the first that matches), null
// for any other word.
const CglossUnit* UnitOfJapanese(std::string_view utf8);

// The row of the English unit said after a number ("hours", "hour", "cm",
// "years old"): the first row whose English starts the text at `at` as a
// whole word; null when none does. *length is the bytes it takes.
const CglossUnit* UnitOfEnglishAt(std::string_view text, size_t at, size_t* length);

}  // namespace gloss
