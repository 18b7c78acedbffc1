// Date and time pictures of the header and footer ("yyyy/MM/dd",
// "ggyy'年'M'月'd'日'", "tth'時'm'分'"): the Windows picture letters with
// Japanese names, text in single quotes copied as it stands. With the
// Japanese calendar "g" is the era name and the year counts within the era
// (ICU's Japanese calendar knows where each era begins).
#pragma once

#include <string>
#include <string_view>

struct DprintDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local time of a time_t.
DprintDateTime PrintDateTimeOf(long long seconds);

// picture and result are Shift-JIS.
std::string FormatPrintDate(std::string_view picture, const DprintDateTime& when,
                            bool japaneseCalendar);
std::string FormatPrintTime(std::string_view picture, const DprintDateTime& when);
