/*
 * Holds one table of units with their Japanese and English forms and searches it from either side.
 * From Japanese, the first row equal to the text is taken; from English, the longest form standing
 * at the given place, and the earlier row on a tie. The order of rows therefore decides what a
 * word means and has to be kept in mind when one is added. Both searches return a pointer into the
 * constant table, or null when nothing fits.
 */
#include "components/mtbridge/gloss/glossUnitTable.h"

#include <cctype>

namespace gloss {
namespace {

// The first row of a Japanese unit or of an English word is the one read
// in that direction: "minutes" is 分 and 分間 "minutes" too; rows with no
// English are read from Japanese only. Longer English first ("years old"
// before "years").
constexpr CglossUnit kUnits[] = {
    {"歳", "year", "years", " old"},
    {"才", "year", "years", " old"},
    {"人", "person", "people", {}, false, false, true},
    {"名", "person", "people", {}, false, false, true},
    {"人", "persons", "persons", {}, false, false, true},
    {"件", "case", "cases", {}, false, false, true},
    {"社", "company", "companies", {}, false, false, true},
    {"回", "time", "times"},
    {"倍", "time", "times"},
    {"世帯", "household", "households", {}, false, false, true},
    {"株", "share", "shares", {}, false, false, true},
    {"個", "piece", "pieces", {}, false, false, true},
    {"台", "unit", "units", {}, false, false, true},
    {"冊", "copy", "copies", {}, false, false, true},
    {"冊", "book", "books", {}, false, false, true},
    {"枚", "sheet", "sheets", {}, false, false, true},
    {"部", "copy", "copies"},
    {"軒", "house", "houses", {}, false, false, true},
    {"名様", "person", "people", {}, false, false, true},
    {"ページ", "page", "pages"},
    {"頁", "page", "pages"},
    {"階", "floor", "floors"},
    {"杯", "cup", "cups"},
    {"点", "point", "points"},
    {"か所", "place", "places"},
    {"カ所", "place", "places"},
    {"箇所", "place", "places"},
    {"語", "word", "words"},
    {"文字", "character", "characters"},
    {"匹", "", "", {}, false, false, true},
    {"頭", "", "", {}, false, false, true},
    {"羽", "", "", {}, false, false, true},
    {"本", "", "", {}, false, false, true},
    {"年間", "year", "years", {}, true},
    {"年", "year", "years", {}, true, true},
    {"か月", "month", "months", {}, true},
    {"ヶ月", "month", "months", {}, true},
    {"カ月", "month", "months", {}, true},
    {"ヵ月", "month", "months", {}, true},
    {"ケ月", "month", "months", {}, true},
    {"週間", "week", "weeks", {}, true},
    {"日間", "day", "days", {}, true},
    {"時間", "hour", "hours", {}, true},
    {"時間", "hr", "hrs", {}, true},
    {"分", "minute", "minutes", {}, true},
    {"分", "min", "min", {}, true},
    {"分間", "minute", "minutes", {}, true},
    {"秒", "second", "seconds", {}, true},
    {"秒", "sec", "sec", {}, true},
    {"秒間", "second", "seconds", {}, true},
    {"度", "degree", "degrees"},
    {"℃", "°C", "°C"},
    {"センチ", "centimeter", "centimeters"},
    {"センチメートル", "centimeter", "centimeters"},
    {"cm", "cm", "cm"},
    {"mm", "mm", "mm"},
    {"km", "km", "km"},
    {"kg", "kg", "kg"},
    {"mg", "mg", "mg"},
    {"ml", "ml", "ml"},
    {"メートル", "meter", "meters"},
    {"メートル", "metre", "metres"},
    {"キロメートル", "kilometer", "kilometers"},
    {"キログラム", "kilogram", "kilograms"},
    {"グラム", "gram", "grams"},
    {"リットル", "liter", "liters"},
    {"リットル", "litre", "litres"},
    {"ドル", "dollar", "dollars"},
    {"円", "yen", "yen"},
    {"ユーロ", "euro", "euros"},
    {"ポンド", "pound", "pounds"},
};

// The end of the text counts as no word byte, so a unit that closes the sentence is still a whole
// word.
bool IsWordByteAt(std::string_view text, size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

// The English word (perhaps of several) at text[at] as a whole word, in
// any case of its first letter; its bytes, 0 when another word is there.
size_t EnglishAt(std::string_view text, size_t at, std::string_view word) {
    // The position must not lie past the end, or the unsigned subtraction wraps. Rows without
    // English have empty words and stop here, since an empty word would otherwise pass the
    // comparison anywhere.
    if (word.empty() || text.size() - at < word.size()) {
        return 0;
    }
    for (size_t k = 0; k < word.size(); ++k) {
        const char c = text[at + k];
        // "People" matches "people", but "PEOPLE" does not.
        if (c != word[k] && !(k == 0 && std::tolower(static_cast<unsigned char>(c)) == word[k])) {
            return 0;
        }
    }
    // A letter or digit right after means a longer word, so "min" is not found in "minutes". What
    // stands before the position is left to the caller.
    return IsWordByteAt(text, at + word.size()) ? 0 : word.size();
}

}  // namespace

// Rows with empty English, such as 匹, are found too, so the caller has to cope with empty one and
// many. 冊 gives the "copy" row, because the "book" row comes later.
const CglossUnit* UnitOfJapanese(std::string_view utf8) {
    for (const CglossUnit& unit : kUnits) {
        if (unit.japanese == utf8) {
            return &unit;
        }
    }
    return nullptr;
}

// *length is set in every case, and is 0 exactly when the result is null.
const CglossUnit* UnitOfEnglishAt(std::string_view text, size_t at, size_t* length) {
    const CglossUnit* best = nullptr;
    *length = 0;
    for (const CglossUnit& unit : kUnits) {
        for (std::string_view form : {unit.one, unit.many}) {
            const std::string_view words = form;
            size_t n = EnglishAt(text, at, words);
            // "years old": the word and what follows it.
            if (n > 0 && !unit.after.empty()) {
                // "years old" takes 5 bytes for "years" and 4 for " old", 9 together. Without the
                // ending the row is dropped, which leaves a plain "years" to the 年間 row.
                const size_t rest = EnglishAt(text, at + n, unit.after);
                n = rest > 0 ? n + rest : 0;
            }
            // Only a strictly longer match replaces the best one, so "times" is 回 and not 倍. The
            // loop doesn't stop at the first hit because a longer form may stand in a later row.
            if (n > *length) {
                best = &unit;
                *length = n;
            }
        }
    }
    return best;
}

}  // namespace gloss
