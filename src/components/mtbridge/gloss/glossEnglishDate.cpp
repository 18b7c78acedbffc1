#include "components/mtbridge/gloss/glossEnglishDate.h"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossCalendar.h"

namespace gloss {
namespace {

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

}  // namespace

CglossLiteral EnglishDateAt(std::string_view text, size_t at) {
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

}  // namespace gloss
