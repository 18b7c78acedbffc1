/*
 * Works on decimal numbers as strings of digits, without floating point. ParseDecimal turns the
 * decimal point into a negative exponent, the scaling functions only lower that exponent, and
 * FormatDecimal puts the point back. IsGroupedDecimal and WithGroups work on the written form,
 * where the decimals must stay as they are.
 */
#include "components/mtbridge/gloss/glossDecimal.h"

#include <algorithm>
#include <utility>

namespace gloss {
namespace {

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
    // Zeros in front keep one digit before the point: "5" with exponent -2 becomes "005", which
    // splits into "0" and "05".
    if (d.digits.size() <= fraction) {
        d.digits.insert(0, fraction - d.digits.size() + 1, '0');
    }
    std::string whole = d.digits.substr(0, d.digits.size() - fraction);
    std::string part = d.digits.substr(d.digits.size() - fraction);
    // When the whole part is all zeros the search finds nothing, and the minimum leaves one zero
    // standing.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!part.empty() && part.back() == '0') {
        part.pop_back();
    }
    if (groups) {
        // Going from the right keeps the positions still to come valid: "1234567" gets commas at 4
        // and then at 1.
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

}  // namespace

// "1,200.5" becomes digits "12005" with exponent -1. Any character but a comma or point is taken
// as a digit, so the caller must pass numbers only.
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

std::string JapaneseScaled(CDecimal d) {
    static constexpr std::pair<int, std::string_view> kUnits[] = {{12, "兆"}, {8, "億"}, {4, "万"}};
    // Sixteen digits are four groups, as many as there are units with the unmarked ones; longer
    // numbers go to the loop below.
    if (const std::string whole = FormatDecimal(d, false);
        whole.find('.') == std::string::npos && whole.size() > 4 && whole.size() <= 16) {
        std::string out;
        const size_t groups = (whole.size() + 3) / 4;
        for (size_t g = 0, from = 0; g < groups; ++g) {
            // The first group takes what is left over: 340000000 has nine digits in three groups,
            // so its first is 9 - 8 = 1 digit long.
            const size_t length = g == 0 ? whole.size() - 4 * (groups - 1) : 4;
            std::string group = whole.substr(from, length);
            from += length;
            // A group of zeros is erased whole, and its unit is then left out too.
            group.erase(0, group.find_first_not_of('0'));
            const size_t unit = groups - 1 - g;  // 0: the ones, 1: 万, ...
            if (!group.empty()) {
                out += group + (unit == 0 ? std::string() : std::string(kUnits[3 - unit].second));
            }
        }
        return out;
    }
    for (const auto& [power, unit] : kUnits) {
        // More integer digits than the power means at least one whole unit. 12345.6 has five,
        // above 4, and becomes 1.23456万. The units must run from largest to smallest for this.
        if (Magnitude(d) > power) {
            d.exponent -= power;
            return FormatDecimal(d, false) + std::string(unit);
        }
    }
    return FormatDecimal(d, false);
}

std::string EnglishScaled(CDecimal d) {
    static constexpr CScale kScales[] = {{"trillion", 12}, {"billion", 9}, {"million", 6}};
    for (const CScale& s : kScales) {
        // 340000000 has nine digits: not above 9 for a billion, but above 6, so it gives "340
        // million".
        if (Magnitude(d) > s.power) {
            d.exponent -= s.power;
            return FormatDecimal(d, false) + " " + std::string(s.word);
        }
    }
    return FormatDecimal(d, true);
}

bool IsGroupedDecimal(std::string_view ascii) {
    const size_t point = ascii.find('.');
    const std::string_view whole = ascii.substr(0, point);
    if (point != std::string_view::npos &&
        (point + 1 == ascii.size() ||
         ascii.find_first_not_of("0123456789", point + 1) != std::string_view::npos)) {
        return false;
    }
    const size_t comma = whole.find(',');
    // Without a comma the search gives npos, which is above 3, so plain digits of any length are
    // judged here; "1234,567" fails here.
    if (whole.empty() || comma == 0 || comma > 3) {
        return comma == std::string_view::npos && !whole.empty() &&
               whole.find_first_not_of("0123456789") == std::string_view::npos;
    }
    // Each step must land on a comma with three digits behind it, and the last group must end the
    // text.
    for (size_t at = comma; at < whole.size(); at += 4) {
        if (whole[at] != ',' || at + 4 > whole.size() ||
            whole.substr(at + 1, 3).find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string WithGroups(std::string_view ascii) {
    const size_t point = ascii.find('.');
    // Only the whole part is formatted, since FormatDecimal drops trailing zeros from decimals. An
    // empty whole part comes out as "0", so ".5" gives "0.5".
    CDecimal whole = ParseDecimal(ascii.substr(0, point));
    std::string out = FormatDecimal(whole, true);
    return point == std::string_view::npos ? out : out + std::string(ascii.substr(point));
}

}  // namespace gloss
