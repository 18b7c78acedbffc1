// What the engine passes through rather than translates: numbers with their
// decimals and signs, amounts, percentages, units and ranges of them, dates
// and times (with their seconds), and abbreviations. A number keeps its
// value and sign and is written the way the target language writes it
// ("$1.2 million" reads "120万ドル", "120万ドル" reads "$1.2 million",
// "-40 dollars" -40ドル, "5 to 10 minutes" 5～10分, "08:00:30" 8時0分30秒);
// known abbreviations come from a table, unknown ones stay as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gloss {

struct CglossLiteral {
    size_t length = 0;            // bytes of the source taken; 0 when none starts there
    std::string japanese;         // UTF-8
    bool titleAfterName = false;  // "Dr.", "Mr.": the Japanese follows the name
    bool ownParticle = false;     // "from 3 July": the Japanese ends with its から
};

// The bytes of a run of digits and marks that only means something as
// written, kept whole in either direction instead of read as a decimal, a
// time or words: a dotted number ("1.2.3", "10.0.0.1"), a version
// ("v2.10.1", "v 2.10.1"), a ratio ("3:2"), a telephone number with its
// area code in brackets ("(03) 5555-0199"), a tag or handle ("#12",
// "@home"), a language named with signs ("C++", "C#"), names joined by an
// ampersand ("R&D", "AT&T"). It starts at
// text[at], where a word may start (the caller knows what comes before); 0
// when none does. Only ASCII is read, so a Shift-JIS sentence may be given
// from any character's start.
size_t WrittenLiteralLength(std::string_view text, size_t at);

// The number, amount, date, time or abbreviation that starts at text[at]
// of an English sentence (ASCII, and the full-width yen of Shift-JIS as a
// currency sign), as Japanese; a sign, "about" or "minus" before a number is
// the number's.
CglossLiteral EnglishLiteralAt(std::string_view text, size_t at);

// A number written with ASCII or full-width digits, a decimal point and
// thousands separators ("１４．５", "1,200"), in ASCII (a dotted number as
// "10.0.0.1"); empty when the text
// holds anything else or starts with no digit.
std::string AsciiNumber(std::string_view utf8);
// Bytes of the digits (ASCII or full-width) that start the text when more
// follows them ("３日" gives 3); 0 otherwise.
size_t LeadingNumberLength(std::string_view utf8);

// The Japanese counter of a word that counts after a number ("people" is
// 人, "dollars" ドル, "hours" 時間); empty for any other word.
std::string_view JapaneseCounterOf(std::string_view word);

// An English ordinal: "third" for 3, "21st" past ten.
std::string EnglishOrdinal(int n);

// The English of a number followed by Japanese units (counters, scales,
// currencies, date and time parts), for example {"120", "万", "ドル"} gives
// "$1.2 million", {"3", "月", "3", "日"} gives "March 3" and {"4", "分の",
// "3"} gives "3/4". parts holds
// UTF-8 morphemes, the first a number (AsciiNumber form); *used is how many
// of them the English covers (at least the first).
std::string EnglishOfJapaneseNumber(const std::vector<std::string>& parts, size_t* used);

}  // namespace gloss
