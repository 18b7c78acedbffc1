// The calendar both date readers share: the names of months and weekdays
// and whether a date can be.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gloss {

inline constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
inline constexpr std::array<std::string_view, 7> kWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 7> kJapaneseWeekdays = {"日", "月", "火", "水",
                                                                      "木", "金", "土"};

// A date of days of a month, with its weekday and year when known.
struct CDate {
    int year = 0;  // 0: not given
    int month = 0;
    int day = 0;   // 0: the month alone
    int last = 0;  // the last day of a range, else 0
    int weekday = -1;
};

// Whether the month has the days: "97 March" and "30 February" are no dates.
bool IsValidDate(const CDate& d);

// An ordinal in digits: "3rd", "21st", "112th".
std::string Ordinal(int n);

}  // namespace gloss
