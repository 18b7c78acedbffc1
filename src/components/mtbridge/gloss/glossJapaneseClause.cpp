/*
 * Collects the units and phrases of one open clause and moves it to the finished list when it is
 * closed. Each new unit also adds a source link and a lookup word to the translation, and
 * remembers the phrase open at that moment, so units must be added before their phrase is ended.
 */
#include "components/mtbridge/gloss/glossJapaneseClause.h"

#include "components/mtbridge/gloss/glossPos.h"
#include "platform/sjisChar.h"

namespace gloss {

std::uint16_t WantedPos(MorphKind kind) {
    switch (kind) {
        case MorphKind::kVerb:
            return kPosVerb;
        case MorphKind::kAdjective:
            return kPosAdjective;
        case MorphKind::kAdverb:
            return kPosAdverb;
        case MorphKind::kConjunction:
            return kPosConjunction;
        case MorphKind::kInterjection:
            return kPosInterjection;
        case MorphKind::kAdnominal:
            return kPosAdjNa | kPosPronoun;
        default:
            return kPosNoun | kPosPronoun | kPosNumber | kPosAdjNa;
    }
}

// For a one-byte character followed by a two-byte one the starts are 0, 1 and 3; the last is the
// end, so a character's end is the next element.
CglossClauseBuilder::CglossClauseBuilder(std::string_view source) {
    m_result.alignment.source = std::string(source);
    for (size_t at = 0; at < source.size(); at += plat::SjisCharLength(source, at)) {
        m_charStarts.push_back(at);
    }
    m_charStarts.push_back(source.size());
}

// The returned reference lasts only until another unit is added or the clause is closed.
CglossClauseUnit& CglossClauseBuilder::NewUnit(const CglossMorpheme& m, std::string_view key,
                                               MorphKind kind) {
    const int link = static_cast<int>(m_result.alignment.links.size());
    CglossLink l;
    l.srcStart = m.start;
    l.srcLength = m.length;
    m_result.alignment.links.push_back(l);
    m_result.words.push_back({std::string(key), WantedPos(kind), m.reading, {}});
    CglossClauseUnit unit;
    unit.link = link;
    unit.kind = kind;
    unit.phrase = CurrentPhrase();
    m_current.units.push_back(unit);
    return m_current.units.back();
}

// The unit must own a link. A link from 4 extended over a morpheme at 7 of length 2 gets length 5,
// gaps included.
void CglossClauseBuilder::Extend(CglossClauseUnit& unit, const CglossMorpheme& m) {
    CglossLink& l = m_result.alignment.links[static_cast<size_t>(unit.link)];
    l.srcLength = m.start + m.length - l.srcStart;
}

// The role goes to the phrase just finished, then a fresh one is opened for the units that follow.
void CglossClauseBuilder::EndPhrase(PhraseRole role, const char* prep) {
    CglossPhrase& phrase = m_current.phrases.back();
    phrase.role = role;
    phrase.prep = prep != nullptr ? prep : "";
    m_current.phrases.push_back(CglossPhrase{});
}

void CglossClauseBuilder::CloseClause(std::string end) {
    m_current.end = std::move(end);
    // A clause with neither units nor closing punctuation is dropped, even if phrases were ended
    // in it.
    if (!m_current.units.empty() || !m_current.end.empty()) {
        m_clauses.push_back(std::move(m_current));
    }
    m_current = CglossClause{};
}

}  // namespace gloss
