/*
 * Turns the number words of Japanese text into decimal figures: digit morphemes are joined, kanji
 * and mixed numerals are folded into a figure with at most one multiplier after it, and an era
 * year becomes a Western one. For folding, ItemOf classifies each part, ReadRun adds up the parts
 * that continue one number, and Scaled writes the sum. SplitMultipliers and IsKanjiNumeral apply
 * the same classification one character at a time. Nothing is kept between calls; the shared data
 * are constant tables.
 */
#include "components/mtbridge/gloss/glossJapaneseNumeral.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/codePage.h"

namespace gloss {
namespace {

// The index is the digit's value, so the order from 〇 to 九 must stay.
constexpr std::array<std::string_view, 10> kKanjiDigits = {"〇", "一", "二", "三", "四",
                                                           "五", "六", "七", "八", "九"};
constexpr size_t kKanjiBytes = 3;  // every kanji digit and multiplier in UTF-8

// Past this a run reads as no number: 9999兆 is the largest the engine says.
constexpr std::uint64_t kLargest = 10'000'000'000'000'000ull;

// Units a lone kanji digit counts; before anything else it is part of a word.
constexpr std::string_view kCountedUnits[] = {"年", "月", "日", "時", "円", "ドル",
                                              "人", "名", "件", "社", "歳", "分の"};

// ASCII and kanji digits are kept apart because ReadRun merges only neighbouring kanji digits, and
// a lone ASCII number is passed on as written.
enum class Kind { kNone, kDigits, kKanjiDigits, kSmall, kLarge };

struct CItem {
    Kind kind = Kind::kNone;
    std::uint64_t value = 0;  // the digits' value, or the multiplier's power of ten
    // Needed beside the value because leading 〇 vanish from it: 〇五 has the value 5 but shifts what
    // stands before it by two places.
    size_t digits = 0;        // kanji digits: how many
};

int KanjiDigitAt(std::string_view text, size_t at) {
    for (size_t d = 0; d < kKanjiDigits.size(); ++d) {
        if (text.substr(at, kKanjiBytes) == kKanjiDigits[d]) {
            return static_cast<int>(d);
        }
    }
    return -1;
}

// The whole part must be of one class. 二十 as a single part is kNone, since 十 is no digit, and so
// is 14.5, because a point is not accepted.
CItem ItemOf(std::string_view part) {
    static constexpr std::pair<std::string_view, int> kSmall[] = {{"十", 1}, {"百", 2}, {"千", 3}};
    static constexpr std::pair<std::string_view, int> kLarge[] = {{"万", 4}, {"億", 8}, {"兆", 12}};
    for (const auto& [word, power] : kSmall) {
        if (part == word) {
            return {Kind::kSmall, static_cast<std::uint64_t>(power), 0};
        }
    }
    for (const auto& [word, power] : kLarge) {
        if (part == word) {
            return {Kind::kLarge, static_cast<std::uint64_t>(power), 0};
        }
    }
    CItem item;
    // Sixteen characters hold at most sixteen digits, so the value stays below kLargest and fits
    // 64 bits. Commas are skipped wherever they stand after the first character: 1,200 gives 1200.
    if (!part.empty() && part.size() <= 16 &&
        part.find_first_not_of("0123456789,") == std::string_view::npos && part[0] != ',') {
        item.kind = Kind::kDigits;
        for (char c : part) {
            item.value = c == ',' ? item.value : item.value * 10 + static_cast<unsigned>(c - '0');
        }
        return item;
    }
    if (part.empty() || part.size() % kKanjiBytes != 0 || part.size() > 16 * kKanjiBytes) {
        return {};
    }
    for (size_t at = 0; at < part.size(); at += kKanjiBytes) {
        const int d = KanjiDigitAt(part, at);
        if (d < 0) {
            return {};
        }
        item.value = item.value * 10 + static_cast<unsigned>(d);
        ++item.digits;
    }
    item.kind = Kind::kKanjiDigits;
    return item;
}

std::uint64_t Power(std::uint64_t power) {
    std::uint64_t p = 1;
    for (std::uint64_t k = 0; k < power; ++k) {
        p *= 10;
    }
    return p;
}

struct CRun {
    size_t length = 0;  // parts read
    std::uint64_t value = 0;
    std::uint64_t largest = 0;  // the power of its first 万, 億 or 兆; 0 when none
};

// The number the parts from `from` write: groups of four digits, each
// perhaps with 十 百 千 inside (in falling order), between 万 億 兆 (in
// falling order). Reading stops where the next part cannot continue it.
std::optional<CRun> ReadRun(const std::vector<CItem>& items, size_t from) {
    CRun run;
    // The sum inside the present group of four digits. Digits not yet multiplied wait in current,
    // which is optional so that a written 〇 differs from no digit at all.
    std::uint64_t section = 0;
    std::optional<std::uint64_t> current;
    // 99 lies above every power in use, so the first multiplier of either sort passes the
    // falling-order test.
    std::uint64_t lastSmall = 99;
    std::uint64_t lastLarge = 99;
    Kind previous = Kind::kNone;
    size_t i = from;
    for (; i < items.size(); ++i) {
        const CItem& item = items[i];
        if (item.kind == Kind::kDigits || item.kind == Kind::kKanjiDigits) {
            // Two numbers side by side are not one number unless both are kanji digits; the second
            // then ends the run.
            if (current && !(item.kind == Kind::kKanjiDigits && previous == Kind::kKanjiDigits)) {
                break;
            }
            // 二〇二四 may come a digit at a time.
            current = current ? *current * Power(item.digits) + item.value : item.value;
            if (*current >= kLargest) {
                return std::nullopt;
            }
        } else if (item.kind == Kind::kSmall) {
            // 千 after 百, or after more than one digit ("37千"), writes no number.
            if (item.value >= lastSmall || (current && *current > 9)) {
                break;
            }
            // A multiplier without a digit counts once, so 十 alone is 10. 二千二十四 adds 2000, then
            // 20, and leaves 4 in current.
            section += current.value_or(1) * Power(item.value);
            current.reset();
            lastSmall = item.value;
        } else if (item.kind == Kind::kLarge) {
            const std::uint64_t group = section + current.value_or(0);
            // A group must be 1 to 9999. On a break, section and current keep their values and are
            // added after the loop.
            if (item.value >= lastLarge || group == 0 || group >= 10'000) {
                break;
            }
            // For 3億4000万 this adds 300000000, then 40000000; largest stays 8 from 億, the first
            // and so the highest multiplier.
            run.value += group * Power(item.value);
            run.largest = run.largest == 0 ? item.value : run.largest;
            section = 0;
            current.reset();
            // Each new group may use 千 again, while lastLarge keeps falling through the whole run.
            lastSmall = 99;
            lastLarge = item.value;
        } else {
            break;
        }
        previous = item.kind;
    }
    // Adds what follows the last 万, 億 or 兆: 3万5千 has 5000 left here and becomes 35000.
    run.value += section + current.value_or(0);
    run.length = i - from;
    if (run.length == 0 || run.value >= kLargest) {
        return std::nullopt;
    }
    return run;
}

// value / 10^power in decimal, without trailing zeros: 340000000 over 8 is "3.4".
std::string Scaled(std::uint64_t value, std::uint64_t power) {
    std::string digits = std::to_string(value);
    if (power == 0) {
        return digits;
    }
    if (digits.size() <= power) {
        // Pads so that at least one digit stays before the point: 5 over 4 becomes 00005 and is
        // written 0.0005.
        digits.insert(0, power - digits.size() + 1, '0');
    }
    std::string fraction = digits.substr(digits.size() - power);
    digits.resize(digits.size() - power);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    return fraction.empty() ? digits : digits + "." + fraction;
}

bool IsCountedUnit(std::string_view part) {
    for (std::string_view unit : kCountedUnits) {
        if (part == unit) {
            return true;
        }
    }
    return false;
}

// The ASCII of a digit or number separator that starts text[at] ("４" is
// '4', "，" and "､" are ','), and its bytes; 0 for anything else.
char NumberCharAt(std::string_view text, size_t at, size_t* bytes) {
    static constexpr std::pair<std::string_view, char> kWide[] = {
        {"，", ','}, {"､", ','}, {"．", '.'}};
    const char c = text[at];
    if ((c >= '0' && c <= '9') || c == ',' || c == '.') {
        *bytes = 1;
        return c;
    }
    // In UTF-8 ０ to ９ are EF BC 90 to EF BC 99, so the comparison admits only these ten and the
    // last byte gives the digit.
    if (text.substr(at, 3) >= "０" && text.substr(at, 3) <= "９" && at + 3 <= text.size()) {
        *bytes = 3;
        return static_cast<char>('0' + (static_cast<unsigned char>(text[at + 2]) - 0x90));
    }
    for (const auto& [wide, ascii] : kWide) {
        if (text.substr(at, wide.size()) == wide) {
            *bytes = wide.size();
            return ascii;
        }
    }
    return 0;
}

// The ASCII of a text of digits and separators only; empty otherwise.
std::string NumberCharsOf(std::string_view utf8) {
    std::string ascii;
    for (size_t at = 0, bytes = 0; at < utf8.size(); at += bytes) {
        // NumberCharAt sets bytes for each character it accepts; for others it leaves bytes alone,
        // so the loop must return before advancing.
        const char c = NumberCharAt(utf8, at, &bytes);
        if (c == 0) {
            return {};
        }
        ascii += c;
    }
    return ascii;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Morphemes that join with nothing are passed on unchanged, full-width digits included. The
// surface is converted from Shift-JIS only for the test.
std::vector<CglossMorpheme> JoinNumberMorphemes(std::vector<CglossMorpheme> morphs) {
    std::vector<CglossMorpheme> out;
    for (size_t i = 0; i < morphs.size();) {
        std::string ascii = NumberCharsOf(plat::Utf8FromSjis(morphs[i].surface));
        if (ascii.empty() || !IsDigit(ascii.front())) {
            out.push_back(std::move(morphs[i++]));
            continue;
        }
        // Separators join only digits to digits, and no blank lies between.
        size_t end = i + 1;
        std::string joined = ascii;
        for (size_t j = i + 1; j < morphs.size(); ++j) {
            if (morphs[j].start != morphs[j - 1].start + morphs[j - 1].length) {
                break;
            }
            const std::string next = NumberCharsOf(plat::Utf8FromSjis(morphs[j].surface));
            if (next.empty()) {
                break;
            }
            joined += next;
            // Only a digit commits what was joined so far. In "3" "," "000" the comma is taken
            // once 000 follows; a comma after the last digit stays a morpheme of its own.
            if (IsDigit(next.back())) {
                end = j + 1;
                ascii = joined;
            }
        }
        if (end == i + 1) {
            out.push_back(std::move(morphs[i++]));
            continue;
        }
        CglossMorpheme number = std::move(morphs[i]);
        // The length spans the source text, so it can differ from the size of the ASCII surface.
        // At least two morphemes are joined here, so morphs[end - 1] is not the one just moved
        // from.
        number.length = morphs[end - 1].start + morphs[end - 1].length - number.start;
        // Digits, comma and point have the same bytes in Shift-JIS and UTF-8, so one string serves
        // all three fields.
        number.surface = ascii;
        number.base = ascii;
        number.baseUtf8 = ascii;
        number.reading.clear();
        number.kind = MorphKind::kNoun;
        number.detail = "数";
        out.push_back(std::move(number));
        i = end;
    }
    return out;
}

// 百万 becomes 百 and 万. Text with any other character, a single multiplier or an empty string comes
// back as one part, so the result is never an empty list.
std::vector<std::string> SplitMultipliers(const std::string& utf8) {
    std::vector<std::string> parts;
    for (size_t at = 0; at < utf8.size(); at += kKanjiBytes) {
        const Kind kind = ItemOf(utf8.substr(at, kKanjiBytes)).kind;
        if (kind != Kind::kSmall && kind != Kind::kLarge) {
            return {utf8};
        }
        parts.push_back(utf8.substr(at, kKanjiBytes));
    }
    return parts.size() > 1 ? parts : std::vector<std::string>{utf8};
}

// Tests characters, not their order: 万一 passes, though no run starts with 万. Three ASCII digits
// also fill one step, and the check of the kind rejects them.
bool IsKanjiNumeral(std::string_view utf8) {
    if (utf8.empty() || utf8.size() % kKanjiBytes != 0) {
        return false;
    }
    for (size_t at = 0; at < utf8.size(); at += kKanjiBytes) {
        const Kind kind = ItemOf(utf8.substr(at, kKanjiBytes)).kind;
        if (kind != Kind::kKanjiDigits && kind != Kind::kSmall && kind != Kind::kLarge) {
            return false;
        }
    }
    return true;
}

// Each entry of sizes tells how many input parts the output part stands for, and together they add
// up to parts.size(). 3億4000万 in four parts gives 3.4 and 億 with sizes 3 and 1.
CglossFoldedNumbers FoldJapaneseNumbers(const std::vector<std::string>& parts, bool leadCounted) {
    std::vector<CItem> items;
    items.reserve(parts.size());
    for (const std::string& part : parts) {
        items.push_back(ItemOf(part));
    }
    CglossFoldedNumbers out;
    for (size_t i = 0; i < parts.size();) {
        // A run starts with digits or with 十 百 千 (千人), never with 万 (万一).
        const bool starts = items[i].kind != Kind::kNone && items[i].kind != Kind::kLarge &&
                            (i == 0 || items[i - 1].kind == Kind::kNone);
        const std::optional<CRun> run = starts ? ReadRun(items, i) : std::nullopt;
        const bool lone = run && run->length == 1;
        // A lone kanji numeral is converted only with evidence that it counts: several digits, the
        // caller's word for the first part, or a unit after it. 千 before 人 becomes 1000.
        const bool counted = lone && items[i].kind != Kind::kDigits &&
                             (items[i].digits > 1 || (i == 0 && leadCounted) ||
                              (i + 1 < parts.size() && IsCountedUnit(parts[i + 1])));
        if (!run || (lone && !counted)) {
            out.parts.push_back(parts[i]);
            out.sizes.push_back(1);
            ++i;
            continue;
        }
        out.parts.push_back(Scaled(run->value, run->largest));
        // A run with a multiplier has at least two parts, since it cannot start with one, so this
        // size is never 0.
        out.sizes.push_back(run->largest > 0 ? run->length - 1 : run->length);
        if (run->largest > 0) {
            // The multiplier stands for the run's last part.
            out.parts.push_back(std::string(run->largest == 12  ? "兆"
                                            : run->largest == 8 ? "億"
                                                                : "万"));
            out.sizes.push_back(1);
        }
        i += run->length;
    }
    return out;
}

int WesternYear(std::string_view era, int year) {
    static constexpr std::pair<std::string_view, int> kEras[] = {
        {"令和", 2019}, {"平成", 1989}, {"昭和", 1926}, {"大正", 1912}, {"明治", 1868}};
    for (const auto& [name, first] : kEras) {
        if (era == name) {
            // The era's first year is year 1, hence the minus one: 令和 6 is 2019 + 6 - 1 = 2024. 0
            // means an unknown era or a year below 1.
            return year >= 1 ? first + year - 1 : 0;
        }
    }
    return 0;
}

}  // namespace gloss
