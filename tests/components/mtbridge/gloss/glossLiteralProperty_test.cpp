// Random sentences in both directions carrying numbers in every width and
// separator, amounts with 万/億 or thousand/million, currency signs,
// symbols, dotted numbers, versions, times, ratios and addresses, signed
// numbers, times with seconds, units and counters after a number, and
// codes: whatever the words around them, the translation holds each of
// them. A number holds when the target says the same value with the same
// sign (widths and groupings aside, 万 and 億 read as ten thousands and
// hundred millions); a dotted number, version, time, address or code when
// it stands in the target as written (widths aside); a currency sign or
// unit when it or its word (ドル for $, yen for 円, 時間 for hours) does; a
// counter English has no word for when no dictionary note on it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossUtf8Translator.h"

namespace literal_property {

// A value as digits times a power of ten, with the digits' trailing zeros
// moved into the power, so 1.20万 and 12,000 compare equal.
struct Value {
    std::int64_t digits = 0;
    int exponent = 0;
    bool operator==(const Value&) const = default;
};

Value Normal(std::int64_t digits, int exponent) {
    while (digits != 0 && digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return {digits, digits == 0 ? 0 : exponent};
}

Value Sum(Value a, Value b) {
    if (a.digits == 0) {
        return b;
    }
    if (b.digits == 0) {
        return a;
    }
    while (a.exponent > b.exponent) {
        a.digits *= 10;
        --a.exponent;
    }
    while (b.exponent > a.exponent) {
        b.digits *= 10;
        --b.exponent;
    }
    return Normal(a.digits + b.digits, a.exponent);
}

// Full-width ASCII forms (！ to ～) as ASCII, the ideographic and
// half-width commas a number may group with as commas, and the minus sign
// and hyphen as "-"; UTF-8 in and out.
std::string Narrow(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xEF && i + 2 < utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
            const unsigned code = 0xF000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
            if (code == 0xFF64) {  // ､
                out += ',';
                i += 3;
                continue;
            }
        }
        if (utf8.substr(i, 3) == "−" || utf8.substr(i, 3) == "‐") {
            out += '-';
            i += 3;
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return out;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Every value the (narrowed) text states: digits grouped by commas with a
// decimal point, scaled by the words or kanji after them, negative after a
// minus that no letter or digit comes before ("-5", not "10-3" or "TS-9");
// runs with two points or more, colons or slashes are not values.
std::vector<Value> ValuesIn(std::string_view text) {
    struct Scale {
        std::string_view word;
        int power;
    };
    static constexpr Scale kScales[] = {
        {" thousand", 3}, {" million", 6}, {" billion", 9}, {" trillion", 12},
        {"千", 3},        {"万", 4},       {"億", 8},       {"兆", 12},
    };
    std::vector<Value> values;
    Value pending;  // 3億 waiting for its 4000万
    bool open = false;
    for (size_t i = 0; i < text.size();) {
        if (!IsDigit(text[i]) || (i > 0 && (IsDigit(text[i - 1]) || text[i - 1] == '.'))) {
            if (open && !IsDigit(text[i])) {
                values.push_back(pending);
                open = false;
                pending = {};
            }
            ++i;
            continue;
        }
        std::int64_t digits = 0;
        int exponent = 0;
        bool point = false;
        bool plain = true;
        size_t j = i;
        for (; j < text.size(); ++j) {
            const char c = text[j];
            const bool digitAfter = j + 1 < text.size() && IsDigit(text[j + 1]);
            if (IsDigit(c)) {
                digits = digits * 10 + (c - '0');
                exponent -= point ? 1 : 0;
            } else if (c == ',' && digitAfter && !point) {
            } else if (c == '.' && digitAfter) {
                plain = plain && !point;
                point = true;
            } else {
                plain = plain && !((c == ':' || c == '/') && digitAfter);
                break;
            }
        }
        if (!plain) {
            while (j < text.size() && (IsDigit(text[j]) || text[j] == '.' || text[j] == ':' ||
                                       text[j] == '/' || text[j] == ',')) {
                ++j;
            }
            i = j;
            continue;
        }
        const bool negative = i > 0 && text[i - 1] == '-' &&
                              (i < 2 || std::isalnum(static_cast<unsigned char>(text[i - 2])) == 0);
        Value value = Normal(negative ? -digits : digits, exponent);
        for (int k = 0; k < 2; ++k) {  // 5千万: 千 then 万
            for (const Scale& s : kScales) {
                if (text.substr(j, s.word.size()) == s.word) {
                    value.exponent += value.digits == 0 ? 0 : s.power;
                    j += s.word.size();
                    break;
                }
            }
        }
        // 3億 runs on into the 4000万 after it.
        const bool more = value.exponent >= 4 && j < text.size() && IsDigit(text[j]);
        pending = Sum(pending, value);
        open = true;
        if (!more) {
            values.push_back(pending);
            pending = {};
            open = false;
        }
        i = j;
    }
    if (open) {
        values.push_back(pending);
    }
    return values;
}

// What one filler puts in a sentence and what its translation must hold.
struct Filler {
    std::string text;           // UTF-8 as the source writes it
    std::vector<Value> values;  // values the target states
    // Each held as written (widths aside) in one of its forms.
    std::vector<std::vector<std::string>> held;
    std::string absent;  // what the target must not say, if anything
    std::string kind;
};

class Generator {
  public:
    explicit Generator(std::uint32_t seed) : m_random(seed) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool Coin() { return Pick(2) == 0; }

    // Digits of n, full width when asked, grouped by threes with sep.
    static std::string Digits(std::int64_t n, bool wide, std::string_view sep) {
        std::string plain = std::to_string(n);
        if (!sep.empty()) {
            for (int at = static_cast<int>(plain.size()) - 3; at > 0; at -= 3) {
                plain.insert(static_cast<size_t>(at), "\x01");
            }
        }
        std::string out;
        for (char c : plain) {
            if (c == '\x01') {
                out += sep;
            } else if (wide) {
                out +=
                    std::string("０１２３４５６７８９").substr(static_cast<size_t>(c - '0') * 3, 3);
            } else {
                out += c;
            }
        }
        return out;
    }

    std::int64_t Whole() {
        static constexpr std::int64_t kTops[] = {10, 1000, 100000, 10000000, 1000000000};
        return 1 + std::uniform_int_distribution<std::int64_t>(0, kTops[Pick(5)] - 2)(m_random);
    }

    // A Japanese amount: plain, grouped in any width and separator, with a
    // decimal part, or in 千, 万 and 億.
    Filler JapaneseNumber() {
        const bool wide = Coin();
        static constexpr std::string_view kSeps[] = {"", ",", "，", "､"};
        const std::string_view sep = kSeps[Pick(4)];
        const std::string point = wide && Coin() ? "．" : ".";
        Filler f;
        f.kind = "number";
        switch (Pick(5)) {
            case 0: {  // 12.5, １，２３４．５
                const std::int64_t whole = Whole();
                const int fraction = 1 + Pick(99);
                f.text = Digits(whole, wide, sep) + point + Digits(fraction, wide, "");
                f.values.push_back(
                    Normal(whole * (fraction < 10 ? 10 : 100) + fraction, fraction < 10 ? -1 : -2));
                break;
            }
            case 1: {  // 1,200万, 3億, 1.5億
                const std::int64_t n = 1 + Pick(9999);
                const bool decimal = n < 100 && Coin();
                const int power = Coin() ? 4 : 8;
                const std::string unit = power == 4 ? "万" : "億";
                if (decimal) {
                    const int tenth = 1 + Pick(9);
                    f.text = Digits(n, wide, "") + point + Digits(tenth, wide, "") + unit;
                    f.values.push_back(Normal(n * 10 + tenth, power - 1));
                } else {
                    f.text = Digits(n, wide, sep) + unit;
                    f.values.push_back(Normal(n, power));
                }
                break;
            }
            case 2: {  // 3億4500万
                const std::int64_t high = 1 + Pick(99);
                const std::int64_t low = 1 + Pick(9999);
                f.text = Digits(high, wide, "") + "億" + Digits(low, wide, sep) + "万";
                f.values.push_back(Normal(high * 10000 + low, 4));
                break;
            }
            case 3: {  // 5千, 5千万
                const std::int64_t n = 1 + Pick(9);
                const bool man = Coin();
                f.text = Digits(n, wide, "") + "千" + (man ? "万" : "");
                f.values.push_back(Normal(n, man ? 7 : 3));
                break;
            }
            default: {
                const std::int64_t n = Whole();
                f.text = Digits(n, wide, sep);
                f.values.push_back(Normal(n, 0));
                break;
            }
        }
        return f;
    }

    // An English amount: grouped or not, with a decimal part, or with
    // thousand, million or billion.
    Filler EnglishNumber() {
        Filler f;
        f.kind = "number";
        const std::string_view sep = Coin() ? "," : "";
        switch (Pick(3)) {
            case 0: {
                const std::int64_t whole = Whole();
                const int fraction = 1 + Pick(99);
                f.text = Digits(whole, false, sep) + "." + std::to_string(fraction);
                f.values.push_back(
                    Normal(whole * (fraction < 10 ? 10 : 100) + fraction, fraction < 10 ? -1 : -2));
                break;
            }
            case 1: {
                static constexpr std::pair<std::string_view, int> kScales[] = {
                    {"thousand", 3}, {"million", 6}, {"billion", 9}};
                const auto& [word, power] = kScales[Pick(3)];
                const std::int64_t n = 1 + Pick(999);
                if (n < 100 && Coin()) {
                    const int tenth = 1 + Pick(9);
                    f.text =
                        std::to_string(n) + "." + std::to_string(tenth) + " " + std::string(word);
                    f.values.push_back(Normal(n * 10 + tenth, power - 1));
                } else {
                    f.text = std::to_string(n) + " " + std::string(word);
                    f.values.push_back(Normal(n, power));
                }
                break;
            }
            default: {
                const std::int64_t n = Whole();
                f.text = Digits(n, false, sep);
                f.values.push_back(Normal(n, 0));
                break;
            }
        }
        return f;
    }

    // Dotted numbers, versions, times, ratios and addresses; wide forms
    // only on the Japanese side.
    Filler Written(bool japanese) {
        auto number = [&](int most) { return std::to_string(Pick(most)); };
        Filler f;
        std::string plain;
        switch (Pick(japanese ? 7 : 8)) {
            case 0:
                f.kind = "dotted";
                plain = number(20) + "." + number(20) + "." + number(20);
                break;
            case 1:
                f.kind = "dotted";
                plain = number(256) + "." + number(256) + "." + number(256) + "." + number(256);
                break;
            case 2:
                f.kind = "version";
                plain = "v" + number(10) + "." + number(20) + "." + number(20);
                break;
            case 3: {  // English times read the Japanese way
                f.kind = "time";
                const std::string hours = std::to_string(10 + Pick(14));
                const std::string minutes = std::to_string(10 + Pick(50));
                plain = hours + ":" + minutes;
                f.held.push_back({plain, hours + "時" + minutes + "分"});
                break;
            }
            case 4:
                f.kind = "ratio";
                plain = std::to_string(2 + Pick(8)) + ":" + std::to_string(1 + Pick(9));
                break;
            case 5: {
                f.kind = "address";
                static constexpr std::string_view kAddresses[] = {
                    "https://www.example.com/docs/a.html", "http://example.org/v2/setup.zip",
                    "info@example.co.jp", "www.example.jp/news/2024"};
                plain = kAddresses[Pick(4)];
                f.text = plain;  // addresses are ASCII in either language
                f.held.push_back({plain});
                return f;
            }
            case 6:
                f.kind = "version";
                plain = "v" + number(10) + "." + number(10);
                break;
            default: {  // a blank after the sign ("v 2.10.1")
                f.kind = "version";
                plain = "v " + number(10) + "." + number(20) + "." + number(20);
                f.text = plain;
                f.held.push_back({plain});
                return f;
            }
        }
        if (f.held.empty()) {
            f.held.push_back({plain});
        }
        const bool wide = japanese && f.kind != "version" && Coin();
        for (char c : plain) {
            if (wide && IsDigit(c)) {
                f.text +=
                    std::string("０１２３４５６７８９").substr(static_cast<size_t>(c - '0') * 3, 3);
            } else if (wide && c == '.') {
                f.text += "．";
            } else if (wide && c == ':') {
                f.text += "：";
            } else {
                f.text += c;
            }
        }
        return f;
    }

    // A currency sign before an amount, with or without a blank after it.
    Filler Currency(bool japanese) {
        Filler f = japanese ? JapaneseNumber() : EnglishNumber();
        f.kind = "currency";
        const std::string blank = Coin() ? " " : "";
        if (japanese) {
            const bool yen = Coin();
            f.text = (yen ? "￥" : "＄") + f.text;
            f.held.push_back(yen ? std::vector<std::string>{"yen", "\\"}
                                 : std::vector<std::string>{"$", "dollar"});
        } else {
            static const std::vector<std::vector<std::string>> kSigns = {
                {"$", "ドル"}, {"\\", "円"}, {"£", "￡", "ポンド"}};
            static constexpr std::string_view kWritten[] = {"$", "¥", "£"};
            const int k = Pick(3);
            f.text = std::string(kWritten[k]) + blank + f.text;
            f.held.push_back(kSigns[static_cast<size_t>(k)]);
        }
        return f;
    }

    // A symbol between words or on a number.
    Filler Symbol(bool japanese) {
        Filler f;
        f.kind = "symbol";
        struct Form {
            std::string_view english;
            std::string_view japanese;
            std::string_view sign;
        };
        static constexpr Form kForms[] = {
            {"Fenwick & Hale", "フェンウィック＆ヘイル", "&"},
            {"R&D", "R&D", "&"},
            {"item #12", "＃１２", "#"},
            {"C++", "C++", "++"},
            {"3 + 4", "３＋４", "+"},
            {"15%", "１５％", "%"},
            {"@home", "＠home", "@"},
        };
        const Form& form = kForms[Pick(7)];
        f.text = japanese ? form.japanese : form.english;
        f.held.push_back({std::string(form.sign)});
        for (const Value& v : ValuesIn(Narrow(f.text))) {
            f.values.push_back(v);
        }
        return f;
    }

    // A whole number of one to four digits, full width when asked.
    std::pair<std::int64_t, std::string> Small(bool wide) {
        const std::int64_t n = 2 + Pick(Coin() ? 98 : 9998);
        return {n, Digits(n, wide, "")};
    }

    // A number with a minus sign of any width before it, perhaps with a
    // decimal part.
    Filler Signed(bool japanese) {
        Filler f;
        f.kind = "sign";
        const bool wide = japanese && Coin();
        auto [n, digits] = Small(wide);
        static constexpr std::string_view kMinus[] = {"-", "－", "−", "‐"};
        f.text = std::string(japanese ? kMinus[Pick(4)] : "-") + digits;
        if (Coin()) {
            const int tenth = 1 + Pick(9);
            f.text += (wide ? "．" : ".") + Digits(tenth, wide, "");
            f.values.push_back(Normal(-(n * 10 + tenth), -1));
        } else {
            f.values.push_back(Normal(-n, 0));
        }
        return f;
    }

    // A time of day with its seconds: 08:00:30, 8:05:30 p.m., 8時5分30秒.
    Filler Seconds(bool japanese) {
        Filler f;
        f.kind = "seconds";
        const int hours = Pick(24);
        const int minutes = Pick(60);
        const int seconds = Pick(60);
        auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
        const std::string h = std::to_string(hours);
        const std::string m = std::to_string(minutes);
        const std::string sec = std::to_string(seconds);
        if (japanese) {
            const bool wide = Coin();
            f.text = Digits(hours, wide, "") + "時" + Digits(minutes, wide, "") + "分" +
                     Digits(seconds, wide, "") + "秒";
            f.held.push_back({h + ":" + two(minutes) + ":" + two(seconds)});
        } else if (hours >= 1 && hours <= 12 && Coin()) {
            const bool pm = Coin();
            f.text = h + ":" + two(minutes) + ":" + two(seconds) + (pm ? " p.m." : " a.m.");
            f.held.push_back(
                {std::string(pm ? "午後" : "午前") + h + "時" + m + "分" + sec + "秒"});
        } else {
            f.text = two(hours) + ":" + two(minutes) + ":" + two(seconds);
            f.held.push_back({h + "時" + m + "分" + sec + "秒"});
        }
        return f;
    }

    // A number and the unit or counter after it, said as that unit; a
    // counter English has no word for leaves no note on it.
    Filler Unit(bool japanese, bool counter) {
        struct Form {
            std::string_view japanese;
            std::string_view english;
        };
        static constexpr Form kUnits[] = {
            {"時間", "hours"}, {"分", "minutes"}, {"秒", "seconds"}, {"週間", "weeks"},
            {"cm", "cm"},      {"kg", "kg"},      {"度", "degrees"}, {"ページ", "pages"},
            {"台", "units"},   {"冊", "copies"},  {"枚", "sheets"},  {"人", "people"},
            {"匹", ""},        {"本", ""},
        };
        Filler f;
        f.kind = "unit";
        const bool wide = japanese && Coin();
        auto [n, digits] = Small(wide);
        const Form& unit = japanese && counter ? kUnits[12 + Pick(2)] : kUnits[Pick(12)];
        f.text = digits + std::string(japanese ? unit.japanese : " " + std::string(unit.english));
        f.values.push_back(Normal(n, 0));
        if (japanese && unit.english.empty()) {
            f.kind = "counter";
            f.absent = "counter";
        } else {
            f.held.push_back({std::string(japanese ? unit.english : unit.japanese)});
        }
        return f;
    }

    // A code of letters, digits and joining marks: a model number in either
    // width, a postal code, an ISO date, a telephone number.
    Filler Code(bool japanese) {
        Filler f;
        f.kind = "code";
        auto letters = [&] {
            std::string out;
            for (int k = 2 + Pick(2); k > 0; --k) {
                out += static_cast<char>('A' + Pick(26));
            }
            return out;
        };
        std::string plain;
        switch (Pick(4)) {
            case 0:
                plain = letters() + "-" + std::to_string(100 + Pick(9900));
                break;
            case 1:
                plain = std::to_string(100 + Pick(900)) + "-" + std::to_string(1000 + Pick(9000));
                break;
            case 2:
                plain = std::to_string(2000 + Pick(40)) + "-" + Digits(10 + Pick(3), false, "") +
                        "-" + std::to_string(10 + Pick(19));
                break;
            default:
                plain = "(0" + std::to_string(3 + Pick(6)) + ") " +
                        std::to_string(1000 + Pick(9000)) + "-" + std::to_string(1000 + Pick(9000));
                break;
        }
        f.held.push_back({plain});
        const bool wide = japanese && plain[0] != '(' && Coin();
        for (char c : plain) {
            if (wide && c == '-') {
                f.text += "－";
            } else if (wide && std::isalnum(static_cast<unsigned char>(c)) != 0) {
                const unsigned code = 0xFF01u + static_cast<unsigned>(c - 0x21);
                f.text += static_cast<char>(0xEF);
                f.text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                f.text += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                f.text += c;
            }
        }
        return f;
    }

    // A sentence of the direction with one filler of a random kind, and the
    // filler.
    std::pair<std::string, Filler> Sentence(bool japanese) {
        static constexpr std::string_view kJapaneseAmounts[] = {"価格は{}円だ。",
                                                                "{}台を売った。",
                                                                "{}人が来た。",
                                                                "気温は{}度だ。",
                                                                "工場は{}個の部品を作った。",
                                                                "売上は{}ドルだった。",
                                                                "会員は{}名いる。",
                                                                "その数は{}だ。"};
        static constexpr std::string_view kJapaneseOther[] = {
            "それは{}だ。", "詳細は{}を見てください。", "私たちは{}を使う。",
            "新しい値は{}になった。"};
        static constexpr std::string_view kEnglishAmounts[] = {
            "It costs {} yen.", "They sold {} units.", "The town has {} people.",
            "The number is {}.", "We made {} parts last year."};
        static constexpr std::string_view kEnglishOther[] = {
            "It is {}.", "See {} for details.", "We use {} every day.", "The new value is {}."};
        Filler f;
        std::string_view frame;
        switch (Pick(6)) {
            case 0:
            case 1:
                f = japanese ? JapaneseNumber() : EnglishNumber();
                frame = japanese ? kJapaneseAmounts[Pick(8)] : kEnglishAmounts[Pick(5)];
                break;
            case 4: {
                const int kind = Pick(5);
                f = kind == 0   ? Signed(japanese)
                    : kind == 1 ? Seconds(japanese)
                    : kind == 2 ? Unit(japanese, false)
                    : kind == 3 ? Unit(japanese, true)
                                : Code(japanese);
                frame = japanese ? kJapaneseOther[Pick(4)] : kEnglishOther[Pick(4)];
                break;
            }
            case 2:
                f = Pick(3) == 0 ? Currency(japanese) : Written(japanese);
                frame = japanese ? kJapaneseOther[Pick(4)] : kEnglishOther[Pick(4)];
                break;
            default:
                f = Symbol(japanese);
                frame = japanese ? kJapaneseOther[Pick(4)] : kEnglishOther[Pick(4)];
                break;
        }
        std::string sentence(frame);
        sentence.replace(sentence.find("{}"), 2, f.text);
        return {sentence, f};
    }

  private:
    std::mt19937 m_random;
};

// What the translation lacks of the filler; empty when it holds it all.
std::string Missing(const Filler& f, const std::string& target) {
    const std::string narrow = Narrow(target);
    std::string missing;
    const std::vector<Value> values = ValuesIn(narrow);
    for (const Value& v : f.values) {
        if (std::find(values.begin(), values.end(), v) == values.end()) {
            missing += " value " + std::to_string(v.digits) + "e" + std::to_string(v.exponent);
        }
    }
    for (const std::vector<std::string>& choices : f.held) {
        bool found = false;
        for (const std::string& sign : choices) {
            found = found || narrow.find(sign) != std::string::npos;
        }
        missing += found ? "" : " " + choices.front();
    }
    if (!f.absent.empty() && target.find(f.absent) != std::string::npos) {
        missing += " (says " + f.absent + ")";
    }
    return missing;
}

TEST(LiteralProperty, ValuesReadAsTheyAreMeant) {
    const std::pair<const char*, std::vector<Value>> cases[] = {
        {"1,234.5 yen", {Normal(12345, -1)}},
        {"3億4000万円", {Normal(34, 7)}},
        {"$1.2 million", {Normal(12, 5)}},
        {"5千万", {Normal(5, 7)}},
        {"v2.10.1 and 10:30", {}},
        {"12 and 3,400", {Normal(12, 0), Normal(34, 2)}},
        {"-40 and 10 - 3, TS-900", {Normal(-4, 1), Normal(1, 1), Normal(3, 0), Normal(9, 2)}},
    };
    for (const auto& [text, values] : cases) {
        EXPECT_EQ(ValuesIn(text), values) << text;
    }
    EXPECT_EQ(Narrow("１２，５００､３"), "12,500,3");
    EXPECT_EQ(Narrow("−５‐３"), "-5-3");
}

TEST(LiteralProperty, EveryNumberSignAndAddressComesThroughInBothDirections) {
    testsupport::CglossUtf8Translator je(1);
    testsupport::CglossUtf8Translator ej(0);
    ASSERT_TRUE(je.Started() && ej.Started());
    Generator generator(84);
    constexpr int kSentences = 600;
    int failed = 0;
    for (int n = 0; n < kSentences; ++n) {
        const bool japanese = n % 2 == 0;
        const auto [sentence, filler] = generator.Sentence(japanese);
        const std::string target = (japanese ? je : ej).Translate(sentence);
        const std::string missing = Missing(filler, target);
        if (!missing.empty()) {
            ++failed;
            ADD_FAILURE() << filler.kind << ": " << sentence << " -> " << target << " lacks"
                          << missing;
        }
    }
    std::printf("literal property: %d of %d sentences hold\n", kSentences - failed, kSentences);
}

// A Japanese number with what is said around it: a counter (階, 条, 部, 名,
// 軒, 割), a word before or after it (約, 先着, 徒歩, 前後, 以上), a half
// (時間半, 時半) or a range (〜, 対), with the values and written forms its
// English must hold; 割 is read as tens of percent and a half as .5.
std::pair<std::string, Filler> CountedSentence(Generator& g) {
    const bool wide = g.Coin();
    auto digits = [&](std::int64_t n) { return Generator::Digits(n, wide, ""); };
    const std::int64_t n = 1 + g.Pick(9);
    const std::int64_t m = n + 1 + g.Pick(9);
    Filler f;
    std::string text;
    switch (g.Pick(12)) {
        case 0:
            text = "会議室は" + digits(n) + "階にある。";
            f.values = {Normal(n, 0)};
            f.absent = "floors";
            break;
        case 1:
            text = "第" + digits(m) + (g.Coin() ? "条" : "部") + "を読んだ。";
            f.values = {Normal(m, 0)};
            break;
        case 2:
            text = "試合は" + digits(m) + "対" + digits(n) + "で終わった。";
            f.values = {Normal(m, 0), Normal(n, 0)};
            break;
        case 3:
            text = "参加者は先着" + digits(m * 10) + "名様です。";
            f.values = {Normal(m * 10, 0)};
            break;
        case 4:
            text = "約" + digits(m) + "軒の店がある。";
            f.values = {Normal(m, 0)};
            break;
        case 5:
            text = digits(n) + (g.Coin() ? "割引きで買った。" : "割の人が来た。");
            f.values = {Normal(n * 10, 0)};
            break;
        case 6:
            text = "駅から徒歩" + digits(m) + "分の場所にある。";
            f.values = {Normal(m, 0)};
            break;
        case 7:
            text = digits(n) + (g.Coin() ? "時間半" : "年半") + "かかる。";
            f.values = {Normal(n * 10 + 5, -1)};
            break;
        case 8:
            text = "会議は" + digits(n) + "時半に始まる。";
            f.held = {{std::to_string(n) + ":30"}};
            break;
        case 9: {
            const std::int64_t man = 1 + g.Pick(99);
            text = "価格は" + digits(man) + "万円" + (g.Coin() ? "前後" : "以上") + "だ。";
            f.values = {Normal(man, 4)};
            break;
        }
        case 10: {
            const std::int64_t end = 12 + g.Pick(12);
            text = "営業時間は" + digits(n) + "時〜" + digits(end) + "時です。";
            f.held = {{std::to_string(n) + ":00"}, {std::to_string(end) + ":00"}};
            break;
        }
        default:
            text = digits(n) + (g.Coin() ? "～" : "〜") + digits(m) + "人が来た。";
            f.values = {Normal(n, 0), Normal(m, 0)};
            break;
    }
    f.kind = "counted";
    f.text = text;
    return {text, f};
}

TEST(LiteralProperty, EveryCountedNumberOfAJapaneseSentenceReachesTheEnglish) {
    testsupport::CglossUtf8Translator je(1);
    ASSERT_TRUE(je.Started());
    Generator generator(111);
    constexpr int kSentences = 200;
    int failed = 0;
    for (int n = 0; n < kSentences; ++n) {
        const auto [sentence, filler] = CountedSentence(generator);
        const std::string target = je.Translate(sentence);
        const std::string missing = Missing(filler, target);
        if (!missing.empty()) {
            ++failed;
            ADD_FAILURE() << sentence << " -> " << target << " lacks" << missing;
        }
    }
    std::printf("counted property: %d of %d sentences hold\n", kSentences - failed, kSentences);
}

// Whether the UTF-8 text holds a kana or kanji.
bool HoldsJapanese(std::string_view utf8) {
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if ((b0 & 0xF0) != 0xE0) {
            continue;
        }
        const unsigned code = ((b0 & 0x0Fu) << 12) |
                              ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
        if ((code >= 0x3041 && code <= 0x30FF) || (code >= 0x4E00 && code <= 0x9FFF)) {
            return true;
        }
    }
    return false;
}

// Sentences made only of words the dictionary holds, some in a spelling
// it lists otherwise (大通 for 大通り, お送り for 送る) and some names
// MeCab knows (田中): no Japanese is left in the English.
TEST(LiteralProperty, NoWordTheDictionaryHoldsIsLeftInJapanese) {
    testsupport::CglossUtf8Translator je(1);
    ASSERT_TRUE(je.Started());
    static constexpr std::string_view kSubjects[] = {"田中", "山田",     "佐藤", "鈴木", "彼",
                                                     "彼女", "学生たち", "父",   "会社"};
    static constexpr std::string_view kTimes[] = {"", "毎日", "昨日", "毎朝", "毎週"};
    static constexpr std::string_view kObjects[] = {"資料", "書類", "本", "手紙", "車", "新聞"};
    static constexpr std::string_view kVerbs[] = {"お送りします", "お届けします", "読む",
                                                  "書いた",       "買う",         "洗う"};
    static constexpr std::string_view kPlaces[] = {"大通", "駅", "公園", "東京", "図書館"};
    Generator g(7);
    constexpr int kSentences = 150;
    int failed = 0;
    for (int n = 0; n < kSentences; ++n) {
        auto pick = [&](auto& words) { return std::string(words[g.Pick(std::size(words))]); };
        const std::string sentence = g.Coin() ? pick(kSubjects) + "は" + pick(kTimes) +
                                                    pick(kObjects) + "を" + pick(kVerbs) + "。"
                                              : pick(kSubjects) + "は" + pick(kPlaces) + "に" +
                                                    (g.Coin() ? "いる" : "住む") + "。";
        const std::string target = je.Translate(sentence);
        if (HoldsJapanese(target)) {
            ++failed;
            ADD_FAILURE() << sentence << " -> " << target;
        }
    }
    std::printf("words property: %d of %d sentences hold\n", kSentences - failed, kSentences);
}

}  // namespace literal_property
