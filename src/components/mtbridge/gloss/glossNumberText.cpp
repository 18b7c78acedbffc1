#include "components/mtbridge/gloss/glossNumberText.h"

#include <array>
#include <cctype>

namespace gloss {
namespace {

// A decimal value as its digits times a power of ten, so scaling by 万 or
// million never rounds.
struct CDecimal {
    std::string digits;
    int exponent = 0;
};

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
    if (d.digits.size() <= fraction) {
        d.digits.insert(0, fraction - d.digits.size() + 1, '0');
    }
    std::string whole = d.digits.substr(0, d.digits.size() - fraction);
    std::string part = d.digits.substr(d.digits.size() - fraction);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!part.empty() && part.back() == '0') {
        part.pop_back();
    }
    if (groups) {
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

// Japanese counts in 万, 億 and 兆.
std::string JapaneseScaled(CDecimal d) {
    static constexpr std::pair<int, std::string_view> kUnits[] = {{12, "兆"}, {8, "億"}, {4, "万"}};
    for (const auto& [power, unit] : kUnits) {
        if (Magnitude(d) > power) {
            d.exponent -= power;
            return FormatDecimal(d, false) + std::string(unit);
        }
    }
    return FormatDecimal(d, false);
}

// English counts in thousands, millions and beyond.
std::string EnglishScaled(CDecimal d) {
    static constexpr CScale kScales[] = {{"trillion", 12}, {"billion", 9}, {"million", 6}};
    for (const CScale& s : kScales) {
        if (Magnitude(d) > s.power) {
            d.exponent -= s.power;
            return FormatDecimal(d, false) + " " + std::string(s.word);
        }
    }
    return FormatDecimal(d, true);
}

constexpr std::array<std::string_view, 12> kMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

struct CAbbreviation {
    std::string_view english;
    std::string_view japanese;
    bool titleAfterName;
};

// Abbreviations the engine knows; case counts ("US" is not "us").
constexpr CAbbreviation kAbbreviations[] = {
    {"Dr.", "博士", true},     {"Mr.", "氏", true},        {"Mrs.", "夫人", true},
    {"Ms.", "氏", true},       {"Prof.", "教授", true},    {"i.e.", "すなわち", false},
    {"e.g.", "例えば", false}, {"etc.", "など", false},    {"vs.", "対", false},
    {"approx.", "約", false},  {"U.S.", "米国", false},    {"U.K.", "英国", false},
    {"Inc.", "社", false},     {"Co.", "社", false},       {"Ltd.", "社", false},
    {"Corp.", "社", false},    {"Jr.", "ジュニア", false}, {"St.", "セント", false},
};

// A whole number of one to four ASCII digits; -1 for anything else, so a
// long run of digits never overflows.
int SmallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) {
        return -1;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsAlnumAt(std::string_view text, size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

bool IsDigitAt(std::string_view text, size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
}

// Digits with thousands groups and a decimal part: "1,200.5". 0 when none.
size_t NumberLength(std::string_view text, size_t at) {
    size_t i = at;
    while (IsDigitAt(text, i)) {
        ++i;
    }
    if (i == at) {
        return 0;
    }
    while (i + 3 < text.size() && text[i] == ',' && IsDigitAt(text, i + 1) &&
           IsDigitAt(text, i + 2) && IsDigitAt(text, i + 3) && !IsDigitAt(text, i + 4)) {
        i += 4;
    }
    if (i + 1 < text.size() && text[i] == '.' && IsDigitAt(text, i + 1)) {
        i += 1;
        while (IsDigitAt(text, i)) {
            ++i;
        }
    }
    return i - at;
}

// A word of the text at `at` followed by no letter or digit; its length, or 0.
size_t WordAt(std::string_view text, size_t at, std::string_view word) {
    if (text.substr(at, word.size()) != word ||
        (word.back() != '.' && IsAlnumAt(text, at + word.size()))) {
        return 0;
    }
    return word.size();
}

// " million", " billion", ...: the power of ten and the bytes taken.
int ScaleAt(std::string_view text, size_t at, size_t* length) {
    static constexpr CScale kWords[] = {
        {"thousand", 3}, {"million", 6}, {"billion", 9}, {"trillion", 12}};
    if (at < text.size() && text[at] == ' ') {
        for (const CScale& s : kWords) {
            if (size_t n = WordAt(text, at + 1, s.word); n > 0) {
                *length = n + 1;
                return s.power;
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

CglossLiteral DateAt(std::string_view text, size_t at) {
    for (size_t m = 0; m < kMonths.size(); ++m) {
        const size_t name = WordAt(text, at, kMonths[m]);
        if (name == 0) {
            continue;
        }
        const std::string month = std::to_string(m + 1) + "月";
        size_t i = at + name;
        if (i < text.size() && text[i] == ' ' && IsDigitAt(text, i + 1)) {
            const size_t digits = NumberLength(text, i + 1);
            const std::string number(text.substr(i + 1, digits));
            if (digits == 4 && !IsAlnumAt(text, i + 1 + digits)) {
                return {i + 1 + digits - at, number + "年" + month, false};
            }
            const int day = SmallNumber(number);
            if (day >= 1 && day <= 31) {
                i += 1 + digits;
                for (std::string_view suffix : {"st", "nd", "rd", "th"}) {
                    i += WordAt(text, i, suffix);
                }
                if (IsAlnumAt(text, i)) {
                    break;
                }
                std::string date = month + number + "日";
                if (text.substr(i, 2) == ", " && NumberLength(text, i + 2) == 4 &&
                    !IsAlnumAt(text, i + 6)) {
                    date = std::string(text.substr(i + 2, 4)) + "年" + date;
                    i += 6;
                }
                return {i - at, date, false};
            }
        }
        // "May" alone is as often the verb; other month names stand alone.
        if (m != 4) {
            return {name, month, false};
        }
    }
    return {};
}

CglossLiteral NumberAt(std::string_view text, size_t at) {
    const bool dollar = text[at] == '$';
    const size_t start = dollar ? at + 1 : at;
    const size_t digits = NumberLength(text, start);
    if (digits == 0) {
        return {};
    }
    size_t i = start + digits;
    const std::string number(text.substr(start, digits));
    // Times: "3:30", "3:30 p.m.", "3 p.m.".
    if (!dollar && number.find_first_of(".,") == std::string::npos && digits <= 2) {
        std::string minutes;
        if (i + 2 < text.size() && text[i] == ':' && NumberLength(text, i + 1) == 2) {
            minutes = std::string(text.substr(i + 1, 2));
            i += 3;
        }
        size_t meridiemLength = 0;
        const std::string_view meridiem = MeridiemAt(text, i, &meridiemLength);
        if (!minutes.empty() || !meridiem.empty()) {
            std::string time = std::string(meridiem) + std::to_string(SmallNumber(number)) + "時";
            if (!minutes.empty() && minutes != "00") {
                time += std::to_string(SmallNumber(minutes)) + "分";
            }
            return {i + meridiemLength - at, time, false};
        }
    }
    if (IsAlnumAt(text, i)) {
        return {};  // "3rd", "4x4": words, not numbers
    }
    size_t scaleLength = 0;
    const int power = ScaleAt(text, i, &scaleLength);
    i += scaleLength;
    CDecimal value = ParseDecimal(number);
    value.exponent += power;
    std::string japanese = power > 0 ? JapaneseScaled(value) : number;
    if (dollar) {
        japanese += "ドル";
    } else if (i < text.size() && text[i] == '%') {
        japanese += "%";
        ++i;
    } else if (size_t n = WordAt(text, i, " percent"); n > 0) {
        japanese += "%";
        i += n;
    } else {
        for (auto [word, unit] : {std::pair<std::string_view, std::string_view>{" dollars", "ドル"},
                                  {" yen", "円"},
                                  {" degrees", "度"}}) {
            if (size_t n = WordAt(text, i, word); n > 0) {
                japanese += unit;
                i += n;
                break;
            }
        }
    }
    return {i - at, japanese, false};
}

CglossLiteral AbbreviationAt(std::string_view text, size_t at) {
    for (const CAbbreviation& a : kAbbreviations) {
        if (size_t n = WordAt(text, at, a.english); n > 0) {
            return {n, std::string(a.japanese), a.titleAfterName};
        }
    }
    // Unknown abbreviations with inner points ("U.N.", "Ph.D.") stay as written.
    size_t i = at;
    int pieces = 0;
    for (;;) {
        size_t letters = 0;
        while (i + letters < text.size() &&
               std::isalpha(static_cast<unsigned char>(text[i + letters])) != 0 && letters < 3) {
            ++letters;
        }
        if (letters == 0 || i + letters >= text.size() || text[i + letters] != '.') {
            break;
        }
        i += letters + 1;
        ++pieces;
    }
    if (pieces >= 2 && !IsAlnumAt(text, i)) {
        return {i - at, std::string(text.substr(at, i - at)), false};
    }
    return {};
}

}  // namespace

CglossLiteral EnglishLiteralAt(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return {};
    }
    const auto c = static_cast<unsigned char>(text[at]);
    if (std::isdigit(c) != 0 || (c == '$' && IsDigitAt(text, at + 1))) {
        return NumberAt(text, at);
    }
    if (std::isalpha(c) == 0) {
        return {};
    }
    if (CglossLiteral date = DateAt(text, at); date.length > 0) {
        return date;
    }
    return AbbreviationAt(text, at);
}

std::string AsciiNumber(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (std::isdigit(c) != 0 || c == '.' || c == ',') {
            out += static_cast<char>(c);
            ++i;
        } else if (utf8.substr(i, 3) >= "０" && utf8.substr(i, 3) <= "９" && i + 3 <= utf8.size()) {
            out += static_cast<char>('0' + (static_cast<unsigned char>(utf8[i + 2]) - 0x90));
            i += 3;
        } else if (utf8.substr(i, 3) == "．") {
            out += '.';
            i += 3;
        } else if (utf8.substr(i, 3) == "，") {
            out += ',';
            i += 3;
        } else {
            return {};
        }
    }
    if (out.empty() || std::isdigit(static_cast<unsigned char>(out.front())) == 0) {
        return {};
    }
    return out;
}

size_t LeadingNumberLength(std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        if (std::isdigit(static_cast<unsigned char>(utf8[i])) != 0) {
            ++i;
        } else if (utf8.substr(i, 3) >= "０" && utf8.substr(i, 3) <= "９" && i + 3 <= utf8.size()) {
            i += 3;
        } else {
            break;
        }
    }
    return i < utf8.size() ? i : 0;
}

std::string EnglishOfJapaneseNumber(const std::vector<std::string>& parts, size_t* used) {
    *used = 1;
    const std::string& number = parts[0];
    auto at = [&](size_t i) -> std::string_view {
        return i < parts.size() ? std::string_view(parts[i]) : std::string_view();
    };
    auto isNumber = [&](size_t i) { return i < parts.size() && !AsciiNumber(parts[i]).empty(); };
    const bool whole = number.find_first_of(".,") == std::string::npos;
    // Dates: 2024年3月3日, 3月3日, 3月, 2024年.
    if (whole) {
        std::string year;
        size_t i = 0;
        if (at(1) == "年") {
            year = number;
            i = 2;
        }
        std::string month;
        std::string day;
        if ((i == 0 || isNumber(i)) && at(i + 1) == "月") {
            const int m = SmallNumber(i == 0 ? number : parts[i]);
            if (m >= 1 && m <= 12) {
                month = std::string(kMonths[static_cast<size_t>(m - 1)]);
                i += 2;
                const int d = SmallNumber(at(i));
                if (d >= 1 && d <= 31 && at(i + 1) == "日") {
                    day = std::to_string(d);
                    i += 2;
                }
            }
        }
        if (!month.empty()) {
            *used = i;
            std::string date = month + (day.empty() ? "" : " " + day);
            return year.empty() ? date : date + (day.empty() ? " " : ", ") + year;
        }
        if (!year.empty()) {
            *used = 2;
            return year;
        }
        // Times: 3時, 3時30分.
        const int hours = SmallNumber(number);
        if (at(1) == "時" && hours >= 0 && hours <= 24) {
            *used = 2;
            const int minutes = SmallNumber(at(2));
            if (minutes >= 0 && minutes <= 59 && at(3) == "分") {
                *used = 4;
                return std::to_string(hours) + ":" + (minutes < 10 ? "0" : "") +
                       std::to_string(minutes);
            }
            return std::to_string(hours) + " o'clock";
        }
    }
    CDecimal value = ParseDecimal(number);
    size_t i = 1;
    static constexpr std::pair<std::string_view, int> kJapaneseScales[] = {
        {"万", 4}, {"億", 8}, {"兆", 12}};
    bool scaled = false;
    for (const auto& [unit, power] : kJapaneseScales) {
        if (at(i) == unit) {
            value.exponent += power;
            scaled = true;
            ++i;
            break;
        }
    }
    const std::string english = scaled ? EnglishScaled(value) : FormatDecimal(value, true);
    const std::string written = scaled ? english : number;
    *used = i + 1;
    if (at(i) == "ドル") {
        return "$" + english;
    }
    if (at(i) == "円") {
        return english + " yen";
    }
    if (at(i) == "度") {
        return written + " degrees";
    }
    if (at(i) == "％" || at(i) == "%") {
        return written + "%";
    }
    *used = i;
    return written;
}

}  // namespace gloss
