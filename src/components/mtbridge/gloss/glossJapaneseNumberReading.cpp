#include "components/mtbridge/gloss/glossJapaneseNumberReading.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "components/mtbridge/gloss/glossCalendar.h"
#include "components/mtbridge/gloss/glossCode.h"
#include "components/mtbridge/gloss/glossJapaneseNumeral.h"
#include "components/mtbridge/gloss/glossNumberText.h"
#include "components/mtbridge/gloss/glossUnitTable.h"
#include "platform/codePage.h"

namespace gloss {
namespace {

// The unit a currency sign before a number stands for ("￥", and the
// Shift-JIS backslash, which Japanese fonts draw as ¥); null for any other
// text.
const char* CurrencyUnitOf(std::string_view utf8) {
    static const std::pair<std::string_view, const char*> kSigns[] = {
        {"￥", "円"}, {"\\", "円"}, {"＄", "ドル"}, {"$", "ドル"}, {"￡", "ポンド"}};
    for (const auto& [sign, unit] : kSigns) {
        if (utf8 == sign) {
            return unit;
        }
    }
    return nullptr;
}

// The sign a mark before a number gives it ("－", "−", "‐" minus, "＋"
// plus, "±"); null for any other text.
const char* SignOf(std::string_view utf8) {
    static const std::pair<std::string_view, const char*> kSigns[] = {
        {"－", "-"}, {"-", "-"}, {"−", "-"}, {"‐", "-"}, {"＋", "+"}, {"+", "+"}, {"±", "±"}};
    for (const auto& [mark, sign] : kSigns) {
        if (utf8 == mark) {
            return sign;
        }
    }
    return nullptr;
}

// Whether the text ends with a letter or digit in either width, or a kanji
// digit: what a minus after it subtracts from.
bool EndsWithAlnum(std::string_view utf8) {
    if (utf8.empty()) {
        return false;
    }
    if (std::isalnum(static_cast<unsigned char>(utf8.back())) != 0) {
        return true;
    }
    const std::u16string wide = plat::Utf16FromSjis(plat::Sjis(utf8));
    const char16_t c = wide.empty() ? 0 : wide.back();
    return (c >= u'\uFF10' && c <= u'\uFF19') || (c >= u'\uFF21' && c <= u'\uFF3A') ||
           (c >= u'\uFF41' && c <= u'\uFF5A') ||
           (utf8.size() >= 3 && IsKanjiNumeral(utf8.substr(utf8.size() - 3)));
}

// "per day" for the 日 of １日に, and so for the other lengths of time
// and for the counters of people and things (一人５，０００円: "per
// person"); null for any other unit.
const char* PerUnitOf(std::string_view unit) {
    static const std::pair<std::string_view, const char*> kRates[] = {
        {"日", "per day"},    {"時間", "per hour"},  {"週間", "per week"},  {"週", "per week"},
        {"年", "per year"},   {"か月", "per month"}, {"ヶ月", "per month"}, {"カ月", "per month"},
        {"月", "per month"},  {"分", "per minute"},  {"秒", "per second"},  {"人", "per person"},
        {"名", "per person"}, {"個", "per piece"},   {"台", "per unit"},    {"枚", "per sheet"},
        {"冊", "per copy"},   {"件", "per case"},    {"回", "per time"}};
    for (const auto& [japanese, english] : kRates) {
        if (unit == japanese) {
            return english;
        }
    }
    return nullptr;
}

// What the word after a name says of it: no title, a title that any
// Whether a number (in digits of either width or in kanji) starts
// morphs[k].
bool StartsNumber(const std::vector<CglossMorpheme>& morphs, size_t k) {
    if (k >= morphs.size()) {
        return false;
    }
    const std::string utf8 = plat::Utf8FromSjis(morphs[k].surface);
    return !AsciiNumber(utf8).empty() || LeadingNumberLength(utf8) > 0 || IsKanjiNumeral(utf8);
}

// 猫が２匹いる, 卵を１０個用意する: a count of things between the
// subject or object it counts and the verb goes with that noun ("2
// cats"); a count that is itself what is said (人口は１億人だ, ９２枚を
// 使う) stays where it is.
void FloatCount(const std::vector<CglossMorpheme>& morphs, size_t first, size_t end,
                CglossClause& clause) {
    const int current = static_cast<int>(clause.phrases.size()) - 1;
    const std::string particle = first > 0 ? morphs[first - 1].baseUtf8 : std::string();
    const bool beforeVerb =
        end < morphs.size() &&
        (morphs[end].kind == MorphKind::kVerb || morphs[end].kind == MorphKind::kAdjective ||
         (morphs[end].kind == MorphKind::kNoun && morphs[end].detail == "サ変接続"));
    if (current == 0 || !beforeVerb || (particle != "が" && particle != "を")) {
        return;
    }
    auto units = clause.units.begin();
    auto counted = std::find_if(units, clause.units.end(),
                                [&](const CglossClauseUnit& u) { return u.phrase == current - 1; });
    if (counted == clause.units.end() ||
        std::count_if(units, clause.units.end(),
                      [&](const CglossClauseUnit& u) { return u.phrase == current; }) != 1) {
        return;
    }
    clause.units.back().phrase = current - 1;
    std::rotate(counted, clause.units.end() - 1, clause.units.end());
}

// Whether a number and a counter of things or times start at morphs[k]
// (３回, ３個).
bool CountsAt(const std::vector<CglossMorpheme>& morphs, size_t k) {
    if (!StartsNumber(morphs, k) || k + 1 >= morphs.size()) {
        return false;
    }
    const std::string next = plat::Utf8FromSjis(morphs[k + 1].surface);
    const CglossUnit* unit = UnitOfJapanese(next);
    return next == "回" || (unit != nullptr && unit->counter);
}

// Whether morphs[k] follows the one before it with no blank between.
bool Touches(const std::vector<CglossMorpheme>& morphs, size_t k) {
    return k > 0 && k < morphs.size() &&
           morphs[k].start == morphs[k - 1].start + morphs[k - 1].length;
}

// A word before a number that English says before it too (約５０人: "about
// 50 people", 先着１００名: "the first 100 people"); null for any other.
const char* LeadOf(std::string_view utf8) {
    static const std::pair<std::string_view, const char*> kLeads[] = {
        {"約", "about "},   {"およそ", "about "}, {"先着", "the first "},
        {"最大", "up to "}, {"最高", "up to "},   {"最低", "at least "}};
    for (const auto& [japanese, english] : kLeads) {
        if (utf8 == japanese) {
            return english;
        }
    }
    return nullptr;
}

// A word after a number that says how near the number is (10万円前後:
// "around 100,000 yen", ５人以上: "5 people or more"): what English says
// before it and after it; null for any other word.
const std::pair<const char*, const char*>* NearnessOf(std::string_view utf8) {
    static const std::pair<std::string_view, std::pair<const char*, const char*>> kWords[] = {
        {"前後", {"around ", ""}},    {"頃", {"around ", ""}},    {"ごろ", {"around ", ""}},
        {"程度", {"about ", ""}},     {"以上", {"", " or more"}}, {"以下", {"", " or less"}},
        {"未満", {"less than ", ""}}, {"以内", {"within ", ""}},  {"余り", {"over ", ""}}};
    for (const auto& [japanese, english] : kWords) {
        if (utf8 == japanese) {
            return &english;
        }
    }
    return nullptr;
}

// A division of a text or law counted with 第 (第9条: "Article 9", 第Ⅲ部:
// "Part III"), which English names before its number; null for any
// other word.
const char* DivisionOf(std::string_view utf8) {
    static const std::pair<std::string_view, const char*> kDivisions[] = {
        {"条", "Article"}, {"部", "Part"},   {"編", "Part"}, {"項", "Paragraph"},
        {"節", "Section"}, {"巻", "Volume"}, {"号", "No."},  {"款", "Clause"}};
    for (const auto& [japanese, english] : kDivisions) {
        if (utf8 == japanese) {
            return english;
        }
    }
    return nullptr;
}

// The value of a roman numeral written as one character (Ⅲ, ⅳ), 0 for any
// other text.
int RomanNumeralValue(std::string_view utf8) {
    const std::u16string wide = plat::Utf16FromSjis(plat::Sjis(utf8));
    if (wide.size() != 1) {
        return 0;
    }
    if (wide[0] >= u'\u2160' && wide[0] <= u'\u216B') {
        return wide[0] - u'\u2160' + 1;
    }
    if (wide[0] >= u'\u2170' && wide[0] <= u'\u217B') {
        return wide[0] - u'\u2170' + 1;
    }
    return 0;
}

// A roman numeral in ASCII capitals ("III" for 3), up to 12.
std::string RomanNumeral(int n) {
    static constexpr std::string_view kNumerals[] = {"I",   "II",   "III", "IV", "V",  "VI",
                                                     "VII", "VIII", "IX",  "X",  "XI", "XII"};
    return std::string(kNumerals[n - 1]);
}

// Whether the text is a mark that joins the two ends of a range (９時〜１７時).
bool IsRangeMark(std::string_view utf8) {
    return utf8 == "～" || utf8 == "〜" || utf8 == "~";
}

// Whether the text is a hyphen, which joins a range only between times or
// amounts with their units (14:00-15:30), not between bare numbers (10-3).
bool IsHyphen(std::string_view utf8) {
    return utf8 == "-" || utf8 == "－" || utf8 == "−" || utf8 == "‐";
}

// A whole number in ASCII digits, -1 for any other text.
int WholeNumber(std::string_view ascii) {
    int n = -1;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), n);
    return error == std::errc() && end == ascii.data() + ascii.size() ? n : -1;
}

// A time said as a whole hour ("9 o'clock") written as a clock does
// ("9:00"), so that both ends of a range read alike; other text as it is.
std::string ClockTime(std::string english) {
    if (english.ends_with(" o'clock")) {
        english.resize(english.size() - 8);
        english += ":00";
    }
    return english;
}

}  // namespace

size_t ReadJapaneseNumber(const std::vector<CglossMorpheme>& morphs, size_t i,
                          CglossClauseBuilder& out) {
    size_t first = i;
    std::string before;
    if (const char* said = LeadOf(plat::Utf8FromSjis(morphs[i].surface));
        said != nullptr && StartsNumber(morphs, i + 1)) {
        before = said;
        ++i;
    }
    // 徒歩５分: five minutes on foot.
    const bool onFoot =
        plat::Utf8FromSjis(morphs[i].surface) == "徒歩" && StartsNumber(morphs, i + 1);
    i += onFoot ? 1 : 0;
    // －５℃: the sign is the number's, but not after a number (10－3).
    if (const char* sign = SignOf(plat::Utf8FromSjis(morphs[i].surface));
        sign != nullptr && StartsNumber(morphs, i + 1) && Touches(morphs, i + 1) &&
        !(i > 0 && Touches(morphs, i) &&
          EndsWithAlnum(plat::Utf8FromSjis(morphs[i - 1].surface)))) {
        before += sign;
        ++i;
    }
    std::string meridiem;
    const std::string lead = plat::Utf8FromSjis(morphs[i].surface);
    if ((lead == "午前" || lead == "午後") && i + 1 < morphs.size()) {
        meridiem = lead == "午前" ? " a.m." : " p.m.";
        ++i;
    }
    // 第3章, 第三回: the third chapter, the third time.
    const bool ordinal = lead == "第" && i + 1 < morphs.size();
    i += ordinal ? 1 : 0;
    // 第Ⅲ部: a roman numeral stays one as English writes it.
    const int roman = ordinal ? RomanNumeralValue(plat::Utf8FromSjis(morphs[i].surface)) : 0;
    const bool era = WesternYear(lead, 1) != 0 && i + 1 < morphs.size();
    if (era) {
        ++i;
    }
    // ￥12,500, ＄３０: the sign says the unit English writes.
    const char* currency = CurrencyUnitOf(lead);
    if (const std::string next =
            i + 1 < morphs.size() ? plat::Utf8FromSjis(morphs[i + 1].surface) : std::string();
        currency != nullptr && (!AsciiNumber(next).empty() || LeadingNumberLength(next) > 0)) {
        ++i;
    } else {
        currency = nullptr;
    }
    // 数千人, 何百万: no number is said.
    if (i > 0 && IsKanjiNumeral(plat::Utf8FromSjis(morphs[i].surface))) {
        const std::string before = plat::Utf8FromSjis(morphs[i - 1].surface);
        if (before == "数" || before == "何" || before == "幾") {
            return 0;
        }
    }
    // MeCab splits "14.5", "2024/3/15" and "10:30" at their marks;
    // digits and the marks between them make one number again.
    std::vector<std::string> parts;
    std::vector<size_t> ends;  // morpheme after each part
    auto digitsOnly = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    // MeCab may split full-width digits one by one ("１", "２日"): digits
    // right after digits join them.
    auto push = [&](const std::string& part, size_t end, size_t morph) {
        if (digitsOnly(part) && !parts.empty() && digitsOnly(parts.back()) && morph > i &&
            morphs[morph].start == morphs[morph - 1].start + morphs[morph - 1].length) {
            parts.back() += part;
            ends.back() = end;
            return;
        }
        parts.push_back(part);
        ends.push_back(end);
    };
    for (size_t j = i; j < morphs.size() && parts.size() < 16;) {
        std::string number = roman > 0 && j == i
                                 ? std::to_string(roman)
                                 : AsciiNumber(plat::Utf8FromSjis(morphs[j].surface));
        size_t k = j + 1;
        while (!number.empty() && k + 1 < morphs.size()) {
            const std::string mark = plat::Utf8FromSjis(morphs[k].surface);
            const std::string next = AsciiNumber(plat::Utf8FromSjis(morphs[k + 1].surface));
            // Points and commas joined the number's morphemes already.
            static constexpr std::pair<std::string_view, char> kMarks[] = {
                {"/", '/'}, {"／", '/'}, {":", ':'}, {"：", ':'}};
            char joins = 0;
            for (const auto& [written, ascii] : kMarks) {
                joins = mark == written ? ascii : joins;
            }
            if (joins == 0 || next.empty()) {
                break;
            }
            number += joins + next;
            k += 2;
        }
        const std::string surface = plat::Utf8FromSjis(morphs[j].surface);
        // MeCab may keep a counter with its number ("３日").
        const size_t digits = number.empty() ? LeadingNumberLength(surface) : 0;
        if (digits > 0) {
            push(AsciiNumber(surface.substr(0, digits)), j + 1, j);
            number = surface.substr(digits);
        } else if (parts.empty() && number.empty() && !IsKanjiNumeral(surface) &&
                   !(era && (surface == "元" || surface == "元年"))) {
            return 0;
        }
        if (number.empty()) {
            for (const std::string& piece : SplitMultipliers(surface)) {
                push(piece, j + 1, j);  // 千万: 千 and 万
            }
        } else {
            push(number, digits > 0 ? j + 1 : k, j);
        }
        j = ends.back();
    }
    if (era) {
        // 元年: the era's first year.
        if (parts[0] == "元年") {
            parts.insert(parts.begin() + 1, "年");
            ends.insert(ends.begin(), ends[0]);
        }
        parts[0] = parts[0] == "元年" || parts[0] == "元" ? "1" : parts[0];
    }
    // 三分の二: the 二 is a number though nothing follows it.
    if (parts.size() > 2 && parts[1] == "分の") {
        parts[2] = FoldJapaneseNumbers({parts[2]}, true).parts[0];
    }
    CglossFoldedNumbers folded = FoldJapaneseNumbers(parts, ordinal);
    std::vector<size_t> foldedEnds;
    for (size_t k = 0, taken = 0; k < folded.sizes.size(); ++k) {
        taken += folded.sizes[k];
        foldedEnds.push_back(ends[taken - 1]);
    }
    parts = std::move(folded.parts);
    ends = std::move(foldedEnds);
    if (AsciiNumber(parts[0].substr(0, parts[0].find_first_of("/:"))).empty()) {
        return 0;  // a kanji digit that is part of a word (一部)
    }
    if (era) {
        int year = 0;
        const auto [end, error] =
            std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), year);
        year = parts.size() > 1 && parts[1] == "年" && error == std::errc() &&
                       end == parts[0].data() + parts[0].size() && year < 1000
                   ? WesternYear(lead, year)
                   : 0;
        if (year == 0) {
            return 0;
        }
        parts[0] = std::to_string(year);
    }
    if (currency != nullptr) {
        const bool scaled =
            parts.size() > 1 && (parts[1] == "万" || parts[1] == "億" || parts[1] == "兆");
        const size_t at = scaled ? 2 : 1;
        const size_t end = ends[at - 1];
        parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(at), currency);
        ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(at), end);
    }
    auto erasePart = [&](size_t at) {
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(at));
        ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // １時間半, ３年半: and a half; ３時半: half past three (MeCab may keep
    // 時半 as one word).
    if (parts.size() > 1 && parts[1] == "時半") {
        parts[1] = "時";
        parts.insert(parts.begin() + 2, "半");
        ends.insert(ends.begin() + 2, ends[1]);
    }
    if (parts.size() > 2 && parts[2] == "半" &&
        parts[0].find_first_of(".:/") == std::string::npos) {
        const CglossUnit* unit = UnitOfJapanese(parts[1]);
        if (parts[1] == "時") {
            parts[2] = "30";
            parts.insert(parts.begin() + 3, "分");
            ends.insert(ends.begin() + 3, ends[2]);
        } else if (unit != nullptr && unit->span) {
            parts[0] += ".5";
            parts[1] = parts[1] == "年" ? "年間" : parts[1];
            ends[1] = ends[2];
            erasePart(2);
        }
    }
    // ５分の場所: the の is no fraction's when no number follows it.
    if (parts.size() > 1 && parts[1] == "分の" &&
        (parts.size() < 3 || AsciiNumber(parts[2]).empty())) {
        parts[1] = "分";
    }
    // 先着１００名様: 様 is the honour paid to the people counted.
    if (parts.size() > 2 && (parts[1] == "名" || parts[1] == "人") && parts[2] == "様") {
        parts[1] = "名様";
        ends[1] = ends[2];
        erasePart(2);
    }
    // 割引き may come as 割 and 引き.
    if (parts.size() > 2 && parts[1] == "割" && (parts[2] == "引き" || parts[2] == "引")) {
        parts[1] = "割引";
        ends[1] = ends[2];
        erasePart(2);
    }
    // ２割: twenty percent; ２割引き: twenty percent off.
    std::string off;
    if (const int tenths = WholeNumber(parts[0]);
        !ordinal && tenths >= 0 && parts.size() > 1 &&
        (parts[1] == "割" || parts[1] == "割引" || parts[1] == "割引き")) {
        off = parts[1] == "割" ? "" : " off";
        parts[0] = std::to_string(tenths * 10);
        parts[1] = "%";
    }
    size_t used = 0;
    std::string english = EnglishOfJapaneseNumber(parts, &used) + off;
    if (int n = 0; ordinal) {
        const auto [end, error] =
            std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), n);
        if (error != std::errc() || end != parts[0].data() + parts[0].size() || n < 1) {
            return 0;
        }
        english = EnglishOrdinal(n);
        // What it counts is a word of its own (the third chapter); a
        // mere counter says nothing more (第3回: the third).
        used = parts.size() > 1 && UnitOfJapanese(parts[1]) != nullptr ? 2 : 1;
        if (const char* division = parts.size() > 1 ? DivisionOf(parts[1]) : nullptr) {
            english = std::string(division) + " " + (roman > 0 ? RomanNumeral(n) : parts[0]);
            used = 2;
        } else if (roman > 0) {
            english = RomanNumeral(n);
        }
    } else if (const int floor = WholeNumber(parts[0]);
               floor > 0 && used == 2 && parts[1] == "階" &&
               (parts.size() < 3 || !parts[2].starts_with("建"))) {
        english = Ordinal(floor) + " floor";  // ３階: the third floor, not three floors
    }
    if (onFoot) {
        english += " on foot";
    }
    // ９時〜１７時, 3対1: both ends of a range, both sides of a score.
    if (const bool hyphen = used + 1 < parts.size() && IsHyphen(parts[used]);
        !ordinal && used + 1 < parts.size() &&
        (IsRangeMark(parts[used]) || parts[used] == "対" ||
         (hyphen && (parts[0].find(':') != std::string::npos || used > 1))) &&
        !AsciiNumber(parts[used + 1].substr(0, parts[used + 1].find_first_of(":/"))).empty()) {
        size_t secondUsed = 0;
        std::vector<std::string> rest(parts.begin() + static_cast<std::ptrdiff_t>(used + 1),
                                      parts.end());
        // ３～５日: a span of days, not the fifth.
        if (used == 1 && rest.size() > 1 && rest[1] == "日") {
            rest[1] = "日間";
        }
        const std::string second = EnglishOfJapaneseNumber(rest, &secondUsed);
        const bool score = parts[used] == "対";
        english =
            score ? english + " to " + second : ClockTime(english) + " to " + ClockTime(second);
        used += 1 + secondUsed;
    }
    // 10万円前後: around 100,000 yen.
    if (const auto* nearness = used < parts.size() ? NearnessOf(parts[used]) : nullptr) {
        english = nearness->first + english + nearness->second;
        ++used;
    }
    if (!meridiem.empty()) {
        if ((used < 2 || parts[1] != "時") && parts[0].find(':') == std::string::npos) {
            return 0;  // 午後 without a time is a word of its own
        }
        if (english.ends_with(" o'clock")) {
            english.resize(english.size() - 8);
        }
        english += meridiem;
    }
    // １日に, １日３回: per day, not on the first; １時間２分 is a length.
    // 一人５，０００円: per person, whatever amount follows.
    const char* per = parts.size() > 1 && parts[0] == "1" ? PerUnitOf(parts[1]) : nullptr;
    const CglossUnit* perUnit = per != nullptr ? UnitOfJapanese(parts[1]) : nullptr;
    const bool perThing = perUnit != nullptr && (perUnit->counter || parts[1] == "回");
    const bool rateParticle = per != nullptr && !perThing && ends[1] < morphs.size() &&
                              morphs[ends[1]].kind == MorphKind::kParticle &&
                              morphs[ends[1]].baseUtf8 == "に";
    const bool rate =
        per != nullptr && before.empty() &&
        (perThing ? StartsNumber(morphs, ends[1]) : rateParticle || CountsAt(morphs, ends[1]));
    if (rate) {
        english = per;
        used = 2;
    }
    size_t end = ends[used - 1];
    CglossClauseUnit& unit = out.NewUnit(morphs[first], morphs[first].base, MorphKind::kNoun);
    out.Extend(unit, morphs[end - 1]);
    unit.text = plat::Sjis(before + english);  // a date that cannot be stays in Japanese
    unit.literal = true;
    unit.count = !rate && !english.empty() &&
                 (ordinal || std::isdigit(static_cast<unsigned char>(english[0])) != 0 ||
                  english[0] == '$' || !before.empty());
    if (const CglossUnit* counted =
            !rate && !ordinal && used >= 2
                ? UnitOfJapanese(plat::Utf8FromSjis(NarrowCode(plat::Sjis(parts[used - 1]))))
                : nullptr;
        counted != nullptr && counted->counter) {
        size_t numberUsed = 0;
        const std::string number = EnglishOfJapaneseNumber(
            std::vector<std::string>(parts.begin(),
                                     parts.begin() + static_cast<std::ptrdiff_t>(used - 1)),
            &numberUsed);
        unit.countNumber = numberUsed + 1 == used ? plat::Sjis(before + number) : "";
        FloatCount(morphs, first, ends[used - 1], out.Current());
    }
    if (rate) {
        if (rateParticle) {
            out.Extend(unit, morphs[end]);
            ++end;
        }
        out.EndPhrase(PhraseRole::kPrep, "");
    }
    return end - first;
}

}  // namespace gloss
