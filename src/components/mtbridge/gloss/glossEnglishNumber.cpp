#include "components/mtbridge/gloss/glossEnglishNumber.h"

#include <cctype>
#include <utility>

#include "components/mtbridge/gloss/glossAsciiScan.h"
#include "components/mtbridge/gloss/glossDecimal.h"
#include "components/mtbridge/gloss/glossUnitTable.h"

namespace gloss {
namespace {

// " million", " billion", ...: the power of ten and the bytes taken.
int ScaleAt(std::string_view text, size_t at, size_t* length) {
    static constexpr std::pair<std::string_view, int> kWords[] = {
        {"thousand", 3}, {"million", 6}, {"billion", 9}, {"trillion", 12}};
    if (at < text.size() && text[at] == ' ') {
        for (const auto& [word, power] : kWords) {
            if (size_t n = WordAt(text, at + 1, word); n > 0) {
                *length = n + 1;
                return power;
            }
        }
    }
    *length = 0;
    return 0;
}

// "a.m." / "p.m." (or "am" / "pm") after an optional blank.
std::string_view MeridiemAt(std::string_view text, size_t at, size_t* length) {
    const size_t start = at < text.size() && text[at] == ' ' ? at + 1 : at;
    for (auto [word, ja] : {std::pair<std::string_view, std::string_view>{"a.m.", "午前"},
                            {"p.m.", "午後"},
                            {"am", "午前"},
                            {"pm", "午後"},
                            {"A.M.", "午前"},
                            {"P.M.", "午後"}}) {
        if (size_t n = WordAt(text, start, word); n > 0) {
            *length = start + n - at;
            return ja;
        }
    }
    *length = 0;
    return {};
}

// "5 to 10 minutes", "2-8 degrees", "-5 to 5 %": a second number after the
// first and the unit both share, as Japanese says it ("～10分"); the bytes
// from `at`, 0 when no range of a known unit follows.
size_t RangeAfter(std::string_view text, size_t at, std::string* japanese) {
    size_t i = at;
    for (std::string_view to : {" to ", " - ", "-"}) {
        if (text.substr(i, to.size()) == to) {
            i += to.size();
            break;
        }
    }
    const size_t sign = i > at ? SignAt(text, i) : 0;
    const size_t digits = i > at ? NumberLength(text, i + sign) : 0;
    if (digits == 0) {
        return 0;
    }
    std::string unit;
    const size_t unitLength = UnitAfter(text, i + sign + digits, &unit);
    if (unitLength == 0) {
        return 0;
    }
    *japanese += "～" + std::string(text.substr(i, sign + digits)) + unit;
    return i + sign + digits + unitLength - at;
}

}  // namespace

size_t CurrencyAt(std::string_view text, size_t at, std::string_view* unit) {
    static constexpr std::pair<std::string_view, std::string_view> kSigns[] = {
        {"$", "ドル"}, {"\\", "円"}, {"\x81\x8F", "円"}};
    for (const auto& [sign, japanese] : kSigns) {
        if (at < text.size() && text.substr(at, sign.size()) == sign) {
            const size_t length = sign.size() + (text.substr(at + sign.size(), 1) == " " ? 1 : 0);
            *unit = japanese;
            return IsDigitAt(text, at + length) ? length : 0;
        }
    }
    return 0;
}

// The unit after an English amount as the Japanese counter ("%", " percent",
// " people", " hours"), added to japanese; the bytes taken.
size_t UnitAfter(std::string_view text, size_t at, std::string* japanese) {
    if (at < text.size() && text[at] == '%') {
        *japanese += "%";
        return 1;
    }
    if (size_t n = WordAt(text, at, " percent"); n > 0) {
        *japanese += "%";
        return n;
    }
    // "6 hours", "a 10-minute break".
    size_t length = 0;
    const CglossUnit* unit = at < text.size() && (text[at] == ' ' || text[at] == '-')
                                 ? UnitOfEnglishAt(text, at + 1, &length)
                                 : nullptr;
    if (unit == nullptr) {
        return 0;
    }
    *japanese += unit->japanese;
    return length + 1;
}

// A plus or minus sign that belongs to the number right after it ("-40",
// "+3.5", "-$40"): 1, or 0 when the byte is none or a word runs into it.
size_t SignAt(std::string_view text, size_t at) {
    if (at >= text.size() || (text[at] != '-' && text[at] != '+') ||
        (at > 0 && IsAlnumAt(text, at - 1))) {
        return 0;
    }
    std::string_view currency;
    return IsDigitAt(text, at + 1) || CurrencyAt(text, at + 1, &currency) > 0 ? 1 : 0;
}

CglossLiteral NumberAt(std::string_view text, size_t at) {
    const size_t signLength = SignAt(text, at);
    const std::string sign(text.substr(at, signLength));
    std::string_view currency;
    const size_t start = at + signLength + CurrencyAt(text, at + signLength, &currency);
    const bool currencySign = start > at + signLength;
    const size_t digits = NumberLength(text, start);
    if (digits == 0) {
        return {};
    }
    size_t i = start + digits;
    const std::string number(text.substr(start, digits));
    // Times: "3:30", "3:30 p.m.", "3 p.m.", "08:00:30".
    if (signLength == 0 && !currencySign && number.find_first_of(".,") == std::string::npos &&
        digits <= 2) {
        std::string minutes;
        std::string seconds;
        if (i + 2 < text.size() && text[i] == ':' && NumberLength(text, i + 1) == 2) {
            minutes = std::string(text.substr(i + 1, 2));
            i += 3;
            if (i + 2 < text.size() && text[i] == ':' && NumberLength(text, i + 1) == 2) {
                seconds = std::string(text.substr(i + 1, 2));
                i += 3;
            }
        }
        size_t meridiemLength = 0;
        const std::string_view meridiem = MeridiemAt(text, i, &meridiemLength);
        if (!minutes.empty() || !meridiem.empty()) {
            std::string time = std::string(meridiem) + std::to_string(SmallNumber(number)) + "時";
            if (!minutes.empty() && (minutes != "00" || !seconds.empty())) {
                time += std::to_string(SmallNumber(minutes)) + "分";
            }
            if (!seconds.empty()) {
                time += std::to_string(SmallNumber(seconds)) + "秒";
            }
            return {i + meridiemLength - at, time, false};
        }
    }
    std::string japanese = sign + number;
    if (!currencySign) {
        if (const size_t range = RangeAfter(text, i, &japanese); range > 0) {
            return {i + range - at, japanese, false};
        }
    }
    // "12-15", "1-800-555", "3/15/2024", "1/2": numbers joined by hyphens or
    // slashes stay as written; a slashed date's order is its country's.
    size_t joined = i;
    while (!currencySign && joined + 1 < text.size() &&
           (text[joined] == '-' || text[joined] == '/') && IsDigitAt(text, joined + 1)) {
        joined += 1 + NumberLength(text, joined + 1);
    }
    if (joined > i && !IsAlnumAt(text, joined)) {
        return {joined - at, std::string(text.substr(at, joined - at)), false};
    }
    if (IsAlnumAt(text, i)) {
        return {};  // "3rd", "4x4": words, not numbers
    }
    size_t scaleLength = 0;
    const int power = ScaleAt(text, i, &scaleLength);
    i += scaleLength;
    CDecimal value = ParseDecimal(number);
    value.exponent += power;
    japanese = sign + (power > 0 ? JapaneseScaled(value) : number);
    if (currencySign) {
        japanese += currency;
    } else if (const size_t unit = UnitAfter(text, i, &japanese); unit > 0) {
        i += unit;
        // "1.2 meters wide": the dimension measured goes first, 幅1.2メートル.
        static constexpr std::pair<std::string_view, std::string_view> kDimensions[] = {
            {" wide", "幅"},   {" deep", "奥行き"}, {" high", "高さ"},
            {" tall", "高さ"}, {" long", "長さ"},   {" thick", "厚さ"}};
        for (const auto& [word, dimension] : kDimensions) {
            if (const size_t n = WordAt(text, i, word); n > 0) {
                // Beside a width, depth is how far back a thing goes, 奥行き.
                const bool across = text.substr(0, at).find(" wide") != std::string_view::npos;
                japanese.insert(0, word == " deep" && !across ? "深さ" : dimension);
                i += n;
                break;
            }
        }
    }
    return {i - at, japanese, false};
}

CglossLiteral QualifiedNumberAt(std::string_view text, size_t at) {
    // A bound is said after the number: "at most 7 kg" 7kg以下, "more than
    // 50" 50超, "under 6" 6未満.
    struct Qualifier {
        std::string_view word;
        std::string_view before;
        std::string_view after = {};
    };
    static constexpr Qualifier kWords[] = {
        {"about ", "約"},         {"approximately ", "約"},   {"roughly ", "約"},
        {"around ", "約"},        {"approx. ", "約"},         {"some ", "約"},
        {"nearly ", "ほぼ"},      {"almost ", "ほぼ"},        {"minus ", "-"},
        {"at most ", "", "以下"}, {"more than ", "", "超"},   {"over ", "", "超"},
        {"under ", "", "未満"},   {"less than ", "", "未満"}, {"fewer than ", "", "未満"},
        {"up to ", "", "まで"}};
    // "twice": a count of times of its own ("twice as large" is a multiple).
    if (const size_t n = WordAt(text, at, "twice") + WordAt(text, at, "Twice");
        n > 0 && text.substr(at + n, 4) != " as ") {
        return {n, "2回", false};
    }
    for (const auto& [word, japanese, after] : kWords) {
        const size_t n = word.size();
        if (text.size() - at <= n ||
            std::tolower(static_cast<unsigned char>(text[at])) != word[0] ||
            text.substr(at + 1, n - 1) != word.substr(1)) {
            continue;
        }
        if (std::string_view unit;
            !IsDigitAt(text, at + n) && CurrencyAt(text, at + n, &unit) == 0) {
            return {};
        }
        const CglossLiteral number = NumberAt(text, at + n);
        if (number.length == 0 || number.japanese.starts_with("午")) {
            return {};  // "about 3 p.m." is a time, said otherwise
        }
        if (!after.empty() &&
            (number.japanese.find("～") != std::string::npos ||
             (at >= 3 && (text.substr(at - 3, 3) == "no " || text.substr(at - 3, 3) == "No ")))) {
            return {};  // "under 5 to 10", "no more than 5": no plain bound
        }
        return {n + number.length, std::string(japanese) + number.japanese + std::string(after),
                false};
    }
    return {};
}

}  // namespace gloss
