// Tag phrases of a tagged sentence: a start tag listed in the TRANSLATE
// table, the text it governs and its end tag. The phrase list of a sentence
// is built by cutting the sentence into tokens; nested listed tags come
// before the phrase that holds them.
#pragma once

#include <cstdint>

#include "lib/segment/spVector.h"
#include "lib/segment/tpPos.h"

class CSpExtTagTbl;

class CTagPhrase {
  public:
    // Whether the text range holds a character other than space, tab,
    // carriage return and line feed.
    bool HasText() const;
    bool HasTag() const { return !m_start.IsEmpty() || !m_end.IsEmpty(); }
    // The range from the start tag to the end tag.
    CPosData GetRange() const;

    CTPPos m_start;
    CTPPos m_text;
    CTPPos m_end;
    bool m_bPaired = false;
};

template <>
class CSpVector<CTagPhrase> : public CVectorBase<CTagPhrase> {
  public:
    // Splits text into phrases with the TRANSLATE table (the IGNORE table is
    // kept for the callers). The text must outlive the list.
    CSpVector(const char* text, int32_t length, const CSpExtTagTbl* translate,
              const CSpExtTagTbl* ignore);

    int Append(const CTagPhrase& phrase);

    const char* GetText() const { return m_pText; }
    int32_t GetLength() const { return m_nLength; }

  private:
    enum TokenCode {
        kEndOfText = 0,
        kBlanks = 1,
        kLineBreaks = 2,
        kClose = 5,
        kName = 6,
        kStartTag = 7,
        kEndTag = 8,
        kSlash = 9,
    };
    int NextToken(CTPPos& token);
    void Split();
    void Collect(CTagPhrase& outer, int depth);
    void WidenOverLast(CTagPhrase& phrase) const;

    const char* m_pText;
    int32_t m_nLength;
    const CSpExtTagTbl* m_pTranslate;
    const CSpExtTagTbl* m_pIgnore;
    int32_t m_nCursor = 0;
};
