/*
 * Turns a run of English number words into digits with the Japanese wording around them.
 * NumberWordsLiteralAt has NumberWordsAt read as many words as form one number, then chooses the
 * wording from the kind of number found: joined to a unit, ordinal, fraction or plain. The scan
 * keeps no state between calls, and a length of 0 is its only sign that no number was found. Some
 * words that do form a number are still declined with an empty literal, because alone they usually
 * mean something else.
 */
#include "components/mtbridge/gloss/glossEnglishNumberWords.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>

#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossDecimal.h"
#include "components/mtbridge/gloss/glossEnglishNumber.h"
#include "components/mtbridge/gloss/glossEnglishNumberContext.h"

namespace gloss {
namespace {

// Number words ("four hundred thousand", "twenty-five", "third"): their
// bytes, the value and the ordinal or fraction they make; 0 when none.
struct CNumberWords {
    // The other fields count only when this is not 0: "five5" leaves value at 5 but length at 0.
    size_t length = 0;
    std::uint64_t value = 0;
    bool ordinal = false;
    // When set, value is the numerator and ordinal is false.
    int denominator = 0;  // "three quarters": 4
};

// The lower-case letters of the word at text[at] (a hyphen ends it).
std::string LowerWordAt(std::string_view text, size_t at) {
    std::string word;
    while (at + word.size() < text.size() &&
           std::isalpha(static_cast<unsigned char>(text[at + word.size()])) != 0) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + word.size()])));
    }
    return word;
}

// Here group collects the part below a thousand and out.value the parts already scaled. While i
// probes ahead, end stays behind the last word accepted, so in "two hundred and people" the length
// covers "two hundred" only.
CNumberWords NumberWordsAt(std::string_view text, size_t at) {
    // The index is the value, so the order of the entries matters here and in the ordinals; in the
    // two tens tables index k stands for 20 + 10 * k.
    static constexpr std::string_view kUnits[] = {
        "zero",     "one",     "two",     "three",     "four",     "five",    "six",
        "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static constexpr std::string_view kUnitOrdinals[] = {
        "zeroth",    "first",     "second",      "third",      "fourth",
        "fifth",     "sixth",     "seventh",     "eighth",     "ninth",
        "tenth",     "eleventh",  "twelfth",     "thirteenth", "fourteenth",
        "fifteenth", "sixteenth", "seventeenth", "eighteenth", "nineteenth"};
    static constexpr std::string_view kTens[] = {"twenty", "thirty",  "forty",  "fifty",
                                                 "sixty",  "seventy", "eighty", "ninety"};
    static constexpr std::string_view kTenOrdinals[] = {"twentieth", "thirtieth", "fortieth",
                                                        "fiftieth",  "sixtieth",  "seventieth",
                                                        "eightieth", "ninetieth"};
    static constexpr std::pair<std::string_view, int> kScales[] = {
        {"thousand", 3}, {"million", 6}, {"billion", 9}, {"trillion", 12}};
    static constexpr std::pair<std::string_view, int> kDenominators[] = {
        {"half", 2},    {"halves", 2},  {"thirds", 3}, {"quarter", 4},  {"quarters", 4},
        {"fourths", 4}, {"fifths", 5},  {"sixths", 6}, {"sevenths", 7}, {"eighths", 8},
        {"ninths", 9},  {"tenths", 10}, {"third", 3},  {"fourth", 4},   {"fifth", 5}};
    CNumberWords out;
    std::uint64_t group = 0;
    // Higher than any power in kScales, so the first scale word passes; after that the powers must
    // fall, as in "two million three thousand".
    int lastScale = 99;
    size_t i = at;
    size_t end = at;
    int words = 0;
    for (;;) {
        const std::string word = LowerWordAt(text, i);
        if (word.empty()) {
            break;
        }
        bool taken = false;
        const std::uint64_t tail = group % 100;
        for (size_t k = 0; k < 20 && !taken; ++k) {
            // A unit may start a group, follow a hundred, or fill the empty last digit of a ten:
            // after "twenty" the tail is 20 and "five" makes 25, while "five six" stops at 5.
            const bool fits = tail == 0 || (tail >= 20 && tail % 10 == 0 && k < 10 && k > 0);
            if (fits && (word == kUnits[k] || word == kUnitOrdinals[k])) {
                group += k;
                out.ordinal = word == kUnitOrdinals[k];
                taken = true;
            }
        }
        for (size_t k = 0; k < 8 && !taken; ++k) {
            if (tail == 0 && (word == kTens[k] || word == kTenOrdinals[k])) {
                group += 20 + 10 * k;
                out.ordinal = word == kTenOrdinals[k];
                taken = true;
            }
        }
        // Needs a digit from 1 to 9 before it, so a bare "hundred" is no number here.
        if (!taken && words > 0 && (word == "hundred" || word == "hundredth") && group > 0 &&
            group < 10) {
            group *= 100;
            out.ordinal = word == "hundredth";
            taken = true;
        }
        for (const auto& [scale, power] : kScales) {
            if (!taken && words > 0 && word == scale && power < lastScale && group > 0) {
                // The group stays below 1000, so even trillions fit easily in 64 bits. "four
                // hundred thousand" brings 400 here and adds 400000.
                std::uint64_t scaled = group;
                for (int k = 0; k < power; ++k) {
                    scaled *= 10;
                }
                out.value += scaled;
                group = 0;
                lastScale = power;
                taken = true;
            }
        }
        // "three quarters", "two thirds": a fraction of what follows.
        for (const auto& [name, denominator] : kDenominators) {
            // Tried after the ordinals, which decides words found in both tables: "twenty-third"
            // was already taken as the ordinal 23, but in "one third" the tail of 1 leaves no room
            // for a unit, so it becomes 1 over 3.
            if (!taken && words > 0 && word == name && out.value + group > 0) {
                out.denominator = denominator;
                out.ordinal = false;
                end = i + word.size();
                taken = true;
            }
        }
        if (!taken) {
            break;
        }
        ++words;
        end = i + word.size();
        // An ordinal or a denominator closes the number, whatever number word comes next.
        if (out.ordinal || out.denominator != 0) {
            break;
        }
        // Words go on after one blank or hyphen ("twenty-five"), and after
        // "and" inside a number ("two hundred and five").
        if (end + 1 < text.size() && (text[end] == ' ' || text[end] == '-')) {
            i = end + 1;
            if (text.substr(i, 4) == "and " && group % 100 == 0 && group > 0) {
                i += 4;
            }
            continue;
        }
        break;
    }
    // Adds what no scale word claimed: the 5 of "two thousand five".
    out.value += group;
    out.length = words > 0 && !IsAlnumAt(text, end) ? end - at : 0;
    return out;
}

}  // namespace

CglossLiteral NumberWordsLiteralAt(std::string_view text, size_t at) {
    const CNumberWords words = NumberWordsAt(text, at);
    if (words.length == 0) {
        return {};
    }
    const std::string_view written = text.substr(at, words.length);
    const std::string digits = std::to_string(words.value);
    // "a two-day seminar": the number and the unit it is joined to; "one
    // second": a number, which its unit follows.
    std::string unit;
    // Ordinals and fractions skip the unit lookup, so neither takes the joined form below.
    const size_t unitLength =
        !words.ordinal && words.denominator == 0 ? UnitAfter(text, at + words.length, &unit) : 0;
    // Only a hyphen takes the unit into the literal and its length; after a blank the unit is left
    // for the caller.
    if (unitLength > 0 && text[at + words.length] == '-') {
        return {words.length + unitLength, JapaneseScaled(CDecimal{digits, 0}) + unit, false};
    }
    // The test on at comes first because at - 4 would wrap around near the start of the text.
    const bool afterThe =
        at >= 4 && (text.substr(at - 4, 4) == "the " || text.substr(at - 4, 4) == "The ");
    // The values are compared whole, so "twenty-second" (22) passes without "the". "one third"
    // passes too, since its denominator is set.
    if ((words.ordinal && (words.value == 1 || (words.value == 2 && !afterThe))) ||
        (!words.ordinal && words.denominator == 0 && words.value == 1 &&
         written.find(' ') == std::string_view::npos && unitLength == 0)) {
        return {};
    }
    // "finished third" gives 3位, and "third" elsewhere 第3.
    if (words.ordinal) {
        return {words.length, AfterRankingVerb(text, at) ? digits + "位" : "第" + digits, false};
    }
    // Japanese names the denominator first: value 3 with denominator 4 gives 4分の3.
    if (words.denominator != 0) {
        return {words.length, std::to_string(words.denominator) + "分の" + digits, false};
    }
    return {words.length, JapaneseScaled(CDecimal{digits, 0}), false};
}

}  // namespace gloss
