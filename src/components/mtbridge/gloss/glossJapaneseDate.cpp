/*
 * Reads a date or a count of days from the front of a list of morphemes and words it in English.
 * It takes year, month, day, range and weekday in turn, moving an index past each part it accepts,
 * and checks the result against the calendar before any English is built. Without a month it falls
 * back to a year alone, a count of days or a day of the month.
 */
#include "components/mtbridge/gloss/glossJapaneseDate.h"

#include <string_view>
#include <utility>

#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossCalendar.h"
#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {
namespace {

// A weekday after a Japanese date ("（火）", "火曜日"): the parts it takes,
// 0 when none; the longest form wins ("火曜" "日" is 火曜日).
size_t JapaneseWeekdayAt(const std::vector<std::string>& parts, size_t at, int* weekday) {
    // Five parts are enough for the longest split, "（" "火" "曜" "日" "）". The search goes on after a
    // match, so a longer form overwrites a shorter one; with no match *weekday is left alone.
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

}  // namespace

// When the result is empty, *used is not set.
std::string EnglishOfJapaneseDate(const std::vector<std::string>& parts, size_t* used) {
    // Past the end this gives an empty text, so the tests below can look ahead without checking
    // the size.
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
    // parts[0] is a number by contract, so only a month after a year needs the number test.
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
        // A negative day means the number could not be read as a small one.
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
        // With 以内, おき or ぶり the number is a length of time, not a day of the month, so nothing is
        // returned for it.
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
        // For 12日～15日 the index stands on the mark: 15 becomes d.last and three parts are taken. A
        // mark without a number and 日 after it is left unread.
        for (std::string_view mark : {"～", "〜", "-", "－", "~"}) {
            if (at(i) == mark && isNumber(i + 1) && at(i + 2) == "日") {
                d.last = SmallNumber(parts[i + 1]);
                i += 3;
            }
        }
        i += JapaneseWeekdayAt(parts, i, &d.weekday);
    }
    // This must come before kMonths is indexed. 2月30日 is handed back as the source wrote it, with
    // its parts counted as used.
    if (d.year < 0 || d.month < 1 || d.month > 12 || !IsValidDate(d)) {
        return written(i);
    }
    // 7月3日から7日まで, 7月3日から8月5日まで: from one day to another.
    CDate to;
    if (d.day != 0 && d.last == 0 && at(i) == "から" && isNumber(i + 1)) {
        // j looks ahead while i stays on から, so a range that is turned down leaves から and what
        // follows unread.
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
        // With 2024年12月28日から1月4日 the second year becomes 2025; without a written year it stays 0.
        to.year = to.month < d.month && d.year != 0 ? d.year + 1 : d.year;
        // Within one month the second day must be later, so 7日から3日 is no range.
        if (to.day > 0 && to.month >= 1 && to.month <= 12 && (!sameMonth || to.day > d.day) &&
            IsValidDate(to)) {
            i = j + (at(j) == "まで" ? 1 : 0);
        } else {
            to = {};
        }
    }
    *used = i;
    // weekday is an index found in kJapaneseWeekdays, so kWeekdays must list the days in the same
    // order.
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
        // 2024年5月3日から7日まで gives "from May 3 to 7", and the year is added below. The second month
        // is named only when it differs.
        date = "from " + date + (nextYear ? ", " + std::to_string(d.year) : std::string()) +
               " to " +
               (to.month != d.month ? std::string(kMonths[static_cast<size_t>(to.month - 1)]) + " "
                                    : std::string()) +
               std::to_string(to.day);
        // Zero keeps the year, already said with the first date, from being added again at the
        // end.
        d.year = nextYear ? 0 : d.year;
    }
    if (d.year != 0) {
        // A comma parts day and year ("May 3, 2024"), but not month and year ("May 2024").
        date += (d.day != 0 ? ", " : " ") + std::to_string(d.year);
    }
    return date;
}

}  // namespace gloss
