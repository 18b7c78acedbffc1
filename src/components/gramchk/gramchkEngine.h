// The checker's working state behind the entry points: the rule book, the
// speller, the grammar parser, the checking level and the findings of the
// last sentence.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "components/gramchk/gramchkApi.h"
#include "components/gramchk/gramchkGrammar.h"
#include "components/gramchk/gramchkRuleBook.h"
#include "components/gramchk/gramchkSpeller.h"

inline constexpr int kGcSetSpelling = 1;
inline constexpr int kGcSetGrammar = 2;
inline constexpr int kGcTypeUnlinked = 1;
inline constexpr int kGcTypeNotInTime = 2;
// The rule file's "Sentence starts in lower case".
inline constexpr int kGcSetPunctuation = 4;
inline constexpr int kGcTypeLowerCaseStart = 5;

class CgcEngine {
  public:
    CgcEngine();

    // kGcOk, or kGcOpenFailed / kGcBadDatabase with init.failedFile set.
    int Open(DgcInitBlock& init, std::string* error);
    void SetLevel(int level) { level_ = level; }
    int Level() const { return level_; }

    // Bytes from start that make the next sentence, trailing blanks and
    // line breaks included.
    int NextSentence(const char* text, int length, int start) const;
    // Fills user.errors and user.words; the number of findings.
    int Check(const std::string& sentence, int flags, DgcUser& user);

    CgcRuleBook& Rules() { return rules_; }
    CgcSpeller& Speller() { return speller_; }

  private:
    void Add(DgcError error, const std::string& word, DgcUser& user);
    bool IsCorrectDotted(const std::u16string& word) const;
    bool IsNameAtStart(const std::u16string& text, int32_t end, const std::u16string& word) const;
    bool IsTermOfATrade(const std::u16string& word) const;
    bool IsIdentifier(const std::u16string& text, size_t start, size_t end,
                      bool codeSentence) const;
    bool ProposesOnlyWords(const std::u16string& text, int start, int length,
                           const std::string& correction) const;
    void CheckSpelling(const std::u16string& text, DgcUser& user);
    void CheckGrammar(const std::u16string& text, bool afterClause, DgcUser& user);
    void CheckStyle(const std::u16string& text, bool afterClause, DgcUser& user);
    void CheckWordForms(const std::u16string& text, DgcUser& user);
    std::u16string ParserSpelling(const std::u16string& text) const;

    int level_ = 2;
    CgcRuleBook rules_;
    CgcSpeller speller_;
    CgcGrammar grammar_;
    std::deque<DgcError> findings_;
    // Findings the user skipped in this sentence, not reported again when
    // the edited sentence is checked again: rule set, rule type and word.
    std::vector<std::tuple<int, int, std::string>> skipped_;
};
