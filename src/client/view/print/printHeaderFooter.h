// The header and footer texts: split at "|" into a left, a centre and a
// right part (a "|" after a backslash stays in its part, backslashes go),
// and their placeholders replaced in one left-to-right scan, so that text
// a placeholder brings in (a title "R&D notes") is never read again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/print/printDateFormat.h"

struct DprintPlaceholderValues {
    std::string title;  // the document's title
    std::string path;   // its full path
    int page = 0;
    int pages = 0;
    DprintDateTime now;
    // The document file's last modification; none when it cannot be read.
    std::optional<DprintDateTime> modified;
    // HFDT1 to HFDT4: date, date in the era calendar, time, second time.
    std::array<std::string, 4> formats;
};

std::array<std::string, 3> SplitPrintHeader(std::string_view text);

std::string ExpandPrintPlaceholders(std::string_view part, const DprintPlaceholderValues& values);

// The title without folder and extension.
std::string PrintTitleStem(std::string_view title);
