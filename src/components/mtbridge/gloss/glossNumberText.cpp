/*
 * Handles literals in both directions: it finds the number, date or abbreviation at a place in an
 * English sentence, and it writes a Japanese number with its units in English. Towards Japanese,
 * EnglishLiteralAt asks several readers in a fixed order and takes the first that reports a length
 * above 0. Towards English, the text comes in as split morphemes, and *used tells the caller how
 * many of them the result covers. Small helpers normalise digits and look up counters and
 * ordinals. Nothing is kept between calls.
 */
#include "components/mtbridge/gloss/glossNumberText.h"

#include <cctype>
#include <utility>

#include "components/mtbridge/gloss/glossAbbreviation.h"
#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossCalendar.h"
#include "components/mtbridge/gloss/glossCode.h"
#include "components/mtbridge/gloss/glossDecimal.h"
#include "components/mtbridge/gloss/glossEnglishDate.h"
#include "components/mtbridge/gloss/glossEnglishNumber.h"
#include "components/mtbridge/gloss/glossEnglishNumberContext.h"
#include "components/mtbridge/gloss/glossEnglishNumberWords.h"
#include "components/mtbridge/gloss/glossJapaneseDate.h"
#include "components/mtbridge/gloss/glossUnitTable.h"
#include "platform/codePage.h"

namespace gloss {

// The order of the readers matters. A digit that starts a date has to meet EnglishDateAt before
// NumberAt, because the branch with NumberAt returns whatever it gives and no later reader gets a
// turn.
CglossLiteral EnglishLiteralAt(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return {};
    }
    const auto c = static_cast<unsigned char>(text[at]);
    if (CglossLiteral qualified =
            std::isalpha(c) != 0 ? QualifiedNumberAt(text, at) : CglossLiteral{};
        qualified.length > 0) {
        return qualified;
    }
    if (std::isalnum(c) != 0) {
        if (CglossLiteral date = EnglishDateAt(text, at); date.length > 0) {
            return date;
        }
    }
    if (CglossLiteral context = NumberInContextAt(text, at); context.length > 0) {
        return context;
    }
    // The variable unit just receives CurrencyAt's second result and is not used further. After a
    // digit, currency mark or sign, NumberAt's answer is final, even one of length 0.
    if (std::string_view unit;
        std::isdigit(c) != 0 || CurrencyAt(text, at, &unit) > 0 || SignAt(text, at) > 0) {
        return NumberAt(text, at);
    }
    // Past this test the text starts with a letter: number words are tried first, abbreviations
    // last.
    if (std::isalpha(c) == 0) {
        return {};
    }
    if (CglossLiteral words = NumberWordsLiteralAt(text, at); words.length > 0) {
        return words;
    }
    return AbbreviationAt(text, at);
}

std::string AsciiNumber(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (std::isdigit(c) != 0 || c == '.' || c == ',') {
            out += static_cast<char>(c);
            ++i;
        } else if (utf8.substr(i, 3) >= "０" && utf8.substr(i, 3) <= "９" && i + 3 <= utf8.size()) {
            // UTF-8 writes ０ to ９ as EF BC 90 to EF BC 99, so byte order is digit order and the
            // last byte holds the value: ５ ends in 0x95, and 0x95 - 0x90 is 5.
            out += static_cast<char>('0' + (static_cast<unsigned char>(utf8[i + 2]) - 0x90));
            i += 3;
        } else if (utf8.substr(i, 3) == "．") {
            out += '.';
            i += 3;
        } else if (utf8.substr(i, 3) == "，") {
            out += ',';
            i += 3;
        } else {
            return {};
        }
    }
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out.front())) == 0) {
        return {};
    }
    return out;
}

size_t LeadingNumberLength(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        if (std::isdigit(static_cast<unsigned char>(utf8[i])) != 0) {
            ++i;
        } else if (utf8.substr(i, 3) >= "０" && utf8.substr(i, 3) <= "９" && i + 3 <= utf8.size()) {
            i += 3;
        } else {
            break;
        }
    }
    // Text that is digits to its end gives 0, the same as text with no leading digit. Separators
    // end the run, so "1,200円" gives 1.
    return i < utf8.size() ? i : 0;
}

std::string_view JapaneseCounterOf(std::string_view word) {
    size_t length = 0;
    const CglossUnit* unit = UnitOfEnglishAt(word, 0, &length);
    // The match must cover the whole word: "people" gives 人, but "people here" gives nothing
    // because the match stops after 6 bytes.
    return unit != nullptr && length == word.size() ? unit->japanese : std::string_view();
}

std::string EnglishOrdinal(int n) {
    static constexpr std::string_view kWords[] = {"first", "second",  "third",  "fourth", "fifth",
                                                  "sixth", "seventh", "eighth", "ninth",  "tenth"};
    // Numbers outside 1 to 10, with 0 and negatives among them, go to Ordinal, so n - 1 stays a
    // valid index.
    return n >= 1 && n <= 10 ? std::string(kWords[n - 1]) : Ordinal(n);
}

std::string EnglishOfJapaneseNumber(const std::vector<std::string>& parts, size_t* used) {
    *used = 1;
    // The list must hold at least one part. *used is already 1, so an early return that leaves it
    // alone covers just the number.
    const std::string& number = parts[0];
    // 4分の3: three of four parts.
    if (parts.size() > 2 && parts[1] == "分の" && IsGroupedDecimal(number) &&
        IsGroupedDecimal(parts[2])) {
        *used = 3;
        // Japanese names the denominator first, so the two numbers change places.
        return parts[2] + "/" + number;
    }
    if (number.find_first_of("/:") != std::string::npos || !IsGroupedDecimal(number)) {
        return number;  // 2024/3/15, 10:30, 1/2, 10.0.0.1: as written
    }
    // Past the end this gives an empty view, which equals no unit, so the look-aheads below need
    // no bounds tests.
    auto at = [&](size_t i) -> std::string_view {
        return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
    };
    const bool whole = number.find_first_of(".,") == std::string::npos;
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // ３年後, ２年前: a span of years, not the year 3.
    const bool years = at(1) == "年" && (at(2) == "後" || at(2) == "前" || at(2) == "間");
    if (whole && !years) {
        // When no date is found, *used may hold anything, as the paths below set it again.
        if (std::string date = EnglishOfJapaneseDate(parts, used); !date.empty()) {
            return date;
        }
        // Times: 3時, 3時30分, 8時0分30秒.
        const int hours = SmallNumber(number);
        // Minutes count only with their 分, and seconds only after minutes: {"3", "時", "30", "分"}
        // gives "3:30" and covers 4 parts, while without the 分 it is "3 o'clock" and the 30 is
        // left over. An hour above 24 falls through and comes out as the bare number, since 時 has
        // no row in the unit table.
        if (at(1) == "時" && hours >= 0 && hours <= 24) {
            *used = 2;
            const int minutes = SmallNumber(at(2));
            if (minutes >= 0 && minutes <= 59 && at(3) == "分") {
                *used = 4;
                std::string time = std::to_string(hours) + ":" + twoDigits(minutes);
                if (const int seconds = SmallNumber(at(4));
                    seconds >= 0 && seconds <= 59 && at(5) == "秒") {
                    *used = 6;
                    time += ":" + twoDigits(seconds);
                }
                return time;
            }
            // 17時: a clock past noon says no o'clock.
            return std::to_string(hours) + (hours > 12 ? ":00" : " o'clock");
        }
    }
    CDecimal value = ParseDecimal(number);
    size_t i = 1;
    static constexpr std::pair<std::string_view, int> kJapaneseScales[] = {
        {"万", 4}, {"億", 8}, {"兆", 12}};
    bool scaled = false;
    // Takes at most one scale word and adds its power of ten to the exponent: 120 with 万 is 120
    // times 10^4, or 1.2 million.
    for (const auto& [unit, power] : kJapaneseScales) {
        if (at(i) == unit) {
            value.exponent += power;
            scaled = true;
            ++i;
            break;
        }
    }
    const std::string english = scaled ? EnglishScaled(value) : WithGroups(number);
    // Without a scale word this keeps the digits as they came, for degrees, percentages and bare
    // numbers; amounts and counters use the WithGroups form.
    const std::string written = scaled ? english : number;
    *used = i + 1;
    // ドル has a row in the unit table too, but is handled before it because the dollar sign goes in
    // front of the number.
    if (at(i) == "ドル") {
        return "$" + english;
    }
    if (at(i) == "円") {
        return english + " yen";
    }
    if (at(i) == "度") {
        return written + " degrees";
    }
    if (at(i) == "％" || at(i) == "%") {
        return written + "%";
    }
    if (const CglossUnit* unit =
            UnitOfJapanese(plat::Utf8FromSjis(NarrowCode(plat::Sjis(at(i)))))) {
        // ３年後: three years later; 年 alone after a number is a year.
        const std::string_view mark = at(i + 1);
        const bool later = unit->span && mark == "後";
        const bool ago = unit->span && mark == "前";
        const bool during = unit->spanOnly && mark == "間";
        // A spanOnly unit needs its mark: {"3", "年", "後"} gives "3 years later" and covers 3
        // parts, while a 年 without one is left for the caller. 間 is covered but adds no word.
        if (!unit->spanOnly || later || ago || during) {
            *used = i + (later || ago || during ? 2 : 1);
            // The singular is for exactly "1". Counters such as 匹 have no English, so 3匹 gives "3"
            // with the counter covered, and 20歳 gets its ending from after: "20 years old".
            const std::string_view word = english == "1" ? unit->one : unit->many;
            return english + (word.empty() ? "" : " " + std::string(word)) +
                   std::string(unit->after) +
                   (later ? " later"
                    : ago ? " ago"
                          : "");
        }
    }
    *used = i;
    return written;
}

}  // namespace gloss
