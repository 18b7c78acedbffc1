/*
 * Inflects a Shift-JIS verb by cutting its ending and adding another. A plain form returns early;
 * the rest goes to UTF-8, loses its last kana where the class calls for it, takes the new ending
 * and goes back to Shift-JIS. The godan table serves the verbs whose ending depends on their last
 * kana.
 */
#include "components/mtbridge/gloss/glossJapaneseVerb.h"

#include <array>

#include "platform/codePage.h"

namespace gloss {
namespace {

struct CGodan {
    std::string_view ending;    // dictionary form's last kana
    std::string_view negative;  // its a-row kana
    std::string_view past;      // the past ending in place of it
};

constexpr std::array<CGodan, 9> kGodan = {{
    {"う", "わ", "った"},
    {"つ", "た", "った"},
    {"る", "ら", "った"},
    {"く", "か", "いた"},
    {"ぐ", "が", "いだ"},
    {"す", "さ", "した"},
    {"ぬ", "な", "んだ"},
    {"ぶ", "ば", "んだ"},
    {"む", "ま", "んだ"},
}};

// Splits off the last character of a UTF-8 text.
std::pair<std::string_view, std::string_view> SplitLast(std::string_view utf8) {
    // Continuation bytes (10xxxxxx) are stepped over first, then one lead byte, so a kana's three
    // bytes stay together; an empty text gives two empty parts.
    size_t at = utf8.size();
    while (at > 0 && (static_cast<unsigned char>(utf8[at - 1]) & 0xC0) == 0x80) {
        --at;
    }
    if (at > 0) {
        --at;
    }
    return {utf8.substr(0, at), utf8.substr(at)};
}

std::string Tail(bool past, bool negative) {
    if (negative) {
        return past ? "なかった" : "ない";
    }
    return past ? "た" : "る";
}

}  // namespace

std::string JapaneseVerbForm(std::string_view headword, VerbClass verbClass, bool past,
                             bool negative) {
    if (verbClass == kVerbNone || (!past && !negative)) {
        return verbClass == kVerbSuru ? std::string(headword) + plat::Sjis("する")
                                      : std::string(headword);
    }
    const std::string utf8 = plat::Utf8FromSjis(headword);
    // Both parts are views into utf8, which must stay unchanged while they are in use.
    const auto [stem, last] = SplitLast(utf8);
    std::string out;
    switch (verbClass) {
        case kVerbIchidan:
        case kVerbKuru:
            out = std::string(stem) + (negative ? Tail(past, true) : "た");
            break;
        // The headword here lacks する, so nothing is cut: 勉強 gives 勉強した or 勉強しなかった.
        case kVerbSuru:
            out = utf8 + (negative ? "し" + Tail(past, true) : "した");
            break;
        case kVerbSuruOnly: {
            // "する" or "...する": the stem before "する" takes し.
            const std::string_view base =
                utf8.ends_with("する") ? std::string_view(utf8).substr(0, utf8.size() - 6) : stem;
            out = std::string(base) + (negative ? "し" + Tail(past, true) : "した");
            break;
        }
        // Kept apart from the table, whose く row would make 行いた of 行く instead of 行った.
        case kVerbIku:
            out = std::string(stem) + (negative ? "か" + Tail(past, true) : "った");
            break;
        default:
            out = utf8;
            // 読む matches む: past 読 + んだ, negative past 読 + ま + なかった. An ending outside the table
            // leaves the word unchanged.
            for (const CGodan& g : kGodan) {
                if (last == g.ending) {
                    out = std::string(stem) + (negative ? std::string(g.negative) + Tail(past, true)
                                                        : std::string(g.past));
                }
            }
            break;
    }
    return plat::SjisFromUtf8(out);
}

}  // namespace gloss
