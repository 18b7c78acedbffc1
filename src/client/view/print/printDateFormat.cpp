/*
 * Turns a date or time into header and footer text by walking a Shift-JIS picture string. Both
 * formatters hand FormatPicture their own letter set and a callback; it copies quoted and plain
 * text itself and calls back with a picture letter and the length of its run. FormatPrintDate
 * settles the era before the walk, so the year and era letters agree on one calendar.
 * PrintDateTimeOf produces the local-time fields they take, and nothing is kept between calls.
 */
#include "client/view/print/printDateFormat.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <ctime>
#include <memory>

#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// An empty name means the era could not be determined; FormatPrintDate then falls back to the
// Gregorian year.
struct Era {
    std::string name;  // Shift-JIS
    int year = 0;
};

// The era and the year within it of a civil date.
Era JapaneseEraOf(const DprintDateTime& when) {
    // ICU calls do nothing once status holds a failure, so one check can cover several calls.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("ja_JP@calendar=japanese");
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    icu::SimpleDateFormat eraFormat(icu::UnicodeString(u"GGGG"), locale, status);
    if (U_FAILURE(status) || calendar == nullptr) {
        return {};
    }
    // Formatter and both calendars run in GMT and the time is set to noon, so no local offset can
    // move the date to a neighbouring day.
    eraFormat.adoptTimeZone(icu::TimeZone::getGMT()->clone());
    gregorian.clear();
    // ICU counts months from 0.
    gregorian.set(when.year, when.month - 1, when.day, 12, 0, 0);
    const UDate date = gregorian.getTime(status);
    calendar->setTime(date, status);
    Era out;
    out.year = calendar->get(UCAL_YEAR, status);
    icu::UnicodeString name;
    eraFormat.format(date, name);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string utf8;
    name.toUTF8String(utf8);
    out.name = plat::SjisFromUtf8(utf8);
    return out;
}

// Pads with zeros to at least width and never shortens to it: 5 at width 2 gives "05", 12 at width
// 1 gives "12".
std::string Number(int value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// Copies a quoted literal starting at the quote at pos; two quotes in a
// row stand for one. Returns the position after the closing quote.
size_t CopyQuoted(std::string_view picture, size_t pos, std::string& out) {
    ++pos;
    while (pos < picture.size()) {
        const size_t n = plat::SjisCharLength(picture, pos);
        if (n == 1 && picture[pos] == '\'') {
            // So 'o''clock' comes out as o'clock.
            if (pos + 1 < picture.size() && picture[pos + 1] == '\'') {
                out += '\'';
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        out.append(picture.substr(pos, n));
        pos += n;
    }
    // Without a closing quote the literal runs to the end of the picture.
    return pos;
}

// Comparing bytes is enough here: the run starts at an ASCII picture letter, which cannot be a
// Shift-JIS lead byte.
size_t RunLength(std::string_view picture, size_t pos) {
    size_t n = 1;
    while (pos + n < picture.size() && picture[pos + n] == picture[pos]) {
        ++n;
    }
    return n;
}

// January and February count with the year before. For 1 March 2024 the sum is 2024 + 506 - 20 + 5
// + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
int DayOfWeek(const DprintDateTime& when) {
    // Sakamoto's method: 0 is Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = when.year - (when.month < 3 ? 1 : 0);
    return (y + y / 4 - y / 100 + y / 400 + offsets[(when.month + 11) % 12] + when.day) % 7;
}

// Walks the picture, asking expand for each run of one picture letter.
template <class Expand>
std::string FormatPicture(std::string_view picture, const char* letters, Expand expand) {
    std::string out;
    size_t pos = 0;
    while (pos < picture.size()) {
        // The trail byte of a two-byte character can equal a letter such as 'd' or 'M', so only
        // single-byte characters are tested as picture letters.
        const size_t n = plat::SjisCharLength(picture, pos);
        const char c = picture[pos];
        if (n == 1 && c == '\'') {
            pos = CopyQuoted(picture, pos, out);
            continue;
        }
        if (n == 1 && std::string_view(letters).find(c) != std::string_view::npos) {
            const size_t run = RunLength(picture, pos);
            out += expand(c, run);
            pos += run;
            continue;
        }
        out.append(picture.substr(pos, n));
        pos += n;
    }
    return out;
}

}  // namespace

// tm counts years from 1900 and months from 0; DprintDateTime holds the calendar values.
DprintDateTime PrintDateTimeOf(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// For 1 March 2024, "ggyy'年'M'月'd'日'" gives 令和06年3月1日 with the Japanese calendar and 西暦24年3月1日
// without it.
std::string FormatPrintDate(std::string_view picture, const DprintDateTime& when,
                            bool japaneseCalendar) {
    Era era;
    if (japaneseCalendar) {
        era = JapaneseEraOf(when);
    }
    const bool useEra = japaneseCalendar && !era.name.empty();
    static const char* const kDays[] = {"日", "月", "火", "水", "木", "金", "土"};
    return FormatPicture(picture, "dMyg", [&](char c, size_t run) -> std::string {
        switch (c) {
            case 'd':
                // Three letters give the short weekday, 金, and four or more the long one, 金曜日.
                if (run >= 3) {
                    const std::string day = plat::Sjis(kDays[DayOfWeek(when)]);
                    return run == 3 ? day : day + plat::Sjis("曜日");
                }
                return Number(when.day, static_cast<int>(run));
            case 'M':
                if (run >= 3) {
                    return std::to_string(when.month) + plat::Sjis("月");
                }
                return Number(when.month, static_cast<int>(run));
            case 'y': {
                const int year = useEra ? era.year : when.year;
                // Three or more letters print the year unpadded and uncut: 2024, or 6 within the
                // era.
                if (run >= 3) {
                    return std::to_string(year);
                }
                return useEra ? Number(year, static_cast<int>(run))
                              : Number(year % 100, static_cast<int>(run));
            }
            // Only 'g' gets here, and its run length makes no difference.
            default:
                return useEra ? era.name : plat::Sjis("西暦");
        }
    });
}

std::string FormatPrintTime(std::string_view picture, const DprintDateTime& when) {
    return FormatPicture(picture, "hHmst", [&](char c, size_t run) -> std::string {
        // Runs longer than two count as two.
        const int width = run >= 2 ? 2 : 1;
        switch (c) {
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 as 1.
                const int twelve = when.hour % 12 == 0 ? 12 : when.hour % 12;
                return Number(twelve, width);
            }
            case 'H':
                return Number(when.hour, width);
            case 'm':
                return Number(when.minute, width);
            case 's':
                return Number(when.second, width);
            default: {
                const std::string marker = plat::Sjis(when.hour < 12 ? "午前" : "午後");
                // Two bytes are one Shift-JIS character, so a single 't' gives 午.
                return run >= 2 ? marker : marker.substr(0, 2);
            }
        }
    });
}
