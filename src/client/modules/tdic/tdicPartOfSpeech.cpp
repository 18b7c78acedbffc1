/*
 * Maps part-of-speech names to the engine's stored codes and back. Several names share a code, so
 * the way back can give another name than the one chosen: 動名詞 and 単位 are both stored as the noun
 * code.
 */
#include "client/modules/tdic/tdicPartOfSpeech.h"

#include <array>
#include <utility>

#include "components/mtbridge/gloss/glossPos.h"
#include "platform/codePage.h"

std::int16_t TdicPosCodeOfName(std::string_view name) {
    static const std::array<std::pair<const char*, std::int16_t>, 17> kCodes = {{
        {"名詞", gloss::kCodeNoun},
        {"動名詞", gloss::kCodeNoun},
        {"単位", gloss::kCodeNoun},
        {"固有名詞", gloss::kCodeNoun},
        {"自動詞", gloss::kCodeVerb},
        {"他動詞", gloss::kCodeVerb},
        {"動詞(原形)", gloss::kCodeVerb},
        {"動詞", gloss::kCodeVerb},
        {"過去分詞", gloss::kCodeVerb},
        {"現在分詞", gloss::kCodeVerb},
        {"形容詞", gloss::kCodeAdjective},
        {"形容動詞", gloss::kCodeAdjNa},
        {"副詞", gloss::kCodeAdverb},
        {"副詞句", gloss::kCodeAdverb},
        {"従属接続詞", gloss::kCodeConjunction},
        {"接続詞", gloss::kCodeConjunction},
        {"感動詞", gloss::kCodeInterjection},
    }};
    // The table is in UTF-8, so the Shift-JIS name is converted once and must then match a whole
    // entry.
    const std::string utf8 = plat::Utf8FromSjis(name);
    for (const auto& [known, code] : kCodes) {
        if (utf8 == known) {
            return code;
        }
    }
    return 0;
}

std::string TdicPosNameOfCode(std::int16_t code) {
    return plat::SjisFromUtf8(gloss::PosNameUtf8(code));
}
