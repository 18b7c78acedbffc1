// WrittenLiteralLength: runs of digits and marks kept whole as written.
#include <cctype>

#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {
namespace {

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
    // "7.9.x": the last place of a version may be any.
    if (i + 1 < text.size() && text[i] == '.' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        !IsAlnumAt(text, i + 2)) {
        i += 2;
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

}  // namespace

size_t WrittenLiteralLength(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const char c = text[at];
    int points = 0;
    // "1.2.3": a decimal has one point at most.
    // "2.x": a version whose last place is any.
    if (const size_t n = DottedAt(text, at, &points);
        n > 0 && (points >= 2 || (points == 1 && (text[at + n - 1] | 0x20) == 'x'))) {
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

}  // namespace gloss
