/*
 * Finds an abbreviation at a given position, first in a fixed table with Japanese texts, then by
 * the shape of letters and points. The table comes first because "U.S." also has that shape and
 * would otherwise stay untranslated.
 */
#include "components/mtbridge/gloss/glossAbbreviation.h"

#include <cctype>
#include <string>

#include "components/mtbridge/gloss/glossAsciiScan.h"

namespace gloss {
namespace {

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

}  // namespace

CglossLiteral AbbreviationAt(std::string_view text, size_t at) {
    for (const CAbbreviation& a : kAbbreviations) {
        if (size_t n = WordAt(text, at, a.english); n > 0) {
            return {n, std::string(a.japanese), a.titleAfterName};
        }
    }
    // Unknown abbreviations with inner points ("U.N.", "Ph.D.") stay as written.
    size_t i = at;
    // Counts groups of one to three letters closed by a point. "U.N." gives two pieces and 4
    // bytes; "end." gives one and is left alone as the end of a sentence.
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
    // A letter or digit right behind the last point means a longer name: "a.b.com" has two pieces
    // but goes on with "com", so it is refused.
    if (pieces >= 2 && !IsAlnumAt(text, i)) {
        return {i - at, std::string(text.substr(at, i - at)), false};
    }
    return {};
}

}  // namespace gloss
