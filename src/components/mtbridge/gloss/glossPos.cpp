/*
 * Converts between the bit sets of dictionary senses and the single codes of the analysis data,
 * and names those codes in Japanese. The two conversions are not exact inverses: several bits can
 * fold into one code, and one code can ask for several bits. An unknown value gets a fallback
 * result, not an error.
 */
#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {

// A sense with several bits gets the first match in this order, so noun plus verb (0x0003) is a
// verb. Bits not tested here, such as pronoun and particle, end as noun.
std::int16_t CodeOfPos(std::uint16_t bits) {
    if (bits & kPosVerb) {
        return kCodeVerb;
    }
    if (bits & kPosAdjective) {
        return kCodeAdjective;
    }
    if (bits & kPosAdjNa) {
        return kCodeAdjNa;
    }
    if (bits & kPosAdverb) {
        return kCodeAdverb;
    }
    if (bits & kPosConjunction) {
        return kCodeConjunction;
    }
    if (bits & kPosInterjection) {
        return kCodeInterjection;
    }
    return kCodeNoun;
}

std::uint16_t PosOfCode(std::int16_t code) {
    switch (code) {
        case kCodeVerb:
            return kPosVerb;
        case kCodeAdjective:
            return kPosAdjective;
        case kCodeAdjNa:
            return kPosAdjNa;
        case kCodeAdverb:
            return kPosAdverb;
        case kCodeConjunction:
            return kPosConjunction;
        case kCodeInterjection:
            return kPosInterjection;
        case kCodeDeterminer:
        case kCodePronoun:
            return kPosPronoun;
        case kCodeAuxiliary:
            return kPosAuxiliary;
        case kCodePreposition:
            return kPosParticle;
        default:
            // Nouns, the sentence code and unknown codes land here, and pronouns and numbers are
            // accepted along with nouns.
            return kPosNoun | kPosPronoun | kPosNumber;
    }
}

std::string_view PosNameUtf8(std::int16_t code) {
    switch (code) {
        case kCodeNoun:
            return "名詞";
        case kCodePronoun:
            return "代名詞";
        case kCodeAuxiliary:
            return "助動詞";
        case kCodePreposition:
            return "前置詞";
        case kCodeVerb:
            return "動詞";
        case kCodeAdjective:
            return "形容詞";
        case kCodeAdjNa:
            return "形容動詞";
        case kCodeAdverb:
            return "副詞";
        case kCodeDeterminer:
            return "限定詞";
        case kCodeConjunction:
            return "接続詞";
        case kCodeInterjection:
            return "感動詞";
        default:
            return "";
    }
}

}  // namespace gloss
