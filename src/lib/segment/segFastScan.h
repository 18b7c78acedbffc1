// Hand-written scanning of the commonest text, run by the generated
// scanners before their tables: line-start checks, and runs of running
// text up to their sentence ends (segFastEnglish.cpp, segFastJapanese.cpp).
// Each function answers only where the tables would give the same tokens;
// where it cannot be sure (the text it must see runs past the end of the
// buffer, or a rule of the tables could match differently) it answers
// "unsure" and the tables take over.
#pragma once

#include <cstdint>

#include "lib/segment/segScanState.h"

namespace segfast {

// Whether the line at p is a tab-separated line: after leading blanks a
// non-blank character, later in the line a tab, then after spaces a
// non-blank character. 1 yes, 0 no, -1 unsure. Text in memory is looked
// through past end, in the input not read into the buffer yet.
int TabLine(CSegScanState& s, const char* p, const char* end);

// The text the label check looks at: the line from p up to its first line
// break (or tab, when tabStops), at most as much as the label recognizer
// reads. -1 when unsure or when the line is empty there.
int32_t LabelText(CSegScanState& s, const char* p, const char* end, bool tabStops);

// A lone blank the tables would report by itself: a space not followed by
// another (and, in Japanese text, an ideographic space not followed by
// another). Returns its bytes, 0 when the tables must decide.
int32_t EnglishBlank(const char* p, const char* end);
int32_t JapaneseBlank(const char* p, const char* end);

// Whether blanks at p (spaces and tabs, perhaps none) are followed by a
// line break: 1 yes, 0 no, -1 unsure (they run to the end of the buffer, or
// an escape sequence may start at p).
int BreakAfterBlanks(const char* p, const char* end);

// The line breaks at p as the tables take them together: their bytes, 0
// when there are none or they run to the end of the buffer.
int32_t LineBreaks(const char* p, const char* end);

// Whether an English line starts at p with a word of two letters or more
// followed by a space or comma, which the line-start rules pass over.
bool EnglishFirstWord(const char* p, const char* end);

// A sentence end the tables would report by itself: a period before a line
// break; a period, question or exclamation mark (perhaps with a closing
// quote) before a space and a capital or digit; a quote or parenthesis
// before a period. Returns its bytes, 0 when the tables must decide.
int32_t EnglishEnd(const char* p, const char* end);

// English running text: words and numbers with single spaces between
// them, with the quotes, parentheses, commas and amounts the tables take
// as tokens of their own or with a word, counted token by token into the
// statistics; a word before a period, question or exclamation mark that
// may end the sentence ends the run. Returns the bytes taken (a run ends
// with a token of text) or 0 when the tables must decide.
int32_t EnglishWords(CSegScanState& s, const char* p, const char* end);

// Japanese running text: runs of kana, kanji and full-width letters and
// digits, the punctuation that never ends a sentence, Latin words and
// numbers between them, and end marks that a quotation or parenthesis keeps
// inside the sentence, counted token by token. Returns the bytes taken or
// 0 when the tables must decide; marks is set to the bytes of the sentence
// end the tables would report by itself where the run stops (full-width end
// marks, also after one another, and perhaps a closing bracket), else 0.
int32_t JapaneseRun(CSegScanState& s, const char* p, const char* end, int32_t* marks);

// Whether a Japanese line starts at p with a kana or kanji (not a
// full-width digit, which may begin a time), which the line-start rules
// pass over.
bool JapaneseFirstChar(const char* p, const char* end);

}  // namespace segfast
