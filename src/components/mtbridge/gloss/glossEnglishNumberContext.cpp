/*
 * Reads numbers whose Japanese form depends on the words around them: divisions and page
 * references, ordinals, ages, halves, fractions, multiples and short ranges. NumberInContextAt
 * offers a text position to a fixed list of readers and returns the first literal with a length
 * above zero. Each reader starts at that position and returns the bytes it takes with their
 * Japanese, or an empty literal to decline. The readers share small scanners for words, whole
 * numbers, roman numerals and counts, which return a length, with 0 for no match. The text is only
 * read, and no state is kept between calls.
 */
#include "components/mtbridge/gloss/glossEnglishNumberContext.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossEnglishClosedClass.h"

namespace gloss {
namespace {

// The word at text[at] in any case, followed by no letter or digit; its
// length, or 0.
size_t WordAnyCaseAt(std::string_view text, size_t at, std::string_view word) {
    // Tested in this order because the subtraction is unsigned and would wrap around if at lay
    // beyond the end.
    if (at >= text.size() || text.size() - at < word.size()) {
        return 0;
    }
    // Only the text is lowered, so the word passed in has to be in lower case already, and not
    // empty, as its last character is read below.
    for (size_t k = 0; k < word.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(text[at + k])) != word[k]) {
            return 0;
        }
    }
    // An abbreviation with its point may run straight into a number, "p.12", while "part" must not
    // match the start of "parts".
    return word.back() == '.' || !IsAlnumAt(text, at + word.size()) ? word.size() : 0;
}

// A whole number of digits at text[at] (no groups, no point) and its
// value; 0 bytes when none, or when a point or letter runs on.
size_t WholeAt(std::string_view text, size_t at, int* value) {
    size_t i = at;
    // Stops after five digits. A sixth is then caught by the letter-or-digit test below, so a
    // longer number is declined, not cut short.
    while (IsDigitAt(text, i) && i - at < 5) {
        ++i;
    }
    // "2.5" is declined, but "page 3." at the end of a sentence reads as 3, since no digit follows
    // the point.
    if (i == at || IsAlnumAt(text, i) ||
        (i + 1 < text.size() && text[i] == '.' && IsDigitAt(text, i + 1))) {
        return 0;
    }
    *value = SmallNumber(text.substr(at, i - at));
    // The value is already stored here even if 0 is returned, so callers go by the length.
    return *value < 0 ? 0 : i - at;
}

// A roman numeral in capitals (I to XXXIX) at text[at]; its length, 0 when
// none.
size_t RomanAt(std::string_view text, size_t at, int* value) {
    static constexpr std::pair<char, int> kDigits[] = {{'X', 10}, {'V', 5}, {'I', 1}};
    size_t i = at;
    int total = 0;
    while (i < text.size() && (text[i] == 'X' || text[i] == 'V' || text[i] == 'I')) {
        int here = 0;
        int next = 0;
        for (const auto& [letter, worth] : kDigits) {
            here = text[i] == letter ? worth : here;
            next = i + 1 < text.size() && text[i + 1] == letter ? worth : next;
        }
        total += next > here ? -here : here;
        ++i;
    }
    // A letter or digit right after the numeral means a word was being read, as in "Visit", so
    // nothing is taken.
    if (i == at || IsAlnumAt(text, i) || total <= 0 || total > 39) {
        return 0;
    }
    *value = total;
    return i - at;
}

// "(b)", "(iv)", "(2)" right after a number: an item of a division; its
// length, 0 when none.
size_t SubItemLength(std::string_view text, size_t at) {
    // Asking for a substring at the very end gives an empty one, but beyond the end it throws, so
    // at may be at most the text's length.
    if (text.substr(at, 1) != "(") {
        return 0;
    }
    size_t i = at + 1;
    // Takes up to four letters or digits. "(iv)" passes with length 4; in "(above)" the scan stops
    // before the e, finds no closing bracket and returns 0.
    while (i < text.size() && i - at <= 4 &&
           std::isalnum(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    // The first test declines an empty pair of brackets.
    return i > at + 1 && text.substr(i, 1) == ")" ? i + 1 - at : 0;
}

// "Chapter IV", "Part 3", "Vol. 2": the number of a division of a text.
CglossLiteral DivisionAt(std::string_view text, size_t at) {
    static constexpr std::pair<std::string_view, std::string_view> kDivisions[] = {
        {"chapter", "章"}, {"part", "部"}, {"volume", "巻"}, {"vol.", "巻"},  {"section", "節"},
        {"article", "条"}, {"act", "幕"},  {"lesson", "課"}, {"clause", "条"}};
    for (const auto& [word, counter] : kDivisions) {
        const size_t n = WordAnyCaseAt(text, at, word);
        // Unlike ReferenceAt, this needs a blank after the word, even after "vol."; without one,
        // from equals at + n and the row is skipped.
        const size_t from = at + n + (text.substr(at + n, 1) == " " ? 1 : 0);
        if (n == 0 || from == at + n) {
            continue;
        }
        int value = 0;
        // Digits are tried first, then capitals: "Chapter IV" fails as digits, reads as 4 and
        // gives 第4章.
        size_t length = WholeAt(text, from, &value);
        length = length > 0 ? length : RomanAt(text, from, &value);
        if (length > 0) {
            // "Clause 12(b)", "Section 3(2)": the item inside stays as written.
            const size_t item = SubItemLength(text, from + length);
            return {from + length + item - at, "第" + std::to_string(value) + std::string(counter) +
                                                   std::string(text.substr(from + length, item))};
        }
    }
    return {};
}

// "p. 12", "pp. 3-5", "pages 10-20", "fig. 3", "Table 2".
CglossLiteral ReferenceAt(std::string_view text, size_t at) {
    // Text said before and after the number, either of which may be empty: "fig. 3" gives 図3, "p.
    // 12" gives 12ページ.
    struct Reference {
        std::string_view word;
        std::string_view before;
        std::string_view after;
    };
    static constexpr Reference kReferences[] = {
        {"pp.", "", "ページ"},  {"p.", "", "ページ"},    {"pages", "", "ページ"},
        {"page", "", "ページ"}, {"fig.", "図", ""},      {"figure", "図", ""},
        {"table", "表", ""},    {"para.", "第", "段落"}, {"line", "", "行目"}};
    for (const Reference& r : kReferences) {
        const size_t n = WordAnyCaseAt(text, at, r.word);
        // The blank is optional, but only a word with a point can do without it, as WordAnyCaseAt
        // declines "page12".
        const size_t from = at + n + (text.substr(at + n, 1) == " " ? 1 : 0);
        int first = 0;
        const size_t length = n > 0 ? WholeAt(text, from, &first) : 0;
        if (length == 0) {
            continue;
        }
        std::string number = std::to_string(first);
        size_t end = from + length;
        int last = 0;
        for (std::string_view to : {"-", " to "}) {
            const size_t more =
                text.substr(end, to.size()) == to ? WholeAt(text, end + to.size(), &last) : 0;
            // A range must rise: "pages 10-20" gives 10～20ページ, while for "pages 10-5" only "pages
            // 10" is taken and "-5" stays in the text.
            if (more > 0 && last > first) {
                number += "～" + std::to_string(last);
                end += to.size() + more;
                break;
            }
        }
        return {end - at, std::string(r.before) + number + std::string(r.after)};
    }
    return {};
}

// The word before text[at] in lower case.
std::string LowerWordBefore(std::string_view text, size_t at) {
    std::string word(WordBefore(text, at));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// "on the ", "from the ", "until the " ... right before text[at]: a
// preposition of time or order with its article.
bool AfterDatePreposition(std::string_view text, size_t at) {
    static constexpr std::string_view kPrepositions[] = {
        "on", "from", "to", "until", "till", "by", "since", "before", "after", "through"};
    // "the " is four bytes, so at - 4 is where the article starts and the word before it is the
    // preposition. The test of at keeps that from wrapping around, and the order of the conditions
    // matters for it.
    return LowerWordBefore(text, at) == "the" && at >= 4 &&
           IsOneOf(kPrepositions, LowerWordBefore(text, at - 4));
}

// "3rd floor", "21st century", "5th": an ordinal of digits, with the noun
// whose Japanese counter orders it.
CglossLiteral OrdinalAt(std::string_view text, size_t at) {
    // Goes from the most specific reading to the least: a counted noun, a rank after a verb, a day
    // of the month, and last a plain 第.
    size_t i = at;
    while (IsDigitAt(text, i) && i - at < 4) {
        ++i;
    }
    if (i == at) {
        return {};
    }
    size_t suffix = 0;
    // Also ends the match for five digits or more: the scan stops after four, and the next digit
    // is no suffix.
    for (std::string_view s : {"st", "nd", "rd", "th"}) {
        suffix = suffix > 0 ? suffix : WordAnyCaseAt(text, i, s);
    }
    if (suffix == 0) {
        return {};
    }
    const std::string n = std::to_string(SmallNumber(text.substr(at, i - at)));
    i += suffix;
    static constexpr std::pair<std::string_view, std::string_view> kNouns[] = {
        {"floor", "階"},         {"century", "世紀"}, {"day", "日目"},
        {"time", "回目"},        {"place", "位"},     {"year", "年目"},
        {"anniversary", "周年"}, {"edition", "版"},   {"grade", "年生"}};
    if (text.substr(i, 1) == " ") {
        // The noun wins over the context before the number, so "on the 3rd floor" is 3階 and not a
        // day. The noun is taken with the number: "5th edition" becomes 第5版.
        for (const auto& [noun, counter] : kNouns) {
            if (const size_t m = WordAnyCaseAt(text, i + 1, noun); m > 0) {
                return {i + 1 + m - at, (noun == "edition" ? "第" : "") + n + std::string(counter)};
            }
        }
    }
    // "finished 3rd" gives 3位; the verb has to be the word directly before the number.
    if (AfterRankingVerb(text, at)) {
        return {i - at, n + "位"};
    }
    // "on the 9th", "from the 9th to the 16th": with no noun, a day of the
    // month.
    const int value = SmallNumber(text.substr(at, i - suffix - at));
    // Outside 1 to 31, "on the 45th" falls through to 第45.
    if (value >= 1 && value <= 31 && AfterDatePreposition(text, at)) {
        return {i - at, n + "日"};
    }
    return {i - at, "第" + n};
}

// A whole number at text[at] in digits or as one word ("ten"); its
// length, 0 when none.
size_t CountAt(std::string_view text, size_t at, int* value) {
    // The order carries the values: the word at index k is worth k + 1, so "ten" at index 9 gives
    // 10. New words can only be added at the end, in sequence.
    static constexpr std::string_view kWords[] = {
        "one",     "two",     "three",     "four",     "five",     "six",      "seven",
        "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen", "fourteen",
        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
    size_t i = at;
    // Unlike WholeAt, this does not look at what follows the digits; OneInAt makes that test
    // itself.
    while (IsDigitAt(text, i) && i - at < 4) {
        ++i;
    }
    if (i > at) {
        *value = SmallNumber(text.substr(at, i - at));
        return i - at;
    }
    for (size_t k = 0; k < std::size(kWords); ++k) {
        if (const size_t n = WordAnyCaseAt(text, at, kWords[k]); n > 0) {
            *value = static_cast<int>(k) + 1;
            return n;
        }
    }
    return 0;
}

// "aged 6 to 12", "the age of 80": ages after the word that says so.
CglossLiteral AgeWordAt(std::string_view text, size_t at) {
    for (std::string_view word : {"aged ", "age of "}) {
        int first = 0;
        // The word is matched without its blank, which is then tested apart. Matched with it,
        // "aged 6" would fail, because WordAnyCaseAt allows no letter or digit right after a word
        // that does not end in a point.
        const size_t n = WordAnyCaseAt(text, at, word.substr(0, word.size() - 1)) > 0 &&
                                 text.substr(at + word.size() - 1, 1) == " "
                             ? CountAt(text, at + word.size(), &first)
                             : 0;
        if (n == 0) {
            continue;
        }
        size_t end = at + word.size() + n;
        std::string japanese = std::to_string(first);
        int last = 0;
        for (std::string_view to : {" to ", "-"}) {
            const size_t m =
                text.substr(end, to.size()) == to ? CountAt(text, end + to.size(), &last) : 0;
            // "aged 6 to 12" gives 6～12歳. If the second number is not larger, only the first is
            // taken.
            if (m > 0 && last > first) {
                japanese += "～" + std::to_string(last);
                end += to.size() + m;
                break;
            }
        }
        return {end - at, japanese + "歳"};
    }
    return {};
}

// "5-year-old", "3-month-old", "ten years old": an age, said before what
// it describes.
CglossLiteral AgeAt(std::string_view text, size_t at) {
    int value = 0;
    // CountAt returns 0 when there is no number, which leaves i at the start.
    size_t i = at + CountAt(text, at, &value);
    if (i == at) {
        return {};
    }
    // At most one of the two can match, since they differ right after "year", so the sum is the
    // length of the one that did.
    if (const size_t n = WordAnyCaseAt(text, i, " years old") + WordAnyCaseAt(text, i, " year old");
        n > 0) {
        return {i + n - at, std::to_string(value) + "歳"};
    }
    for (const auto& [unit, before, after] :
         {std::tuple<std::string_view, std::string_view, std::string_view>{"-year-old", "", "歳"},
          {"-years-old", "", "歳"},
          {"-month-old", "生後", "か月"},
          {"-week-old", "生後", "週"}}) {
        if (const size_t n = WordAnyCaseAt(text, i, unit); n > 0) {
            // の links the age to a noun: "5-year-old boy" gives 5歳の, but "5-year-old" before a
            // full stop gives 5歳.
            const bool before_noun = text.substr(i + n, 1) == " " && IsAlnumAt(text, i + n + 1);
            return {i + n - at, std::string(before) + std::to_string(value) + std::string(after) +
                                    (before_noun ? "の" : "")};
        }
    }
    return {};
}

// "an hour and a half", "2 and a half days", "half an hour".
CglossLiteral HalfAt(std::string_view text, size_t at) {
    static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
        {"hours", "時間"}, {"hour", "時間"}, {"days", "日"},     {"day", "日"},
        {"weeks", "週間"}, {"week", "週間"}, {"months", "か月"}, {"month", "か月"},
        {"years", "年"},   {"year", "年"},   {"minutes", "分"},  {"minute", "分"}};
    // Fixed phrases with a Japanese form of their own, tried before a number is looked for.
    static constexpr std::pair<std::string_view, std::string_view> kHalves[] = {
        {"half an hour", "30分"},
        {"half a day", "半日"},
        {"half a year", "半年"},
        {"half a minute", "30秒"},
        {"a quarter of an hour", "15分"}};
    for (const auto& [words, japanese] : kHalves) {
        if (const size_t n = WordAnyCaseAt(text, at, words); n > 0) {
            return {n, std::string(japanese)};
        }
    }
    int value = 0;
    size_t count = WholeAt(text, at, &value);
    for (const auto& [word, one] : {std::pair<std::string_view, int>{"an", 1},
                                    {"a", 1},
                                    {"one", 1},
                                    {"two", 2},
                                    {"three", 3},
                                    {"four", 4},
                                    {"five", 5},
                                    {"six", 6}}) {
        // Runs only while no number has been found, so digits win over words, and the value of the
        // first matching word is not overwritten.
        if (count == 0) {
            count = WordAnyCaseAt(text, at, word);
            value = one;
        }
    }
    if (count == 0 || text.substr(at + count, 1) != " ") {
        return {};
    }
    size_t i = at + count + 1;
    constexpr std::string_view kHalf = "and a half";
    // The half may stand before the unit or after it. Here "2 and a half days" moves on to "days";
    // the one byte after "half" is skipped without a test.
    const size_t halfFirst = WordAnyCaseAt(text, i, kHalf);
    i += halfFirst > 0 ? halfFirst + 1 : 0;
    for (const auto& [unit, japanese] : kUnits) {
        // If the text ends with "and a half", i is now one past its end, so it is checked before
        // use.
        if (const size_t n = i <= text.size() ? WordAnyCaseAt(text, i, unit) : 0; n > 0) {
            size_t end = i + n;
            // "an hour and a half" is matched here and gives 1時間半. This form is not looked for if
            // the half already came before the unit.
            const size_t halfAfter = halfFirst == 0 && text.substr(end, 1) == " "
                                         ? WordAnyCaseAt(text, end + 1, kHalf)
                                         : 0;
            // A plain amount such as "2 days" has no half and is declined.
            if (halfFirst == 0 && halfAfter == 0) {
                return {};
            }
            end += halfAfter > 0 ? halfAfter + 1 : 0;
            return {end - at, std::to_string(value) + std::string(japanese) + "半"};
        }
    }
    return {};
}

// "three times as", "10 times faster", "2.5 times higher", "twice as": a
// multiple, 倍, taking the "as" of its comparison.
CglossLiteral MultipleAt(std::string_view text, size_t at) {
    static constexpr std::pair<std::string_view, int> kWords[] = {
        {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6},
        {"seven", 7}, {"eight", 8}, {"nine", 9}, {"ten", 10}, {"hundred", 100}};
    std::string number;
    size_t i = at;
    // "twice" holds its own "times", so that word is asked for only after a number.
    if (const size_t n = WordAnyCaseAt(text, at, "twice"); n > 0) {
        number = "2";
        i += n;
    } else {
        // A point counts only with a digit after it, so "2.5" is taken whole and a closing full
        // stop is not.
        while (i < text.size() &&
               (IsDigitAt(text, i) || (text[i] == '.' && IsDigitAt(text, i + 1)))) {
            number += text[i++];
        }
        for (const auto& [word, value] : kWords) {
            // Words are tried only if no digits were read, and the first match fills number, which
            // stops the rest.
            if (const size_t n = number.empty() ? WordAnyCaseAt(text, at, word) : 0; n > 0) {
                number = std::to_string(value);
                i += n;
            }
        }
        const size_t times =
            !number.empty() && text.substr(i, 1) == " " ? WordAnyCaseAt(text, i + 1, "times") : 0;
        if (times == 0) {
            return {};
        }
        i += 1 + times;
    }
    if (number.empty() || text.substr(i, 1) != " ") {
        return {};
    }
    // "three times as" gives 3倍 and takes the "as". Before a comparative only the number and
    // "times" are taken: "10 times faster" gives 10倍 and leaves "faster" in the text.
    if (const size_t as = WordAnyCaseAt(text, i + 1, "as"); as > 0) {
        return {i + 1 + as - at, number + "倍"};
    }
    // A comparative follows: "faster", "more", "less".
    size_t end = i + 1;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])) != 0) {
        ++end;
    }
    const std::string_view next = text.substr(i + 1, end - i - 1);
    // Words in -er that compare nothing ("three times after lunch").
    static constexpr std::string_view kNoComparison[] = {
        "after",   "over",   "under",    "never",  "ever",     "however", "either", "neither",
        "whether", "rather", "together", "other",  "another",  "order",   "number", "per",
        "water",   "paper",  "letter",   "member", "customer", "user",    "summer", "winter"};
    // Any lower-case word of four letters or more in -er passes unless listed above, so a word
    // that wrongly reads as a comparative belongs in that list.
    const bool comparative = next.size() > 3 && next.ends_with("er") &&
                             std::find(std::begin(kNoComparison), std::end(kNoComparison), next) ==
                                 std::end(kNoComparison);
    if (next == "more" || next == "less" || comparative) {
        return {i - at, number + "倍"};
    }
    return {};
}

// "a quarter of", "two thirds of", "half of": a part of what follows.
CglossLiteral FractionAt(std::string_view text, size_t at) {
    if (const size_t n = WordAnyCaseAt(text, at, "half"); n > 0) {
        // "of" must follow but is not taken, here and in the fractions below.
        return WordAnyCaseAt(text, at + n + 1, "of") > 0 && text.substr(at + n, 1) == " "
                   ? CglossLiteral{n, "半分"}
                   : CglossLiteral{};
    }
    static constexpr std::pair<std::string_view, int> kCounts[] = {
        {"a", 1}, {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};
    static constexpr std::pair<std::string_view, int> kParts[] = {
        {"half", 2},  {"third", 3},  {"thirds", 3}, {"quarter", 4}, {"quarters", 4},
        {"fifth", 5}, {"fifths", 5}, {"tenth", 10}, {"tenths", 10}};
    for (const auto& [count, parts] : kCounts) {
        const size_t n = WordAnyCaseAt(text, at, count);
        if (n == 0 || text.substr(at + n, 1) != " ") {
            continue;
        }
        for (const auto& [part, whole] : kParts) {
            const size_t m = WordAnyCaseAt(text, at + n + 1, part);
            const size_t end = at + n + 1 + m;
            // The number must agree with the noun, one with "third", more with "thirds", and be
            // below the whole. "two thirds of" gives 3分の2; "two third of" is declined.
            if (m > 0 && parts < whole && (parts == 1) == !part.ends_with('s') &&
                text.substr(end, 1) == " " && WordAnyCaseAt(text, end + 1, "of") > 0) {
                return {end - at, std::to_string(whole) + "分の" + std::to_string(parts)};
            }
        }
    }
    return {};
}

// "1 in 8", "one in five": so many of every so many, said as a fraction.
CglossLiteral OneInAt(std::string_view text, size_t at) {
    int part = 0;
    int whole = 0;
    const size_t n = CountAt(text, at, &part);
    const size_t m =
        n > 0 && text.substr(at + n, 4) == " in " ? CountAt(text, at + n + 4, &whole) : 0;
    const size_t end = at + n + 4 + m;
    // The limit of 1000 keeps out a year, as in "1 in 2020". "1 in 8th" and "1 in 2.5" are
    // declined because the second number runs on.
    if (m == 0 || whole >= 1000 || part >= whole || IsAlnumAt(text, end) ||
        (text.substr(end, 1) == "." && IsDigitAt(text, end + 1))) {
        return {};
    }
    // The 4 is the length of " in ". Japanese names the whole first, so "1 in 8" becomes 8分の1.
    return {n + 4 + m, std::to_string(whole) + "分の" + std::to_string(part)};
}

// "10-15" (or "10–15") of small numbers, the first below the second: a
// range; "$10-$20" in dollars.
CglossLiteral RangeAt(std::string_view text, size_t at) {
    int first = 0;
    int last = 0;
    // For "$10-$20", n and m are both 2 and the 3 adds both dollar signs and the hyphen, 7 bytes
    // in all. A dollar amount without such a second one is declined, not tried as a plain range.
    if (text.substr(at, 1) == "$" && IsDigitAt(text, at + 1)) {
        const size_t n = WholeAt(text, at + 1, &first);
        const size_t m =
            n > 0 && text.substr(at + 1 + n, 2) == "-$" ? WholeAt(text, at + 3 + n, &last) : 0;
        return m > 0 && last > first ? CglossLiteral{3 + n + m, std::to_string(first) + "～" +
                                                                    std::to_string(last) + "ドル"}
                                     : CglossLiteral{};
    }
    const size_t n = text.substr(at, 1) != "0" ? WholeAt(text, at, &first) : 0;
    // An en dash the text could not hold came as a hyphen, or as "?".
    const std::string_view dash = text.substr(at + n, 1);
    // At most three digits a side and no leading zero, so "2020-2024" and "10-05" are not ranges.
    if (n == 0 || n > 3 || (dash != "-" && dash != "?") || text.substr(at + n + 1, 1) == "0") {
        return {};
    }
    const size_t m = WholeAt(text, at + n + 1, &last);
    // A further hyphen means a longer chain of numbers: "1-800-555" is declined although 800 is
    // above 1.
    if (m == 0 || m > 3 || last <= first || text.substr(at + n + 1 + m, 1) == "-") {
        return {};
    }
    return {n + 1 + m, std::to_string(first) + "～" + std::to_string(last)};
}

}  // namespace

// Looks at one word only, the one before the number, in any case.
bool AfterRankingVerb(std::string_view text, size_t at) {
    static constexpr std::string_view kVerbs[] = {"finished", "finishes", "finish", "came",
                                                  "comes",    "placed",   "ranked", "ranks",
                                                  "ended",    "ends"};
    return IsOneOf(kVerbs, LowerWordBefore(text, at));
}

// The single way in to the readers above. It makes sure that at lies inside the text and not in
// the middle of a word or number, which they rely on and do not test themselves.
CglossLiteral NumberInContextAt(std::string_view text, size_t at) {
    if (at >= text.size() || (at > 0 && IsAlnumAt(text, at - 1))) {
        return {};
    }
    // The order decides where two readers fit: HalfAt has to come before FractionAt, or "a quarter
    // of an hour" would give 4分の1 and not 15分. The list also needs every reader to have the same
    // signature.
    for (auto reader : {DivisionAt, ReferenceAt, OrdinalAt, AgeWordAt, AgeAt, HalfAt, FractionAt,
                        OneInAt, MultipleAt, RangeAt}) {
        if (CglossLiteral found = reader(text, at); found.length > 0) {
            return found;
        }
    }
    return {};
}

}  // namespace gloss
