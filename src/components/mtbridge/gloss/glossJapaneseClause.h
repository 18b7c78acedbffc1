// The clauses a Japanese sentence is read into before English is written
// from them: each clause a list of units (a word, or a number, name or
// code read whole) in the phrases its particles end, each phrase with the
// role its particle gives it (は/が the subject, を the object, に a
// preposition, の "of"). The builder keeps the units' links and looked-up
// words in the translation as it goes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/gloss/glossTranslation.h"

namespace gloss {

enum class PhraseRole { kNone, kSubject, kObject, kPrep, kOf };

struct CglossClauseUnit {
    int link = -1;     // -1: text that no word owns (symbols)
    std::string text;  // the English (or the kept surface)
    MorphKind kind = MorphKind::kOther;
    bool suruNoun = false;  // a noun that takes する
    bool past = false;
    bool negative = false;
    bool none = false;  // a noun had none of (在庫なし: "no stock")
    bool want = false;
    bool passive = false;
    bool literal = false;  // a number, date or time: the text is already English
    // A number with what it counts, or an ordinal ("3", "about 50 people",
    // "third"): said before the noun it counts, not as "of" after it.
    bool count = false;
    // The number alone when what it counts is a counter of things or people
    // (４人: "4"), which goes before the noun counted; else empty.
    std::string countNumber;
    bool defined = false;     // a defined word: the text is its translation
    bool complement = false;  // what something is made or becomes (空にする)
    // A word of time, frequency or manner (毎日, 昨日, よく): English says
    // it after the object rather than before the noun it stands by.
    bool adverbial = false;
    bool plural = false;     // marked as many (学生たち)
    bool honorific = false;  // after the honorific お or ご (お届けする)
    // The sense its construction calls for, taken when the dictionary has it
    // ("make" for the する of 空にする).
    std::string_view sense;
    // The verb its object chooses, whatever the dictionary says
    // (テニスをする: "play").
    std::string_view chosen;
    // The verb a second verb after this one's stem makes of it (読み終える:
    // "finish"), said with this one's -ing form.
    std::string_view aspect;
    std::uint16_t definedPos = 0;
    int phrase = 0;
};

struct CglossPhrase {
    PhraseRole role = PhraseRole::kNone;
    std::string prep;
};

struct CglossClause {
    std::vector<CglossClauseUnit> units;
    std::vector<CglossPhrase> phrases{CglossPhrase{}};
    bool copula = false;
    bool copulaPast = false;
    bool copulaNegative = false;  // ではない: "is not"
    std::string end;              // punctuation that closes it
};

// The parts of speech a word of MeCab's kind is looked up as.
std::uint16_t WantedPos(MorphKind kind);

class CglossClauseBuilder {
  public:
    // source: the Shift-JIS sentence the morphemes' character offsets count in.
    explicit CglossClauseBuilder(std::string_view source);

    CglossTranslation& Result() { return m_result; }
    const std::string& Source() const { return m_result.alignment.source; }
    // The byte of each character of the source, and its end.
    const std::vector<size_t>& CharStarts() const { return m_charStarts; }
    CglossClause& Current() { return m_current; }
    std::vector<CglossClause>& Clauses() { return m_clauses; }
    // The phrase units are added to now.
    int CurrentPhrase() const { return static_cast<int>(m_current.phrases.size()) - 1; }
    CglossClauseUnit* LastUnit() {
        return m_current.units.empty() ? nullptr : &m_current.units.back();
    }

    // A unit for the morpheme, looked up by key as a word of the kind.
    CglossClauseUnit& NewUnit(const CglossMorpheme& m, std::string_view key, MorphKind kind);
    // The unit's link made to reach over the morpheme too.
    void Extend(CglossClauseUnit& unit, const CglossMorpheme& m);
    void EndPhrase(PhraseRole role, const char* prep);
    void CloseClause(std::string end);

  private:
    std::vector<size_t> m_charStarts;
    CglossTranslation m_result;
    std::vector<CglossClause> m_clauses;
    CglossClause m_current;
};

}  // namespace gloss
