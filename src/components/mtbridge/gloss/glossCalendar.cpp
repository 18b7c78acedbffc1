/*
 * Checks a day or a range of days against the length of its month, and writes numbers as English
 * ordinals.
 */
#include "components/mtbridge/gloss/glossCalendar.h"

namespace gloss {
namespace {

int DaysInMonth(int month, int year) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An unknown year counts as a leap year, so 29 February passes without one.
    const bool leap = year == 0 || (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0));
    return month == 2 && !leap ? 28 : kDays[month - 1];
}

}  // namespace

// The month must be 1 to 12 even when the day is 0, because it indexes the table first.
bool IsValidDate(const CDate& d) {
    const int days = DaysInMonth(d.month, d.year);
    return d.day == 0 ||
           (d.day >= 1 && d.day <= days && (d.last == 0 || (d.last > d.day && d.last <= days)));
}

std::string Ordinal(int n) {
    // The last two digits go first: 111 gives 11 and "111th", 121 gives 21 and "121st".
    const int tens = n % 100;
    const int ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

}  // namespace gloss
