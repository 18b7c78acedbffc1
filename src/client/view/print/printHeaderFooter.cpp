/*
 * Prepares header and footer text in two steps: SplitPrintHeader cuts the setting into three
 * parts, and ExpandPrintPlaceholders fills in one part at a time. Splitting has to come first, or
 * a bar inside an inserted title would start a new part. Dates and times go through the picture
 * formatters, and the title without its extension comes from PrintTitleStem.
 */
#include "client/view/print/printHeaderFooter.h"

#include "platform/sjisChar.h"

// "a|b|c|d" gives a, b and c: the scan stops at the third bar and drops the rest. Parts without
// text stay empty.
std::array<std::string, 3> SplitPrintHeader(std::string_view text) {
    std::array<std::string, 3> parts;
    size_t part = 0;
    size_t pos = 0;
    while (pos < text.size() && part < parts.size()) {
        // A backslash or bar byte may be the second half of a Shift-JIS character, so the scan
        // moves by whole characters.
        const size_t n = plat::SjisCharLength(text, pos);
        if (n == 1 && text[pos] == '\\') {
            // The backslash goes; a bar after it is kept as text.
            if (pos + 1 < text.size() && text[pos + 1] == '|') {
                parts[part] += '|';
                pos += 2;
            } else {
                ++pos;
            }
            continue;
        }
        if (n == 1 && text[pos] == '|') {
            ++part;
            ++pos;
            continue;
        }
        parts[part].append(text.substr(pos, n));
        pos += n;
    }
    return parts;
}

std::string PrintTitleStem(std::string_view title) {
    size_t start = 0;
    size_t dot = std::string_view::npos;
    for (size_t pos = 0; pos < title.size();) {
        const size_t n = plat::SjisCharLength(title, pos);
        if (n == 1 && title[pos] == '/') {
            // A dot seen so far belonged to a folder name, so it is forgotten.
            start = pos + 1;
            dot = std::string_view::npos;
        } else if (n == 1 && title[pos] == '.') {
            dot = pos;
        }
        pos += n;
    }
    // The last dot counts only after the first character: "docs/report.v2.txt" gives "report.v2",
    // while ".profile" stays whole.
    const size_t end = dot != std::string_view::npos && dot > start ? dot : title.size();
    return std::string(title.substr(start, end - start));
}

std::string ExpandPrintPlaceholders(std::string_view part, const DprintPlaceholderValues& values) {
    std::string out;
    size_t pos = 0;
    while (pos < part.size()) {
        const size_t n = plat::SjisCharLength(part, pos);
        // An ampersand at the very end has no key and is copied as text.
        if (n != 1 || part[pos] != '&' || pos + 1 >= part.size()) {
            out.append(part.substr(pos, n));
            pos += n;
            continue;
        }
        const char key = part[pos + 1];
        const DprintDateTime* when = &values.now;
        char base = key;
        switch (key) {
            case 'u':
            case 'U':
            case 'v':
            case 'V':
                // Without a modification time the placeholder stays in the text as typed.
                if (!values.modified) {
                    out.append(part.substr(pos, 2));
                    pos += 2;
                    continue;
                }
                when = &*values.modified;
                // These four keys are the date and time keys applied to the modification time, so
                // they share the cases below.
                base = key == 'u' ? 'd' : key == 'U' ? 'D' : key == 'v' ? 'm' : 'M';
                break;
            default:
                break;
        }
        switch (base) {
            case 'T':
                out += PrintTitleStem(values.title);
                break;
            case 'f':
                out += values.title;
                break;
            case 'F':
                out += values.path;
                break;
            case 'p':
                out += std::to_string(values.page);
                break;
            case 'P':
                out += std::to_string(values.pages);
                break;
            case 'd':
                out += FormatPrintDate(values.formats[0], *when, false);
                break;
            case 'D':
                out += FormatPrintDate(values.formats[1], *when, true);
                break;
            case 'm':
                out += FormatPrintTime(values.formats[2], *when);
                break;
            case 'M':
                out += FormatPrintTime(values.formats[3], *when);
                break;
            default:
                // Not a placeholder: the ampersand stays and the next
                // character is read on its own.
                out += '&';
                // Stepping over the ampersand alone lets "&&p" on page 3 become "&3".
                ++pos;
                continue;
        }
        pos += 2;
    }
    return out;
}
