#include "components/mtbridge/gloss/glossEnglishTagger.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "components/mtbridge/gloss/glossEnglishClosedClass.h"
#include "components/mtbridge/gloss/glossEnglishMorphology.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {
namespace {

// Prepositions that stand as adverbs when nothing follows ("looked outside").
constexpr std::string_view kStandalone[] = {
    "outside", "inside",  "around", "above", "below", "behind",     "along",  "across",
    "over",    "through", "before", "after", "near",  "underneath", "beyond", "by"};

bool IsWordUnit(std::string_view unit) {
    return !unit.empty() && std::isalpha(static_cast<unsigned char>(unit[0])) != 0;
}

// Endings that make a word an adjective ("famous", "important").
bool LooksAdjective(std::string_view w) {
    for (std::string_view ending :
         {"ous", "ful", "ive", "able", "ible", "ic", "less", "al", "ant", "ent"}) {
        if (w.ends_with(ending) && w.size() > ending.size() + 2) {
            return true;
        }
    }
    return false;
}

class CTagger {
  public:
    CTagger(const std::vector<std::string>& units, const CglossLexicon& lexicon)
        : m_units(units), m_lexicon(lexicon), m_tags(units.size(), 0) {}

    std::vector<std::int16_t> Run() {
        bool verbSeen = false;
        for (size_t i = 0; i < m_units.size(); ++i) {
            const std::string& w = m_units[i];
            if (w == "," || w == ";" || w == ":") {
                verbSeen = false;
            }
            if (!IsWordUnit(w)) {
                m_tags[i] = IsDigitStart(w) ? kCodeNoun : 0;
                continue;
            }
            m_tags[i] = tag(i, verbSeen);
            if (m_tags[i] == kCodeConjunction) {
                verbSeen = false;
            }
            verbSeen = verbSeen || m_tags[i] == kCodeVerb || m_tags[i] == kCodeAuxiliary;
        }
        return std::move(m_tags);
    }

  private:
    static bool IsDigitStart(std::string_view unit) {
        return !unit.empty() && std::isdigit(static_cast<unsigned char>(unit[0])) != 0;
    }

    std::string_view at(size_t i) const {
        return i < m_units.size() ? std::string_view(m_units[i]) : std::string_view();
    }

    // The senses the dictionary knows for the word or its base forms;
    // *inflected when only a verb takes the ending (-ed, -ing, went).
    std::uint16_t bits(std::string_view word, bool* inflected = nullptr) const {
        std::uint16_t found = 0;
        bool verbForm = false;
        for (const CglossLemma& lemma : EnglishLemmas(word)) {
            const std::uint16_t pos = m_lexicon.PosOf(lemma.base, false);
            if (pos != 0 && lemma.base != word && (pos & kPosVerb) != 0 && lemma.verbForm) {
                verbForm = true;
            }
            // "calls": the noun's plural and the verb's third person both
            // come from "call".
            found |= lemma.base == word ? pos
                     : lemma.verbForm   ? static_cast<std::uint16_t>(pos & kPosVerb)
                                        : static_cast<std::uint16_t>(pos & (kPosNoun | kPosVerb));
        }
        if (inflected != nullptr) {
            *inflected = verbForm;
        }
        return found;
    }

    // The sentence's first word that is not an adverb is an order's verb.
    bool opensWithOrder() const {
        for (size_t i = 0; i < m_units.size(); ++i) {
            if (m_tags[i] != kCodeAdverb && IsWordUnit(m_units[i])) {
                return m_tags[i] == kCodeVerb && !inflectedAt(i) && !IsOneOf(kClosedBe, at(i)) &&
                       !IsOneOf(kClosedDoHave, at(i));
            }
        }
        return false;
    }

    // What may follow a verb given as an order: its object or a particle.
    bool takesObject(std::string_view next) const {
        return IsOneOf(kClosedDeterminers, next) || IsOneOf(kClosedPronouns, next) ||
               IsDigitStart(next) || IsOneOf(kClosedCardinals, next) ||
               IsOneOf(kClosedPrepositions, next) || IsOneOf(kClosedDeterminerOrPronoun, next) ||
               IsOneOf(kClosedParticles, next) || next == "." || next == "!";
    }

    // A verb's past form ("signed", "went"), not a plural's "-s".
    bool pastForm(std::string_view w) const {
        bool inflected = false;
        const std::uint16_t b = bits(w, &inflected);
        return IsWordUnit(w) && inflected && (b & kPosVerb) != 0 && !w.ends_with("s") &&
               !w.ends_with("ing");
    }

    bool inflectedAt(size_t i) const {
        bool inflected = false;
        bits(at(i), &inflected);
        return inflected;
    }

    // True when the word at i opens a noun phrase or could head one.
    bool nounAhead(size_t i) const {
        const std::string_view w = at(i);
        if (!IsWordUnit(w)) {
            return IsDigitStart(w);
        }
        if (IsOneOf(kClosedDeterminers, w) || IsOneOf(kClosedPrepositions, w) ||
            IsOneOf(kClosedConjunctions, w) || IsOneOf(kClosedBe, w) || IsOneOf(kClosedModals, w) ||
            IsOneOf(kClosedDoHave, w) || IsOneOf(kClosedPronouns, w) ||
            IsOneOf(kClosedDeterminerOrPronoun, w)) {
            return false;
        }
        if (IsOneOf(kClosedAdverbs, w) || IsOneOf(kClosedPrepositionOrConjunction, w) ||
            IsOneOf(kClosedInterjections, w)) {
            return false;
        }
        const std::uint16_t b = bits(w);
        if (w.ends_with("ly") && (b & kPosNoun) == 0) {
            return false;  // "the valve slowly"
        }
        return (b & (kPosNoun | kPosAdjective | kPosAdjNa)) != 0 || b == 0;
    }

    // Closed-class words; 0 for an open-class word.
    std::int16_t closed(size_t i) const {
        const std::string_view w = at(i);
        const std::string_view next = at(i + 1);
        if (IsOneOf(kClosedModals, w)) {
            return kCodeAuxiliary;
        }
        if (IsOneOf(kClosedBe, w) || IsOneOf(kClosedDoHave, w)) {
            return kCodeVerb;
        }
        if (w == "no" && (next == "," || next == "." || next.empty())) {
            return kCodeInterjection;
        }
        if (IsOneOf(kClosedDeterminers, w)) {
            return kCodeDeterminer;
        }
        if (i == 0 && next == "," && (IsOneOf(kClosedOrdinals, w) || w == "next" || w == "last")) {
            return kCodeAdverb;  // "First, read the notice."
        }
        if ((w == "last" || w == "next" || IsOneOf(kClosedOrdinals, w)) && IsWordUnit(next) &&
            nounAhead(i + 1)) {
            return kCodeAdjective;  // "last summer", "next month"
        }
        // "more time", but "more interesting".
        if ((w == "more" || w == "most" || w == "less" || w == "fewer" || w == "enough") &&
            IsWordUnit(next) && nounAhead(i + 1) && (bits(next) & kPosAdjective) == 0 &&
            !LooksAdjective(next)) {
            return kCodeDeterminer;
        }
        if (w == "that") {
            // "said that he", "the fact that": a clause follows.
            if (IsOneOf(kClosedSubjects, next) || IsOneOf(kClosedDeterminers, next) ||
                next == "there") {
                return kCodeConjunction;
            }
            return nounAhead(i + 1) ? kCodeDeterminer : kCodePronoun;
        }
        if (IsOneOf(kClosedDeterminerOrPronoun, w)) {
            return nounAhead(i + 1) ? kCodeDeterminer : kCodePronoun;
        }
        if (w == "there" && IsOneOf(kClosedBe, next)) {
            return kCodePronoun;
        }
        if (IsOneOf(kClosedPronouns, w) || w.ends_with("'m") || w.ends_with("'re") ||
            w.ends_with("'ve") || w.ends_with("'ll") || w.ends_with("'d") ||
            (w.ends_with("'s") && IsOneOf(kClosedPronouns, w.substr(0, w.size() - 2)))) {
            return kCodePronoun;
        }
        const std::string_view previous = i > 0 ? at(i - 1) : std::string_view();
        if (w == "like" &&
            (IsOneOf(kClosedSubjects, previous) || IsOneOf(kClosedModals, previous) ||
             IsOneOf(kClosedDoHave, previous) || previous == "to" || previous == "not")) {
            return 0;  // "I like", "do you like": the verb
        }
        // "looked outside": nothing follows for it to govern.
        if (IsOneOf(kStandalone, w) && !IsWordUnit(next) && !IsDigitStart(next)) {
            return kCodeAdverb;
        }
        if (IsOneOf(kClosedPrepositionOrConjunction, w)) {
            return IsOneOf(kClosedSubjects, next) ? kCodeConjunction : kCodePreposition;
        }
        if (IsOneOf(kClosedPrepositions, w)) {
            return kCodePreposition;
        }
        if ((w == "when" || w == "where") && !(i == 0 && m_units.back() == "?")) {
            return kCodeConjunction;
        }
        if (w == "so" &&
            (IsOneOf(kClosedSubjects, next) || next == "," || IsOneOf(kClosedDeterminers, next))) {
            return kCodeConjunction;
        }
        if (IsOneOf(kClosedConjunctions, w)) {
            return kCodeConjunction;
        }
        if ((w == "up" || w == "down" || w == "out" || w == "off") &&
            IsOneOf(kClosedDeterminers, next)) {
            return kCodePreposition;
        }
        if (IsOneOf(kClosedAdverbs, w)) {
            return kCodeAdverb;
        }
        if (IsOneOf(kClosedInterjections, w)) {
            return kCodeInterjection;
        }
        return 0;
    }

    // The nearest word before i that is not an adverb; npos at the start.
    size_t context(size_t i) const {
        while (i > 0) {
            --i;
            if (!IsWordUnit(m_units[i]) && !IsDigitStart(m_units[i])) {
                return m_units[i] == "," ? std::string_view::npos : i;
            }
            if (m_tags[i] != kCodeAdverb) {
                return i;
            }
        }
        return std::string_view::npos;
    }

    // An adjective before the noun it describes. A word that is also a noun
    // ("teacher", a no-adjective in the dictionary) describes nothing when
    // the next word may be its verb.
    bool adjectiveBeforeNoun(size_t i, std::uint16_t b) const {
        if ((b & (kPosAdjective | kPosAdjNa)) == 0 || !IsWordUnit(at(i + 1)) || !nounAhead(i + 1)) {
            return false;
        }
        // "the port authority", "the head office": a noun before a noun
        // stays a noun, though the dictionary lists it as a no-adjective.
        return (b & kPosAdjective) != 0 || (b & kPosNoun) == 0;
    }

    std::int16_t tag(size_t i, bool verbSeen) const {
        if (const std::int16_t code = closed(i); code != 0) {
            return code;
        }
        const std::string_view w = at(i);
        bool inflected = false;
        const std::uint16_t b = bits(w, &inflected);
        const bool noun = (b & (kPosNoun | kPosPronoun | kPosNumber)) != 0;
        const bool verb = (b & kPosVerb) != 0;
        const bool adjective = (b & (kPosAdjective | kPosAdjNa)) != 0;
        const bool adverb = (b & kPosAdverb) != 0;
        const size_t c = context(i);
        const std::string_view before = c == std::string_view::npos ? std::string_view() : at(c);
        const std::int16_t beforeTag = c == std::string_view::npos ? 0 : m_tags[c];
        const bool afterDegree =
            i > 0 && IsOneOf(kClosedDegree, at(i - 1)) && m_tags[i - 1] == kCodeAdverb;
        const std::string_view next = at(i + 1);

        if (b == 0) {
            if (w.ends_with("ly")) {
                return kCodeAdverb;
            }
            if (LooksAdjective(w)) {
                return kCodeAdjective;
            }
            if (inflected || w.ends_with("ed")) {
                return beforeTag == kCodeDeterminer ? kCodeAdjective : kCodeVerb;
            }
            return kCodeNoun;
        }
        if (w.ends_with("ly") && (adverb || !noun)) {
            return kCodeAdverb;
        }
        if (afterDegree) {
            return adjective ? kCodeAdjective : (adverb ? kCodeAdverb : kCodeNoun);
        }
        const bool afterDo = before.starts_with("d") && IsOneOf(kClosedDoHave, before);
        if (verb && (beforeTag == kCodeAuxiliary || afterDo ||
                     (before == "to" && (!noun || !nounAhead(i + 1))))) {
            return kCodeVerb;
        }
        // "Can you help", "do you know": the verb after an inverted subject.
        if (verb && !inflected && (beforeTag == kCodePronoun || beforeTag == kCodeNoun)) {
            const size_t c2 = context(c);
            if (c2 != std::string_view::npos &&
                (m_tags[c2] == kCodeAuxiliary ||
                 (at(c2).starts_with("d") && IsOneOf(kClosedDoHave, at(c2))))) {
                return kCodeVerb;
            }
        }
        // "cold and wet", "opened and looked": the same as the word before
        // the conjunction.
        if (beforeTag == kCodeConjunction &&
            (before == "and" || before == "or" || before == "but")) {
            const size_t c2 = context(c);
            const std::int16_t paired = c2 == std::string_view::npos ? 0 : m_tags[c2];
            // "opened and looked", "sign and return": verbs of one form.
            if ((paired == kCodeAdjective && adjective && !nounAhead(i + 1)) ||
                (paired == kCodeVerb && verb && inflected == inflectedAt(c2))) {
                return paired;
            }
            // "Open the valve and watch the gauge": a second order.
            if (verb && !inflected && opensWithOrder() && takesObject(next)) {
                return kCodeVerb;
            }
        }
        if (beforeTag == kCodeDeterminer || beforeTag == kCodeAdjective ||
            beforeTag == kCodePreposition) {
            if (beforeTag == kCodePreposition && verb && w.ends_with("ing")) {
                return kCodeVerb;  // "by calling"
            }
            if (adjectiveBeforeNoun(i, b)) {
                return kCodeAdjective;
            }
            // "the lost dog": a participle before its noun.
            if (verb && inflected && (!noun || adjective) && IsWordUnit(next) && nounAhead(i + 1)) {
                return kCodeAdjective;
            }
            if (noun) {
                return kCodeNoun;
            }
            return adjective ? kCodeAdjective : kCodeNoun;
        }
        if (beforeTag == kCodeVerb && IsOneOf(kClosedBe, before)) {
            if (verb && inflected) {
                return kCodeVerb;  // "is running", "was called"
            }
            if (adjective) {
                return kCodeAdjective;
            }
            return noun ? kCodeNoun : (verb ? kCodeVerb : kCodeAdverb);
        }
        // "has dried", "had flooded the fields": a perfect's participle,
        // unless it describes a noun straight after it ("has dried fruit").
        if (beforeTag == kCodeVerb && before.starts_with("h") && IsOneOf(kClosedDoHave, before) &&
            verb && inflected && !w.ends_with("ing") && !(IsWordUnit(next) && nounAhead(i + 1))) {
            return kCodeVerb;
        }
        if (beforeTag == kCodeVerb) {
            bool linking = false;
            for (const CglossLemma& lemma : EnglishLemmas(before)) {
                linking = linking || IsOneOf(kClosedLinking, lemma.base);
            }
            if (adjective && (linking || adjectiveBeforeNoun(i, b))) {
                return kCodeAdjective;
            }
            // "arrives late", "works hard": no noun follows.
            if (adverb && adjective && !nounAhead(i + 1)) {
                return kCodeAdverb;
            }
            if (verb && inflected && !noun) {
                return kCodeVerb;
            }
            return noun ? kCodeNoun
                        : (adjective ? kCodeAdjective : (adverb ? kCodeAdverb : kCodeVerb));
        }
        // "The harbour master signed": a noun before the verb is the
        // subject's last word, not its verb.
        if (noun && beforeTag == kCodeNoun && pastForm(next)) {
            return kCodeNoun;
        }
        // "keep the door closed", "paint the fence white": what the object
        // becomes ends the clause.
        if (verbSeen && beforeTag == kCodeNoun &&
            ((verb && inflected && w.ends_with("ed")) ||
             ((b & kPosAdjective) != 0 && (next == "." || next == "," || next == "!")))) {
            return kCodeAdjective;
        }
        if (verb && !verbSeen && (beforeTag == kCodePronoun || beforeTag == kCodeNoun) &&
            (inflected || !IsOneOf(kClosedBe, next))) {
            return kCodeVerb;  // the subject's verb
        }
        if (verb && c == std::string_view::npos && !inflected && takesObject(next)) {
            return kCodeVerb;  // an order: "Call me."
        }
        if (noun) {
            return kCodeNoun;
        }
        if (adjective) {
            return kCodeAdjective;
        }
        if (verb) {
            return kCodeVerb;
        }
        return adverb ? kCodeAdverb : kCodeNoun;
    }

    const std::vector<std::string>& m_units;
    const CglossLexicon& m_lexicon;
    std::vector<std::int16_t> m_tags;
};

}  // namespace

std::vector<std::int16_t> TagEnglish(const std::vector<std::string>& units,
                                     const CglossLexicon& lexicon) {
    return CTagger(units, lexicon).Run();
}

}  // namespace gloss
