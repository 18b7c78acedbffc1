// Running text statistics of a scanner: counters of the sentence in
// progress and of the current line, and the two line-length averages from
// which the scanners decide titles, lines that are not ordinary text and the
// short last line of a paragraph.
#pragma once

#include <cstdint>

struct CSegCounters {
    int32_t chars = 0;
    int32_t upper = 0;
    int32_t lower = 0;
    int32_t numberChars = 0;
    int32_t japaneseChars = 0;
    int32_t otherChars = 0;
    int32_t blankChars = 0;
    int32_t tokens = 0;
    int32_t capitalWords = 0;
    int32_t shortWords = 0;
    int32_t longWords = 0;
    int32_t longTokens = 0;
    int32_t oneCharWords = 0;
    int32_t numberTokens = 0;
    int32_t symbolTokens = 0;
    int32_t japaneseTokens = 0;
};

struct CSegAverage {
    int32_t count = 0;
    int32_t sum = 0;
    float value = 0.0f;
    void Add(int32_t addCount, int32_t addSum);
};

class CSegTextStats {
  public:
    // Zero except lines (1) and the two averages (70.0 and 20.0).
    void Start();
    // Counts a reported token; flags 0 is the sentence reset.
    void Add(uint32_t flags, const char* text, int32_t length);
    void SentenceReset() { Add(0, nullptr, 0); }
    // A sentence end of length bytes: counted in the line as Add counts an
    // end token, and the sentence reset.
    void EndSentence(int32_t length);
    // Adds counts to the sentence and the line, and lineLength to the line
    // length: the sums of several tokens counted as Add would count them.
    void AddCounts(const CSegCounters& counts, int32_t lineLength);
    // Add for a blank token (kBlank).
    void AddBlank(int32_t length) { m_total.blankChars += length; }
    // Nothing when breaks is 0; otherwise counts the lines and clears the
    // line counters.
    void LineReset(int32_t breaks);
    // Leading spaces (1 column) and tabs (8) of text; the old indentation
    // becomes the previous one.
    void MeasureIndent(const char* text, int32_t length);
    bool IndentIncreased() const { return m_prevIndent < m_indent; }

    bool IsShortLine() const;
    bool IsTitle() const;
    bool IsNotText() const;

    int32_t m_lines = 1;
    int32_t m_lineLength = 0;
    int32_t m_indent = 0;
    int32_t m_prevIndent = 0;
    // The counters of the sentence in progress and of the current line.
    CSegCounters Sentence() const;
    CSegCounters Line() const;
    int32_t SentenceTokens() const { return m_total.tokens - m_sentenceStart.tokens; }
    int32_t m_lineSentenceEnds = 0;
    int32_t m_sentenceLabels = 0;
    CSegAverage m_lineAverage{10, 700, 70.0f};
    CSegAverage m_shortAverage{5, 100, 20.0f};
    // 3 when the line begins with a lower-case letter, 4 otherwise.
    int32_t m_firstLetterCase = 0;

  private:
    // A token is counted once, in the running totals; the sentence's and
    // the line's counters are the totals less those at their starts.
    CSegCounters m_total;
    CSegCounters m_sentenceStart;
    CSegCounters m_lineStart;
};

// Line breaks in a text: the larger of its carriage returns and line feeds,
// so a CR LF pair counts once.
int32_t CountLineBreaks(const char* text, int32_t length);
