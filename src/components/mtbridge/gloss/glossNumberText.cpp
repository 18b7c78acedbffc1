#include "components/mtbridge/gloss/glossNumberText.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <span>

#include "components/mtbridge/gloss/glossCode.h"
#include "components/mtbridge/gloss/glossUnitTable.h"
#include "platform/codePage.h"

namespace gloss {
namespace {

// A decimal value as its digits times a power of ten, so scaling by 万 or
// million never rounds.
struct CDecimal {
    std::string digits;
    int exponent = 0;
};

CDecimal ParseDecimal(std::string_view ascii) {
    CDecimal d;
    bool point = false;
    for (char c : ascii) {
        if (c == '.') {
            point = true;
        } else if (c != ',') {
            d.digits += c;
            d.exponent -= point ? 1 : 0;
        }
    }
    return d;
}

// Integer digits of the value (1 for values below 10).
int Magnitude(const CDecimal& d) {
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos) {
        return 1;
    }
    return static_cast<int>(d.digits.size() - lead) + d.exponent;
}

std::string FormatDecimal(CDecimal d, bool groups) {
    if (d.exponent > 0) {
        d.digits.append(static_cast<size_t>(d.exponent), '0');
        d.exponent = 0;
    }
    const size_t fraction = static_cast<size_t>(-d.exponent);
    if (d.digits.size() <= fraction) {
        d.digits.insert(0, fraction - d.digits.size() + 1, '0');
    }
    std::string whole = d.digits.substr(0, d.digits.size() - fraction);
    std::string part = d.digits.substr(d.digits.size() - fraction);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!part.empty() && part.back() == '0') {
        part.pop_back();
    }
    if (groups) {
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) {
            whole.insert(static_cast<size_t>(at), ",");
        }
    }
    return part.empty() ? whole : whole + "." + part;
}

struct CScale {
    std::string_view word;
    int power;
};

// Japanese counts in 万, 億 and 兆: a whole number by its groups of four
// digits (340 million is 3億4000万), any other by its largest unit (3.45億).
std::string JapaneseScaled(CDecimal d) {
    static constexpr std::pair<int, std::string_view> kUnits[] = {{12, "兆"}, {8, "億"}, {4, "万"}};
    if (const std::string whole = FormatDecimal(d, false);
        whole.find('.') == std::string::npos && whole.size() > 4 && whole.size() <= 16) {
        std::string out;
        const size_t groups = (whole.size() + 3) / 4;
        for (size_t g = 0, from = 0; g < groups; ++g) {
            const size_t length = g == 0 ? whole.size() - 4 * (groups - 1) : 4;
            std::string group = whole.substr(from, length);
            from += length;
            group.erase(0, group.find_first_not_of('0'));
            const size_t unit = groups - 1 - g;  // 0: the ones, 1: 万, ...
            if (!group.empty()) {
                out += group + (unit == 0 ? std::string() : std::string(kUnits[3 - unit].second));
            }
        }
        return out;
    }
    for (const auto& [power, unit] : kUnits) {
        if (Magnitude(d) > power) {
            d.exponent -= power;
            return FormatDecimal(d, false) + std::string(unit);
        }
    }
    return FormatDecimal(d, false);
}

// English counts in thousands, millions and beyond.
std::string EnglishScaled(CDecimal d) {
    static constexpr CScale kScales[] = {{"trillion", 12}, {"billion", 9}, {"million", 6}};
    for (const CScale& s : kScales) {
        if (Magnitude(d) > s.power) {
            d.exponent -= s.power;
            return FormatDecimal(d, false) + " " + std::string(s.word);
        }
    }
    return FormatDecimal(d, true);
}

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kJapaneseWeekdays = {"日", "月", "火", "水",
                                                               "木", "金", "土"};

struct CAbbreviation {
    std::string_view english;
    std::string_view japanese;
    bool titleAfterName;
};

// Abbreviations the engine knows; case counts ("US" is not "us").
constexpr CAbbreviation kAbbreviations[] = {
    {"Dr.", "博士", true},     {"Mr.", "氏", true},        {"Mrs.", "夫人", true},
    {"Ms.", "氏", true},       {"Prof.", "教授", true},    {"i.e.", "すなわち", false},
    {"e.g.", "例えば", false}, {"etc.", "など", false},    {"vs.", "対", false},
    {"approx.", "約", false},  {"U.S.", "米国", false},    {"U.K.", "英国", false},
    {"Inc.", "社", false},     {"Co.", "社", false},       {"Ltd.", "社", false},
    {"Corp.", "社", false},    {"Jr.", "ジュニア", false}, {"St.", "セント", false},
};

// A whole number of one to four ASCII digits; -1 for anything else, so a
// long run of digits never overflows.
int SmallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) {
        return -1;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsAlnumAt(std::string_view text, size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

bool IsDigitAt(std::string_view text, size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
}

// Digits with thousands groups and a decimal part: "1,200.5". 0 when none.
size_t NumberLength(std::string_view text, size_t at) {
    size_t i = at;
    while (IsDigitAt(text, i)) {
        ++i;
    }
    if (i == at) {
        return 0;
    }
    while (i + 3 < text.size() && text[i] == ',' && IsDigitAt(text, i + 1) &&
           IsDigitAt(text, i + 2) && IsDigitAt(text, i + 3) && !IsDigitAt(text, i + 4)) {
        i += 4;
    }
    if (i + 1 < text.size() && text[i] == '.' && IsDigitAt(text, i + 1)) {
        i += 1;
        while (IsDigitAt(text, i)) {
            ++i;
        }
    }
    return i - at;
}

// A word of the text at `at` followed by no letter or digit; its length, or 0.
size_t WordAt(std::string_view text, size_t at, std::string_view word) {
    if (text.substr(at, word.size()) != word ||
        (word.back() != '.' && IsAlnumAt(text, at + word.size()))) {
        return 0;
    }
    return word.size();
}

// " million", " billion", ...: the power of ten and the bytes taken.
int ScaleAt(std::string_view text, size_t at, size_t* length) {
    static constexpr CScale kWords[] = {
        {"thousand", 3}, {"million", 6}, {"billion", 9}, {"trillion", 12}};
    if (at < text.size() && text[at] == ' ') {
        for (const CScale& s : kWords) {
            if (size_t n = WordAt(text, at + 1, s.word); n > 0) {
                *length = n + 1;
                return s.power;
            }
        }
    }
    *length = 0;
    return 0;
}

// "a.m." / "p.m." (or "am" / "pm") after an optional blank.
std::string_view MeridiemAt(std::string_view text, size_t at, size_t* length) {
    const size_t start = at < text.size() && text[at] == ' ' ? at + 1 : at;
    for (auto [word, ja] : {std::pair<std::string_view, std::string_view>{"a.m.", "午前"},
                            {"p.m.", "午後"},
                            {"am", "午前"},
                            {"pm", "午後"},
                            {"A.M.", "午前"},
                            {"P.M.", "午後"}}) {
        if (size_t n = WordAt(text, start, word); n > 0) {
            *length = start + n - at;
            return ja;
        }
    }
    *length = 0;
    return {};
}

// The name of the table that starts at text[at] as a whole word: its
// length, 0 when none; *index is its place in the table.
template <size_t N>
size_t NameAt(std::string_view text, size_t at, const std::array<std::string_view, N>& names,
              int* index) {
    for (size_t k = 0; k < N; ++k) {
        if (size_t n = WordAt(text, at, names[k]); n > 0) {
            *index = static_cast<int>(k);
            return n;
        }
    }
    return 0;
}

// A day number with its ordinal ending ("12", "15th"): its length, 0 when
// none starts there; *day is -1 past four digits.
size_t DayAt(std::string_view text, size_t at, int* day) {
    size_t i = at;
    while (IsDigitAt(text, i)) {
        ++i;
    }
    if (i == at) {
        return 0;
    }
    *day = SmallNumber(text.substr(at, i - at));
    for (std::string_view suffix : {"st", "nd", "rd", "th"}) {
        if (text.substr(i, 2) == suffix) {
            i += 2;
            break;
        }
    }
    return IsAlnumAt(text, i) ? 0 : i - at;
}

// A day or a range of days ("12", "12-15", "12th - 15th", "3 to 7"); *last
// stays 0 for a single day.
size_t DaysAt(std::string_view text, size_t at, int* first, int* last) {
    const size_t n = DayAt(text, at, first);
    if (n == 0) {
        return 0;
    }
    size_t i = at + n;
    const size_t to = text.substr(i, 4) == " to " ? 4 : 0;
    i += to == 0 && i < text.size() && text[i] == ' ' ? 1 : 0;
    if (to > 0 || (i < text.size() && text[i] == '-')) {
        i += to > 0 ? to : 1;
        i += to == 0 && i < text.size() && text[i] == ' ' ? 1 : 0;
        if (size_t m = DayAt(text, i, last); m > 0) {
            return i + m - at;
        }
        *last = 0;
    }
    return n;
}

// ", 2024" or " 2024" after a date: its length, 0 when no year follows.
size_t YearAt(std::string_view text, size_t at, int* year) {
    size_t i = at + (text.substr(at, 2) == ", " ? 2 : (text.substr(at, 1) == " " ? 1 : 0));
    if (i == at || NumberLength(text, i) != 4 || IsAlnumAt(text, i + 4)) {
        return 0;
    }
    *year = SmallNumber(text.substr(i, 4));
    return i + 4 - at;
}

// A date of days of a month, with its weekday and year when known.
struct CDate {
    int year = 0;  // 0: not given
    int month = 0;
    int day = 0;   // 0: the month alone
    int last = 0;  // the last day of a range, else 0
    int weekday = -1;
};

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year == 0 || (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
    return month == 2 && !leap ? 28 : kDays[month - 1];
}

// Whether the month has the days: "97 March" and "30 February" are no dates.
bool IsValidDate(const CDate& d) {
    const int days = DaysInMonth(d.month, d.year);
    return d.day == 0 ||
           (d.day >= 1 && d.day <= days && (d.last == 0 || (d.last > d.day && d.last <= days)));
}

// The date in Japanese; the year and month left out when a range's first
// date has said them.
std::string JapaneseDate(const CDate& d, bool year = true, bool month = true) {
    std::string out = year && d.year != 0 ? std::to_string(d.year) + "年" : std::string();
    if (month) {
        out += std::to_string(d.month) + "月";
    }
    if (d.day != 0) {
        out += std::to_string(d.day) + "日";
    }
    if (d.last != 0) {
        out += "～" + std::to_string(d.last) + "日";
    }
    if (d.weekday >= 0) {
        out += "（" + std::string(kJapaneseWeekdays[static_cast<size_t>(d.weekday)]) + "）";
    }
    return out;
}

// Short forms: "Feb", "Sept", "Tue", "Thurs", each perhaps with a point.
constexpr std::pair<std::string_view, int> kShortMonths[] = {
    {"Jan", 0}, {"Feb", 1},  {"Mar", 2}, {"Apr", 3}, {"Jun", 5},  {"Jul", 6},
    {"Aug", 7}, {"Sept", 8}, {"Sep", 8}, {"Oct", 9}, {"Nov", 10}, {"Dec", 11}};
constexpr std::pair<std::string_view, int> kShortWeekdays[] = {
    {"Sun", 0},   {"Mon", 1},  {"Tues", 2}, {"Tue", 2}, {"Wed", 3},
    {"Thurs", 4}, {"Thur", 4}, {"Thu", 4},  {"Fri", 5}, {"Sat", 6}};

// A month or weekday in full or short: its length with the point of a
// short form, 0 when none; *shortForm (when asked) tells which.
template <size_t N>
size_t FullOrShortAt(std::string_view text, size_t at, const std::array<std::string_view, N>& names,
                     std::span<const std::pair<std::string_view, int>> shortNames, int* index,
                     bool* shortForm = nullptr) {
    if (size_t n = NameAt(text, at, names, index); n > 0) {
        return n;
    }
    for (const auto& [name, k] : shortNames) {
        if (size_t n = WordAt(text, at, name); n > 0) {
            *index = k;
            if (shortForm != nullptr) {
                *shortForm = true;
            }
            return n + (text.substr(at + n, 1) == "." ? 1 : 0);
        }
    }
    return 0;
}

// "12 March 2024", "the 15th of March", "March 12, 2024", "Tuesday, 12-15
// March", "Tue., Feb. 11", "3 to 7 July", "March 2024", "March": one date
// or a range of days of one month; its length, 0 when none starts at `at`.
// A short month or weekday alone is no date ("Sat", "Mar").
size_t OneDateAt(std::string_view text, size_t at, CDate* date) {
    CDate d;
    size_t i = at;
    if (size_t n = FullOrShortAt(text, i, kWeekdays, kShortWeekdays, &d.weekday); n > 0) {
        i += n + (text.substr(i + n, 2) == ", " ? 2 : 1);
        if (i > text.size() || text[i - 1] != ' ') {
            return 0;  // a weekday alone is a word
        }
    }
    int monthIndex = -1;
    bool shortMonth = false;
    if (size_t n = FullOrShortAt(text, i, kMonths, kShortMonths, &monthIndex, &shortMonth); n > 0) {
        i += n;
        if (size_t year = YearAt(text, i, &d.year); year > 0 && text[i] == ' ') {
            i += year;
        } else if (size_t days =
                       i < text.size() && text[i] == ' ' ? DaysAt(text, i + 1, &d.day, &d.last) : 0;
                   days > 0 && d.day >= 0 && d.day < 100) {
            i += 1 + days;
            i += YearAt(text, i, &d.year);
        } else if (monthIndex == 4 || d.weekday >= 0 || shortMonth) {
            return 0;  // "May" alone is as often the verb
        } else {
            d = {};  // "March 100 people": the number is no day
        }
    } else {
        // Three digits and more are a count ("100 March"), not a day.
        const size_t days = DaysAt(text, i, &d.day, &d.last);
        if (days == 0 || d.day < 0 || d.day >= 100 || text.substr(i + days, 1) != " ") {
            return 0;
        }
        size_t j = i + days + 1;
        j += text.substr(j, 3) == "of " ? 3 : 0;
        const size_t month =
            FullOrShortAt(text, j, kMonths, kShortMonths, &monthIndex, &shortMonth);
        if (month == 0) {
            return 0;
        }
        i = j + month;
        i += YearAt(text, i, &d.year);
    }
    d.month = monthIndex + 1;
    *date = d;
    return i - at;
}

// A date or a range, perhaps after "from" ("from 3 to 7 July", "3 July to 5
// August 2024"): said the Japanese way, a range from one date to another
// with から and まで after "from", else with ～. A day the month cannot
// have keeps the text as written rather than make up a date.
CglossLiteral DateAt(std::string_view text, size_t at) {
    const bool from = text.substr(at, 5) == "from " || text.substr(at, 5) == "From ";
    size_t i = from ? at + 5 : at;
    CDate d;
    const size_t n = OneDateAt(text, i, &d);
    if (n == 0) {
        return {};
    }
    i += n;
    CDate e;
    const size_t m =
        d.day != 0 && d.last == 0 && text.substr(i, 4) == " to " ? OneDateAt(text, i + 4, &e) : 0;
    const bool two = m > 0 && e.day != 0 && e.last == 0 && e.weekday < 0;
    i += two ? 4 + m : 0;
    if (two && d.year == 0) {
        d.year = e.year;  // "3 July to 5 August 2024": one year for both
    }
    if (!IsValidDate(d) || (two && !IsValidDate(e))) {
        return from ? CglossLiteral{} : CglossLiteral{i - at, std::string(text.substr(at, i - at))};
    }
    std::string japanese = JapaneseDate(d);
    if (two) {
        const bool sameYear = e.year == 0 || e.year == d.year;
        japanese += (from ? "から" : "～") +
                    JapaneseDate(e, !sameYear, !(sameYear && e.month == d.month)) +
                    (from ? "まで" : "");
    } else if (from && d.last != 0) {
        // 7月3日から7日まで: the range's ～ said in words.
        const size_t tilde = japanese.find("～");
        japanese.replace(tilde, std::string_view("～").size(), "から");
        japanese += "まで";
    } else if (from) {
        japanese += "から";
    }
    CglossLiteral literal{i - at, japanese};
    literal.ownParticle = from;
    return literal;
}

// "$12", "¥ 12,500" (a yen sign comes as the full-width yen of Shift-JIS,
// or as the Shift-JIS backslash, which Japanese fonts draw as ¥): the bytes
// of the sign and the blank after it when a number follows, and the unit
// Japanese says after the number; 0 when no currency sign starts at text[at].
size_t CurrencyAt(std::string_view text, size_t at, std::string_view* unit) {
    static constexpr std::pair<std::string_view, std::string_view> kSigns[] = {
        {"$", "ドル"}, {"\\", "円"}, {"\x81\x8F", "円"}};
    for (const auto& [sign, japanese] : kSigns) {
        if (at < text.size() && text.substr(at, sign.size()) == sign) {
            const size_t length = sign.size() + (text.substr(at + sign.size(), 1) == " " ? 1 : 0);
            *unit = japanese;
            return IsDigitAt(text, at + length) ? length : 0;
        }
    }
    return 0;
}

// The unit after an English amount as the Japanese counter ("%", " percent",
// " people", " hours"), added to japanese; the bytes taken.
size_t UnitAfter(std::string_view text, size_t at, std::string* japanese) {
    if (at < text.size() && text[at] == '%') {
        *japanese += "%";
        return 1;
    }
    if (size_t n = WordAt(text, at, " percent"); n > 0) {
        *japanese += "%";
        return n;
    }
    // "6 hours", "a 10-minute break".
    size_t length = 0;
    const CglossUnit* unit = at < text.size() && (text[at] == ' ' || text[at] == '-')
                                 ? UnitOfEnglishAt(text, at + 1, &length)
                                 : nullptr;
    if (unit == nullptr) {
        return 0;
    }
    *japanese += unit->japanese;
    return length + 1;
}

// A plus or minus sign that belongs to the number right after it ("-40",
// "+3.5", "-$40"): 1, or 0 when the byte is none or a word runs into it.
size_t SignAt(std::string_view text, size_t at) {
    if (at >= text.size() || (text[at] != '-' && text[at] != '+') ||
        (at > 0 && IsAlnumAt(text, at - 1))) {
        return 0;
    }
    std::string_view currency;
    return IsDigitAt(text, at + 1) || CurrencyAt(text, at + 1, &currency) > 0 ? 1 : 0;
}

// "5 to 10 minutes", "2-8 degrees", "-5 to 5 %": a second number after the
// first and the unit both share, as Japanese says it ("～10分"); the bytes
// from `at`, 0 when no range of a known unit follows.
size_t RangeAfter(std::string_view text, size_t at, std::string* japanese) {
    size_t i = at;
    for (std::string_view to : {" to ", " - ", "-"}) {
        if (text.substr(i, to.size()) == to) {
            i += to.size();
            break;
        }
    }
    const size_t sign = i > at ? SignAt(text, i) : 0;
    const size_t digits = i > at ? NumberLength(text, i + sign) : 0;
    if (digits == 0) {
        return 0;
    }
    std::string unit;
    const size_t unitLength = UnitAfter(text, i + sign + digits, &unit);
    if (unitLength == 0) {
        return 0;
    }
    *japanese += "～" + std::string(text.substr(i, sign + digits)) + unit;
    return i + sign + digits + unitLength - at;
}

CglossLiteral NumberAt(std::string_view text, size_t at) {
    const size_t signLength = SignAt(text, at);
    const std::string sign(text.substr(at, signLength));
    std::string_view currency;
    const size_t start = at + signLength + CurrencyAt(text, at + signLength, &currency);
    const bool currencySign = start > at + signLength;
    const size_t digits = NumberLength(text, start);
    if (digits == 0) {
        return {};
    }
    size_t i = start + digits;
    const std::string number(text.substr(start, digits));
    // Times: "3:30", "3:30 p.m.", "3 p.m.", "08:00:30".
    if (signLength == 0 && !currencySign && number.find_first_of(".,") == std::string::npos &&
        digits <= 2) {
        std::string minutes;
        std::string seconds;
        if (i + 2 < text.size() && text[i] == ':' && NumberLength(text, i + 1) == 2) {
            minutes = std::string(text.substr(i + 1, 2));
            i += 3;
            if (i + 2 < text.size() && text[i] == ':' && NumberLength(text, i + 1) == 2) {
                seconds = std::string(text.substr(i + 1, 2));
                i += 3;
            }
        }
        size_t meridiemLength = 0;
        const std::string_view meridiem = MeridiemAt(text, i, &meridiemLength);
        if (!minutes.empty() || !meridiem.empty()) {
            std::string time = std::string(meridiem) + std::to_string(SmallNumber(number)) + "時";
            if (!minutes.empty() && (minutes != "00" || !seconds.empty())) {
                time += std::to_string(SmallNumber(minutes)) + "分";
            }
            if (!seconds.empty()) {
                time += std::to_string(SmallNumber(seconds)) + "秒";
            }
            return {i + meridiemLength - at, time, false};
        }
    }
    std::string japanese = sign + number;
    if (!currencySign) {
        if (const size_t range = RangeAfter(text, i, &japanese); range > 0) {
            return {i + range - at, japanese, false};
        }
    }
    // "12-15", "1-800-555", "3/15/2024", "1/2": numbers joined by hyphens or
    // slashes stay as written; a slashed date's order is its country's.
    size_t joined = i;
    while (!currencySign && joined + 1 < text.size() &&
           (text[joined] == '-' || text[joined] == '/') && IsDigitAt(text, joined + 1)) {
        joined += 1 + NumberLength(text, joined + 1);
    }
    if (joined > i && !IsAlnumAt(text, joined)) {
        return {joined - at, std::string(text.substr(at, joined - at)), false};
    }
    if (IsAlnumAt(text, i)) {
        return {};  // "3rd", "4x4": words, not numbers
    }
    size_t scaleLength = 0;
    const int power = ScaleAt(text, i, &scaleLength);
    i += scaleLength;
    CDecimal value = ParseDecimal(number);
    value.exponent += power;
    japanese = sign + (power > 0 ? JapaneseScaled(value) : number);
    if (currencySign) {
        japanese += currency;
    } else {
        i += UnitAfter(text, i, &japanese);
    }
    return {i - at, japanese, false};
}

// Number words ("four hundred thousand", "twenty-five", "third"): their
// bytes, the value and the ordinal or fraction they make; 0 when none.
struct CNumberWords {
    size_t length = 0;
    std::uint64_t value = 0;
    bool ordinal = false;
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

CNumberWords NumberWordsAt(std::string_view text, size_t at) {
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
        if (!taken && words > 0 && (word == "hundred" || word == "hundredth") && group > 0 &&
            group < 10) {
            group *= 100;
            out.ordinal = word == "hundredth";
            taken = true;
        }
        for (const auto& [scale, power] : kScales) {
            if (!taken && words > 0 && word == scale && power < lastScale && group > 0) {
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
    out.value += group;
    out.length = words > 0 && !IsAlnumAt(text, end) ? end - at : 0;
    return out;
}

// Number words as Japanese ("四十万" for "four hundred thousand", written
// in digits: 40万); the words after them stay words of their own. "third"
// is 第3 and "three
// quarters" 4分の3. A lone "one" is a pronoun, "first" the dictionary's
// (最初) and "second" an ordinal only after "the" ("a second" is a time).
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
    const size_t unitLength =
        !words.ordinal && words.denominator == 0 ? UnitAfter(text, at + words.length, &unit) : 0;
    if (unitLength > 0 && text[at + words.length] == '-') {
        return {words.length + unitLength, JapaneseScaled(CDecimal{digits, 0}) + unit, false};
    }
    const bool afterThe =
        at >= 4 && (text.substr(at - 4, 4) == "the " || text.substr(at - 4, 4) == "The ");
    if ((words.ordinal && (words.value == 1 || (words.value == 2 && !afterThe))) ||
        (!words.ordinal && words.denominator == 0 && words.value == 1 &&
         written.find(' ') == std::string_view::npos && unitLength == 0)) {
        return {};
    }
    if (words.ordinal) {
        return {words.length, "第" + digits, false};
    }
    if (words.denominator != 0) {
        return {words.length, std::to_string(words.denominator) + "分の" + digits, false};
    }
    return {words.length, JapaneseScaled(CDecimal{digits, 0}), false};
}

// Digits grouped by threes with commas and perhaps a decimal part
// ("1,234.50", "2400"): what reads as one value.
bool IsGroupedDecimal(std::string_view ascii) {
    const size_t point = ascii.find('.');
    const std::string_view whole = ascii.substr(0, point);
    if (point != std::string_view::npos &&
        (point + 1 == ascii.size() ||
         ascii.find_first_not_of("0123456789", point + 1) != std::string_view::npos)) {
        return false;
    }
    const size_t comma = whole.find(',');
    if (whole.empty() || comma == 0 || comma > 3) {
        return comma == std::string_view::npos && !whole.empty();
    }
    for (size_t at = comma; at < whole.size(); at += 4) {
        if (whole[at] != ',' || at + 4 > whole.size() ||
            whole.substr(at + 1, 3).find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// The number grouped by threes, its decimal part as written: no digit of
// the source is dropped ("103.80" stays so).
std::string WithGroups(std::string_view ascii) {
    const size_t point = ascii.find('.');
    CDecimal whole = ParseDecimal(ascii.substr(0, point));
    std::string out = FormatDecimal(whole, true);
    return point == std::string_view::npos ? out : out + std::string(ascii.substr(point));
}

CglossLiteral AbbreviationAt(std::string_view text, size_t at) {
    for (const CAbbreviation& a : kAbbreviations) {
        if (size_t n = WordAt(text, at, a.english); n > 0) {
            return {n, std::string(a.japanese), a.titleAfterName};
        }
    }
    // Unknown abbreviations with inner points ("U.N.", "Ph.D.") stay as written.
    size_t i = at;
    int pieces = 0;
    for (;;) {
        size_t letters = 0;
        while (i + letters < text.size() &&
               std::isalpha(static_cast<unsigned char>(text[i + letters])) != 0 && letters < 3) {
            ++letters;
        }
        if (letters == 0 || i + letters >= text.size() || text[i + letters] != '.') {
            break;
        }
        i += letters + 1;
        ++pieces;
    }
    if (pieces >= 2 && !IsAlnumAt(text, i)) {
        return {i - at, std::string(text.substr(at, i - at)), false};
    }
    return {};
}

size_t DigitsAt(std::string_view text, size_t at) {
    size_t i = at;
    while (IsDigitAt(text, i)) {
        ++i;
    }
    return i - at;
}

// Digits joined by points from text[at]: the bytes and how many points.
size_t DottedAt(std::string_view text, size_t at, int* points) {
    size_t i = at + DigitsAt(text, at);
    *points = 0;
    if (i == at) {
        return 0;
    }
    while (i + 1 < text.size() && text[i] == '.' && IsDigitAt(text, i + 1)) {
        i += 1 + DigitsAt(text, i + 1);
        ++*points;
    }
    return i - at;
}

// Where the run must end: no letter, digit or further number follows.
bool EndsAt(std::string_view text, size_t end) {
    return !IsAlnumAt(text, end) &&
           !(end + 1 < text.size() && (text[end] == '.' || text[end] == ':') &&
             IsDigitAt(text, end + 1));
}

// A weekday after a Japanese date ("（火）", "火曜日"): the parts it takes,
// 0 when none; the longest form wins ("火曜" "日" is 火曜日).
size_t JapaneseWeekdayAt(const std::vector<std::string>& parts, size_t at, int* weekday) {
    size_t taken = 0;
    std::string joined;
    for (size_t n = 0; at + n < parts.size() && n < 5; ++n) {
        joined += parts[at + n];
        for (size_t k = 0; k < kJapaneseWeekdays.size(); ++k) {
            const std::string w(kJapaneseWeekdays[k]);
            for (const std::string& form : {"（" + w + "）", "(" + w + ")", w + "曜日", w + "曜",
                                            "（" + w + "曜日）", "(" + w + "曜日)"}) {
                if (joined == form) {
                    *weekday = static_cast<int>(k);
                    taken = n + 1;
                }
            }
        }
    }
    return taken;
}

std::string Ordinal(int n) {
    const int tens = n % 100;
    const int ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

// 2024年3月12日（火）, 3月12日～15日, 2024年3月, 15日: the English date;
// empty when none starts the parts. A date the calendar cannot have stays
// as written.
std::string EnglishOfJapaneseDate(const std::vector<std::string>& parts, size_t* used) {
    auto at = [&](size_t i) -> std::string_view {
        return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
    };
    auto isNumber = [&](size_t i) { return i < parts.size() && !AsciiNumber(parts[i]).empty(); };
    auto written = [&](size_t count) {
        std::string text;
        for (size_t k = 0; k < count; ++k) {
            text += parts[k];
        }
        *used = count;
        return text;
    };
    CDate d;
    size_t i = 0;
    if (at(1) == "年") {
        d.year = SmallNumber(parts[0]);
        i = 2;
    }
    if (!((i == 0 || isNumber(i)) && at(i + 1) == "月")) {
        if (i == 2) {
            *used = 2;
            return parts[0];
        }
        // A day of the month alone ("15日に") or a count of days (3日間, 3日後).
        const int day = SmallNumber(parts[0]);
        const std::string days = parts[0] + (day == 1 ? " day" : " days");
        if (at(1) == "日間") {
            *used = 2;
            return days;
        }
        if (at(1) != "日" || day < 0) {
            return {};
        }
        static constexpr std::pair<std::string_view, std::string_view> kCounts[] = {
            {"間", ""}, {"後", " later"}, {"前", " ago"}};
        for (const auto& [counter, english] : kCounts) {
            if (at(2) == counter) {
                *used = 3;
                return days + std::string(english);
            }
        }
        if (at(2) == "目") {
            *used = 3;
            return "the " + Ordinal(day) + " day";
        }
        if (day >= 1 && day <= 31 && at(2) != "以内" && at(2) != "おき" && at(2) != "ぶり") {
            *used = 2;
            return "the " + Ordinal(day);
        }
        return {};
    }
    d.month = SmallNumber(parts[i]);
    i += 2;
    if (isNumber(i) && at(i + 1) == "日") {
        d.day = SmallNumber(parts[i]);
        i += 2;
        for (std::string_view mark : {"～", "〜", "-", "－", "~"}) {
            if (at(i) == mark && isNumber(i + 1) && at(i + 2) == "日") {
                d.last = SmallNumber(parts[i + 1]);
                i += 3;
            }
        }
        i += JapaneseWeekdayAt(parts, i, &d.weekday);
    }
    if (d.year < 0 || d.month < 1 || d.month > 12 || !IsValidDate(d)) {
        return written(i);
    }
    // 7月3日から7日まで, 7月3日から8月5日まで: from one day to another.
    CDate to;
    if (d.day != 0 && d.last == 0 && at(i) == "から" && isNumber(i + 1)) {
        size_t j = i + 1;
        to = {d.year, d.month, 0, 0, -1};
        if (at(j + 1) == "月" && isNumber(j + 2) && at(j + 3) == "日") {
            to.month = SmallNumber(parts[j]);
            to.day = SmallNumber(parts[j + 2]);
            j += 4;
        } else if (at(j + 1) == "日") {
            to.day = SmallNumber(parts[j]);
            j += 2;
        }
        // An earlier month is the next year's (12月28日から1月4日まで).
        const bool sameMonth = to.month == d.month;
        to.year = to.month < d.month && d.year != 0 ? d.year + 1 : d.year;
        if (to.day > 0 && to.month >= 1 && to.month <= 12 && (!sameMonth || to.day > d.day) &&
            IsValidDate(to)) {
            i = j + (at(j) == "まで" ? 1 : 0);
        } else {
            to = {};
        }
    }
    *used = i;
    std::string date = d.weekday >= 0
                           ? std::string(kWeekdays[static_cast<size_t>(d.weekday)]) + ", "
                           : std::string();
    date += kMonths[static_cast<size_t>(d.month - 1)];
    if (d.day != 0) {
        date += " " + std::to_string(d.day) + (d.last != 0 ? "-" + std::to_string(d.last) : "");
    }
    if (to.day != 0) {
        // The year goes with the first date when the range runs into the next.
        const bool nextYear = to.year != d.year;
        date = "from " + date + (nextYear ? ", " + std::to_string(d.year) : std::string()) +
               " to " +
               (to.month != d.month ? std::string(kMonths[static_cast<size_t>(to.month - 1)]) + " "
                                    : std::string()) +
               std::to_string(to.day);
        d.year = nextYear ? 0 : d.year;
    }
    if (d.year != 0) {
        date += (d.day != 0 ? ", " : " ") + std::to_string(d.year);
    }
    return date;
}

// "about 50", "approximately 3 hours", "minus 25 degrees": the word said
// as Japanese puts it before the number (約, a minus sign), and "twice"
// (2回); an empty literal when no such word and number start at text[at].
CglossLiteral QualifiedNumberAt(std::string_view text, size_t at) {
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"about ", "約"}, {"approximately ", "約"}, {"minus ", "-"}};
    // "twice": a count of times of its own.
    if (const size_t n = WordAt(text, at, "twice") + WordAt(text, at, "Twice"); n > 0) {
        return {n, "2回", false};
    }
    for (const auto& [word, japanese] : kWords) {
        const size_t n = word.size();
        if (text.size() - at <= n ||
            std::tolower(static_cast<unsigned char>(text[at])) != word[0] ||
            text.substr(at + 1, n - 1) != word.substr(1)) {
            continue;
        }
        if (std::string_view unit;
            !IsDigitAt(text, at + n) && CurrencyAt(text, at + n, &unit) == 0) {
            return {};
        }
        const CglossLiteral number = NumberAt(text, at + n);
        if (number.length == 0 || number.japanese.starts_with("午")) {
            return {};  // "about 3 p.m." is a time, said otherwise
        }
        return {n + number.length, std::string(japanese) + number.japanese, false};
    }
    return {};
}

}  // namespace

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
        if (CglossLiteral date = DateAt(text, at); date.length > 0) {
            return date;
        }
    }
    if (std::string_view unit;
        std::isdigit(c) != 0 || CurrencyAt(text, at, &unit) > 0 || SignAt(text, at) > 0) {
        return NumberAt(text, at);
    }
    if (std::isalpha(c) == 0) {
        return {};
    }
    if (CglossLiteral words = NumberWordsLiteralAt(text, at); words.length > 0) {
        return words;
    }
    return AbbreviationAt(text, at);
}

size_t WrittenLiteralLength(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const char c = text[at];
    int points = 0;
    // "1.2.3": a decimal has one point at most.
    if (const size_t n = DottedAt(text, at, &points); n > 0 && points >= 2) {
        return EndsAt(text, at + n) ? n : 0;
    }
    // "v2.10.1", "V 3.0": a version, its blank kept.
    if (c == 'v' || c == 'V') {
        const size_t from = at + 1 + (at + 1 < text.size() && text[at + 1] == ' ' ? 1 : 0);
        const size_t n = DottedAt(text, from, &points);
        const bool blank = from > at + 1;
        if (n > 0 && (points >= 1 || !blank) && EndsAt(text, from + n)) {
            return from + n - at;
        }
        return 0;
    }
    // "3:2", "16:9": a time has two digits of minutes, which the number
    // reader takes first.
    if (const size_t n = DigitsAt(text, at); n > 0 && n < text.size() - at && text[at + n] == ':') {
        const size_t m = DigitsAt(text, at + n + 1);
        return m > 0 && EndsAt(text, at + n + 1 + m) ? n + 1 + m : 0;
    }
    // "(03) 5555-0199": a telephone number keeps its area code's brackets.
    if (const size_t area = c == '(' ? DigitsAt(text, at + 1) : 0;
        area > 0 && area <= 5 && text.substr(at + 1 + area, 1) == ")") {
        size_t i = at + 2 + area;
        i += text.substr(i, 1) == " " ? 1 : 0;
        const size_t local = DigitsAt(text, i);
        size_t end = i + local;
        while (local > 0 && text.substr(end, 1) == "-" && IsDigitAt(text, end + 1)) {
            end += 1 + DigitsAt(text, end + 1);
        }
        return end > i + local && EndsAt(text, end) ? end - at : 0;
    }
    // "#12", "@home".
    if ((c == '#' || c == '@') && IsAlnumAt(text, at + 1)) {
        size_t i = at + 1;
        while (IsAlnumAt(text, i) || (i < text.size() && text[i] == '_')) {
            ++i;
        }
        return i - at;
    }
    // "C++", "C#", "F#"; "R&D", "AT&T": names joined by a sign.
    if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
        size_t i = at;
        while (IsAlnumAt(text, i)) {
            ++i;
        }
        size_t joined = i;
        while (joined + 1 < text.size() && text[joined] == '&' && IsAlnumAt(text, joined + 1)) {
            joined += 1;
            while (IsAlnumAt(text, joined)) {
                ++joined;
            }
        }
        if (joined > i) {
            return joined - at;
        }
        const size_t sign = text.substr(i, 2) == "++" ? 2 : (text.substr(i, 1) == "#" ? 1 : 0);
        if (sign > 0 && !IsAlnumAt(text, i + sign) &&
            !(i + sign < text.size() && text[i + sign] == '+')) {
            return i + sign - at;
        }
    }
    return 0;
}

std::string AsciiNumber(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (std::isdigit(c) != 0 || c == '.' || c == ',') {
            out += static_cast<char>(c);
            ++i;
        } else if (utf8.substr(i, 3) >= "０" && utf8.substr(i, 3) <= "９" && i + 3 <= utf8.size()) {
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
    return i < utf8.size() ? i : 0;
}

std::string_view JapaneseCounterOf(std::string_view word) {
    size_t length = 0;
    const CglossUnit* unit = UnitOfEnglishAt(word, 0, &length);
    return unit != nullptr && length == word.size() ? unit->japanese : std::string_view();
}

std::string EnglishOrdinal(int n) {
    static constexpr std::string_view kWords[] = {"first", "second",  "third",  "fourth", "fifth",
                                                  "sixth", "seventh", "eighth", "ninth",  "tenth"};
    return n >= 1 && n <= 10 ? std::string(kWords[n - 1]) : Ordinal(n);
}

std::string EnglishOfJapaneseNumber(const std::vector<std::string>& parts, size_t* used) {
    *used = 1;
    const std::string& number = parts[0];
    // 4分の3: three of four parts.
    if (parts.size() > 2 && parts[1] == "分の" && IsGroupedDecimal(number) &&
        IsGroupedDecimal(parts[2])) {
        *used = 3;
        return parts[2] + "/" + number;
    }
    if (number.find_first_of("/:") != std::string::npos || !IsGroupedDecimal(number)) {
        return number;  // 2024/3/15, 10:30, 1/2, 10.0.0.1: as written
    }
    auto at = [&](size_t i) -> std::string_view {
        return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
    };
    const bool whole = number.find_first_of(".,") == std::string::npos;
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    // ３年後, ２年前: a span of years, not the year 3.
    const bool years = at(1) == "年" && (at(2) == "後" || at(2) == "前" || at(2) == "間");
    if (whole && !years) {
        if (std::string date = EnglishOfJapaneseDate(parts, used); !date.empty()) {
            return date;
        }
        // Times: 3時, 3時30分, 8時0分30秒.
        const int hours = SmallNumber(number);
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
            return std::to_string(hours) + " o'clock";
        }
    }
    CDecimal value = ParseDecimal(number);
    size_t i = 1;
    static constexpr std::pair<std::string_view, int> kJapaneseScales[] = {
        {"万", 4}, {"億", 8}, {"兆", 12}};
    bool scaled = false;
    for (const auto& [unit, power] : kJapaneseScales) {
        if (at(i) == unit) {
            value.exponent += power;
            scaled = true;
            ++i;
            break;
        }
    }
    const std::string english = scaled ? EnglishScaled(value) : WithGroups(number);
    const std::string written = scaled ? english : number;
    *used = i + 1;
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
        if (!unit->spanOnly || later || ago || during) {
            *used = i + (later || ago || during ? 2 : 1);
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
