/*
 * Replays the normaliser's kana merging and quote folding over raw text without writing any, and
 * notes each changed character with its byte offset and its new bytes. NoteHalfKana shares
 * HalfKanaToFullKana with the normaliser and holds one kana back until what follows shows whether
 * a mark joins it. NoteFoldedQuotes is a separate pass.
 */
#include "lib/segment/sjisHalfKanaChanges.h"

#include <optional>
#include <string>

#include "lib/segment/sjisClass.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/charChanges.h"
#include "platform/codePage.h"

namespace {

std::string CodeBytes(uint16_t code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

char32_t HalfKanaChar(unsigned char c) {
    // Unicode keeps the byte order here, so 0xB1 gives U+FF71. 0xA0 lies below the range and must
    // be excluded by the caller.
    return 0xFF61 + (c - 0xA1u);
}

}  // namespace

void NoteHalfKana(std::string_view sjis, plat::CharChanges& changes) {
    // The kana last widened, noted once it is known whether a mark merges.
    struct Kana {
        unsigned char c;
        size_t at;
        uint16_t code;
    };
    std::optional<Kana> kana;
    auto flush = [&] {
        if (kana) {
            changes.Note(HalfKanaChar(kana->c), kana->at, CodeBytes(kana->code));
            kana.reset();
        }
    };
    uint16_t previous = 0;
    for (size_t i = 0; i < sjis.size(); ++i) {
        const auto c = static_cast<unsigned char>(sjis[i]);
        if (IsHalfWidthKana(c) && c != 0xA0) {
            // A merge overwrites previous, so the old code is kept to look up the character the
            // text really held.
            const uint16_t unmerged = previous;
            const uint16_t code = HalfKanaToFullKana(previous, c);
            if (code != 0) {
                flush();
                kana = Kana{c, i, code};
                previous = code;
                continue;
            }
            // A mark merged into the kana before it, which takes its voiced
            // form: a full-width one of the text changes with it.
            if (kana) {
                // For 0xB6 0xDE the held kana has 0x834A and is noted with 0x834B instead.
                kana->code = previous;
            } else if (char16_t full = 0; i >= 2 && plat::Cp932ToUnicode(unmerged, full)) {
                // The full-width kana fills the two bytes just before the mark. A voiced form
                // takes no second mark, so the distance is always 2.
                changes.Note(full, i - 2, CodeBytes(previous));
            }
            flush();
            changes.Note(HalfKanaChar(c), i, {});
            continue;
        }
        flush();
        if (IsSjisLeadByte(c) && i + 1 < sjis.size() &&
            IsSjisTrailByte(static_cast<unsigned char>(sjis[i + 1]))) {
            previous = static_cast<uint16_t>(c << 8 | static_cast<unsigned char>(sjis[i + 1]));
            ++i;
        } else {
            previous = 0;
        }
    }
    flush();
}

void NoteFoldedQuotes(std::string_view sjis, plat::CharChanges& changes) {
    for (size_t i = 0; i < sjis.size(); ++i) {
        const auto c = static_cast<unsigned char>(sjis[i]);
        if (!IsSjisLeadByte(c) || i + 1 >= sjis.size()) {
            continue;
        }
        const auto code = static_cast<uint16_t>(c << 8 | static_cast<unsigned char>(sjis[i + 1]));
        char ascii = 0;
        if (char16_t full = 0;
            FoldFullWidthQuote(code, &ascii) == 1 && plat::Cp932ToUnicode(code, full)) {
            changes.Note(full, i, std::string(1, ascii));
        }
        // Skips the trail byte, which could otherwise be taken for a lead and shift the pairing of
        // what follows.
        ++i;
    }
}
