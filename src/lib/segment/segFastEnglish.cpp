// The hand-written paths through English running text.
#include <string_view>

#include "lib/segment/abbrevMgr.h"
#include "lib/segment/segFastScan.h"
#include "lib/segment/segFastText.h"

namespace segfast {

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsCloser(char c) {
    return c == ')' || c == ']' || c == '}';
}

// Whether a word with periods (n bytes, the last a period) or one of its
// tails from an inner period on passes test, as the tables' period-word
// rules look them up.
bool PeriodWordPasses(const char* p, int32_t n, bool (*test)(std::string_view)) {
    for (int32_t i = n - 2; i >= 0; --i) {
        if (p[i] == '.' && test(std::string_view(p + i, static_cast<size_t>(n - i)))) {
            return true;
        }
    }
    return test(std::string_view(p, static_cast<size_t>(n)));
}

bool IsAbbrevWord(std::string_view word) {
    return IsNonEndAbbrev(word) || IsGenAbbrev(word);
}

// A number: digits and commas with groups after a period or hyphen. Where
// letters, a slash or colon follow, other rules may take more; before a
// period and a blank the run ends (last is set). 0 when the tables must
// decide.
int32_t RunNumber(CSegScanState& s, RunTally& tally, const char* p, const char* end, bool* last) {
    const char* q = SkipNumber(p, end);
    Looked(s, p, q);
    if (end - q < 2 || IsLetter(*q) || *q == '/' || *q == ':' || (*q == '.' && !IsWordEnd(q[1]))) {
        return 0;
    }
    auto length = static_cast<int32_t>(q - p);
    tally.Number(length);
    *last = *q == '.';
    return length;
}

// A word of letters with periods inside ("e.g.", "U.S."), at p, before one
// blank: its period is kept when the word or a tail of it is a title
// before a capital, or any abbreviation before other text; otherwise the
// period follows on its own and the run ends (last is set). 0 when the
// tables must decide.
int32_t RunPeriodWord(CSegScanState& s, RunTally& tally, const char* p, const char* end,
                      bool* last) {
    const char* q = p;
    while (q < end && IsLetter(*q)) {
        ++q;
    }
    while (end - q >= 2 && q[0] == '.' && IsLetter(q[1])) {
        q += 2;
        while (q < end && IsLetter(*q)) {
            ++q;
        }
    }
    Looked(s, p, q);
    if (end - q < 4 || q[0] != '.' || q[1] != ' ' || q[2] == ' ') {
        return 0;
    }
    auto n = static_cast<int32_t>(q + 1 - p);
    bool kept = PeriodWordPasses(p, n, IsUpper(q[2]) ? IsNonEndAbbrev : IsAbbrevWord);
    int32_t length = kept ? n : n - 1;
    tally.WordText(p, length);
    *last = !kept;
    return length;
}

// "No." and what follows it (letters, digits and hyphens), or a capital
// with one or two letters, a period, a blank, digits and small letters: a
// word with its number. at is where the number starts. 0 when it runs to
// the end of the buffer or is empty.
int32_t RunNumbered(CSegScanState& s, RunTally& tally, const char* p, const char* at,
                    const char* end, bool number) {
    const char* q = at;
    if (number) {
        while (q < end && (IsLetterOrDigit(*q) || *q == '-')) {
            ++q;
        }
    } else {
        while (q < end && IsDigit(*q)) {
            ++q;
        }
        while (q < end && IsLower(*q)) {
            ++q;
        }
    }
    Looked(s, p, q);
    if (q == at || end - q < 2) {
        return 0;
    }
    tally.WordText(p, static_cast<int32_t>(q - p));
    return static_cast<int32_t>(q - p);
}

// A word at p before a period (at q, with three bytes after it): before
// a blank, or before a quote, where the period belongs to the word when the
// word is an abbreviation that does not end a sentence there, and
// otherwise ends the run (last is set). "No." and a capital with one or two
// letters take a number after them ("No. 12", "Fig. 3"). 0 when the tables
// must decide.
int32_t RunWordPeriod(CSegScanState& s, RunTally& tally, const char* p, const char* q,
                      const char* end, int32_t upper, bool* last) {
    auto length = static_cast<int32_t>(q - p);
    const bool number = length == 2 && (p[0] == 'N' || p[0] == 'n') && p[1] == 'o';
    const bool figure = IsUpper(p[0]) && length <= 3 && length >= 2 && q[1] == ' ';
    if ((number && (q[1] == ' ' || q[1] == '\t')) || (figure && IsDigit(q[2]))) {
        return RunNumbered(s, tally, p, q + 2, end, number);
    }
    // Two spaces after the period may make a capital word start a sentence
    // by another rule; a capital alone may be an initial.
    if (number || (length == 1 && !IsLower(p[0])) || !(IsWordEnd(q[1]) || q[1] == '"') ||
        (q[1] == ' ' && q[2] == ' ')) {
        return 0;
    }
    std::string_view word(p, static_cast<size_t>(length + 1));
    // A general abbreviation before one blank or a line break and a
    // capital ends its sentence ("Acme Inc. Its CEO", "3.25 kg." at a line's
    // end); a title never does ("Dr. Watson").
    const char* next = q[1] == '\r' && q[2] == '\n' ? q + 3 : q + 2;
    const bool capitalFollows = (q[1] == ' ' || q[1] == '\t' || IsBreak(q[1])) && IsUpper(*next);
    if (IsNonEndAbbrev(word) || (IsGenAbbrev(word) && !capitalFollows)) {
        tally.Word(p, length + 1, upper, true);
        return length + 1;
    }
    tally.Word(p, length, upper, false);
    *last = true;
    return length;
}

// Letters at p followed by digits (at q) and groups of digits after
// periods ("v2.10"): a word of its own where letters, digits and periods
// stop with a digit before another character than a parenthesis or slash,
// and, without a period, the address characters after them start no web
// address. 0 when the tables must decide.
int32_t RunVersion(CSegScanState& s, RunTally& tally, const char* p, const char* q,
                   const char* end) {
    bool period = false;
    while (q < end && (IsDigit(*q) || (*q == '.' && end - q >= 2 && IsDigit(q[1])))) {
        period = period || *q == '.';
        ++q;
    }
    const char* seen = q;
    bool word = end - q >= 2 && !IsLetter(*q) && *q != '.' && *q != '(' && *q != '/' &&
                (period || EndsNoAddress(q, end, &seen));
    Looked(s, p, seen);
    if (!word) {
        return 0;
    }
    tally.WordText(p, static_cast<int32_t>(q - p));
    return static_cast<int32_t>(q - p);
}

// A word of letters at p (up to q, upper capitals among its first 16),
// with what the tables take with it: a comma before a blank or a closing
// parenthesis (a symbol of its own), or a comma and quote; a question or
// exclamation mark and a quote before a blank and a small letter. Before a question or exclamation
// mark that may end the sentence, or a period, the run ends (last is set). 0 when the tables must
// decide.
int32_t RunWord(CSegScanState& s, RunTally& tally, const char* p, const char* q, int32_t upper,
                const char* end, bool* last) {
    if (end - q < 4) {
        return 0;
    }
    auto length = static_cast<int32_t>(q - p);
    switch (*q) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '"':
        case ')':
            tally.Word(p, length, upper, false);
            return length;
        case ',':
            if (IsWordEnd(q[1]) || q[1] == ')') {
                tally.Word(p, length, upper, false);
                tally.Symbol();
                return length + 1;
            }
            if (q[1] == '"') {
                tally.WordText(p, length + 2);
                return length + 2;
            }
            return 0;
        case '?':
        case '!':
            if (IsWordEnd(q[1]) || (q[1] == '"' && q[2] == ' ' && IsUpper(q[3]))) {
                tally.Word(p, length, upper, false);
                *last = true;
                return length;
            }
            if (q[1] == '"' && q[2] == ' ' && IsLower(q[3])) {
                // The word takes the marks and the blank.
                tally.WordText(p, length + 3);
                return length + 3;
            }
            return 0;
        case '.':
            if (IsLetter(q[1])) {
                return RunPeriodWord(s, tally, p, end, last);
            }
            return RunWordPeriod(s, tally, p, q, end, upper, last);
        default:
            return IsDigit(*q) ? RunVersion(s, tally, p, q, end) : 0;
    }
}

// An opening parenthesis that starts no phrase in brackets: a symbol of
// its own where no other bracketed word starts there either (more
// openers; a number, an operator and a number; blanks, a word and a
// closing bracket). 0 when the tables must decide.
int32_t RunOpening(CSegScanState& s, RunTally& tally, const char* p, const char* end) {
    const char* q = p + 1;
    if (*q == '(' || *q == '[' || *q == '{') {
        return 0;
    }
    auto blanks = [end](const char* r) {
        while (r < end && (*r == ' ' || *r == '\t')) {
            ++r;
        }
        return r;
    };
    const char* n = q < end && (*q == '+' || *q == '-') ? q + 1 : q;
    if (n < end && IsDigit(*n)) {
        n = blanks(SkipNumber(n, end));
        if (n >= end || *n == '*' || *n == '+' || *n == '-' || *n == '/' || *n == ':' ||
            *n == '=') {
            Looked(s, p, n);
            return 0;
        }
    }
    const char* r = blanks(q);
    const char* word = r;
    while (r < end && (IsLetterOrDigit(*r) || *r == '.')) {
        ++r;
    }
    r = blanks(r);
    Looked(s, p, r);
    if (r >= end || (r > word && IsCloser(*r))) {
        return 0;
    }
    tally.Symbol();
    return 1;
}

// A phrase in parentheses: words of letters and digits (a word starts
// with a letter, two digits, or a digit and a letter or slash) between
// single blanks, which the tables take as one word unless more closing
// brackets follow; otherwise the opening parenthesis alone, where it starts no
// bracketed word. 0 when the tables must decide.
int32_t RunBracket(CSegScanState& s, RunTally& tally, const char* p, const char* end) {
    const char* q = p + 1;
    for (;;) {
        if (end - q < 2) {
            Looked(s, p, q);
            return 0;
        }
        if (IsDigit(q[0]) && q[1] == '/') {
            Looked(s, p, q);
            return 0;
        }
        if (!(IsLetter(q[0]) || (IsDigit(q[0]) && IsLetterOrDigit(q[1])))) {
            break;
        }
        ++q;
        while (q < end && IsLetterOrDigit(*q)) {
            ++q;
        }
        if (end - q < 2) {
            Looked(s, p, q);
            return 0;
        }
        if (*q == ')') {
            Looked(s, p, q + 1);
            if (IsCloser(q[1])) {
                return 0;
            }
            tally.WordText(p, static_cast<int32_t>(q + 1 - p));
            return static_cast<int32_t>(q + 1 - p);
        }
        if (*q != ' ') {
            break;
        }
        ++q;
    }
    Looked(s, p, q);
    // Other blanks, or a word that goes on with a slash or apostrophe, may
    // still make a phrase.
    if (IsWordEnd(*q) || *q == '\'' || *q == '/') {
        return 0;
    }
    return RunOpening(s, tally, p, end);
}

// Sums over the commonest tokens, words of letters before a blank, kept
// apart from the tally so that they stay in registers through a run.
struct WordSums {
    int32_t words = 0;
    int32_t chars = 0;
    int32_t upper = 0;
    int32_t lower = 0;
    int32_t one = 0;
    int32_t capital = 0;
    int32_t shortWords = 0;
    int32_t longTokens = 0;
    int32_t blanks = 0;

    // As RunTally::Word counts a word without a period.
    void Add(const char* text, int32_t length, int32_t capitals) {
        int32_t small = (length < 16 ? length : 16) - capitals;
        bool single = length == 1;
        bool capitalised = !single && !(text[0] & 0x20);
        ++words;
        chars += length;
        upper += capitals;
        lower += small;
        one += single;
        capital += capitalised;
        shortWords += !single && !capitalised && small < 6;
        longTokens += length > 3;
    }
    void AddTo(RunTally& tally) const {
        CSegCounters& c = tally.counts;
        c.chars += chars;
        c.tokens += words;
        tally.lineLength += chars;
        c.upper += upper;
        c.lower += lower;
        c.oneCharWords += one;
        c.capitalWords += capital;
        c.shortWords += shortWords;
        c.longWords += words - one - capital - shortWords;
        c.longTokens += longTokens;
        c.blankChars += blanks;
    }
};

// Whether a token of an English run may start with c.
bool StartsRunToken(char c) {
    return IsLetterOrDigit(c) || c == '"' || c == '(' || c == ')' || c == '$' || c == ',' ||
           c == '%';
}

// One token of an English run at p that does not start with a letter, as
// the tables would report it, counted into the tally (some with a symbol
// that the tables always report after them); last is set where a sentence
// end may follow it. Returns its bytes, 0 when the tables must decide.
int32_t RunMark(CSegScanState& s, RunTally& tally, const char* p, const char* end, bool* last) {
    if (end - p < 4) {
        return 0;
    }
    if (IsDigit(*p)) {
        return RunNumber(s, tally, p, end, last);
    }
    switch (*p) {
        case '"':
        case ')':
            // An opening quote; a closing quote or parenthesis with the
            // blank before a small letter, or alone before a blank and other
            // text (not a period or comma, which may follow more blanks), or
            // a parenthesis before a comma.
            if (*p == '"' && !IsWordEnd(p[1]) && p[1] != '!' && p[1] != '?' && p[1] != '-' &&
                p[1] != '.' && p[1] != '<') {
                tally.Symbol();
                return 1;
            }
            if (p[1] == ' ' && IsLower(p[2])) {
                tally.Symbol(2);
                return 2;
            }
            if ((p[1] == ' ' && !IsWordEnd(p[2]) && p[2] != '.' && p[2] != ',') ||
                (*p == ')' && p[1] == ',')) {
                tally.Symbol();
                return 1;
            }
            return 0;
        case '(':
            return RunBracket(s, tally, p, end);
        case '$': {
            // An amount: the sign and the number, whatever follows.
            if (!IsDigit(p[1])) {
                return 0;
            }
            const char* q = SkipNumber(p + 1, end);
            Looked(s, p, q);
            if (q >= end) {
                return 0;
            }
            tally.Number(static_cast<int32_t>(q - p));
            return static_cast<int32_t>(q - p);
        }
        case ',':
        case '%':
            tally.Symbol();
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int32_t EnglishBlank(const char* p, const char* end) {
    return end - p >= 2 && p[0] == ' ' && p[1] != ' ' ? 1 : 0;
}

bool EnglishFirstWord(const char* p, const char* end) {
    const char* q = p;
    while (q < end && IsLetter(*q)) {
        ++q;
    }
    return q - p >= 2 && q < end && (*q == ' ' || *q == ',');
}

namespace {

// Marks that a sentence end of marks and brackets goes on with.
bool IsEndPunct(char c) {
    return c == '!' || c == '?' || c == '.' || c == ')' || c == ':' || c == ';' || c == ']';
}

// Whether c may begin a quote or closing bracket that the tables take into
// a sentence end before it (a lead byte may begin a typographic quote or a
// full-width bracket): then they decide where the end stops.
bool MayCloseEnd(char c) {
    return c == '"' || c == '\'' || c == ')' || c == ']' || c == '\x81';
}

// Whether blanks and at most one line break at p may lead to a comma, after
// which a closing quote is a symbol and no sentence end: true also where
// the buffer ends first.
bool CommaAfterBlanks(const char* p, const char* end) {
    auto blanks = [end](const char* q) {
        while (q < end && (*q == ' ' || *q == '\t')) {
            ++q;
        }
        return q;
    };
    const char* q = blanks(p);
    if (q < end && *q == '\r') {
        ++q;
    }
    if (q < end && *q == '\n') {
        ++q;
    }
    q = blanks(q);
    return q >= end || *q == ',';
}

}  // namespace

int32_t EnglishEnd(const char* p, const char* end) {
    if (end - p < 4) {
        return 0;
    }
    switch (p[0]) {
        case '.':
        case '?':
        case '!':
            // Before a blank and a small letter the mark is a symbol (also
            // after more blanks and a line break, but for a period), before
            // a blank and a period the end goes on; a period before a line
            // break ends its sentence.
            if ((p[1] == ' ' && !IsLower(p[2]) && p[2] != '.' &&
                 (p[0] == '.' || !IsWordEnd(p[2]))) ||
                (p[0] == '.' && IsBreak(p[1]))) {
                return 1;
            }
            if (p[0] == '.') {
                return p[1] == '"' && p[2] != '.' && !MayCloseEnd(p[2]) &&
                               !CommaAfterBlanks(p + 2, end)
                           ? 2
                           : 0;
            }
            return p[1] == '"' && p[2] == ' ' && IsUpper(p[3]) ? 2 : 0;
        case '"':
            return p[1] == '.' && !MayCloseEnd(p[2]) ? 2 : 0;
        case ')':
            return p[1] == '.' && !IsEndPunct(p[2]) && !MayCloseEnd(p[2]) ? 2 : 0;
        default:
            return 0;
    }
}

int32_t EnglishWords(CSegScanState& s, const char* p, const char* end) {
    // Most calls that take nothing stand at a blank or a mark.
    if (p >= end || !StartsRunToken(*p)) {
        Looked(s, p, p);
        return 0;
    }
    RunTally tally;
    WordSums sums;
    bool last = false;
    const char* q = p;
    // Tokens one after another or after single spaces; a run ends with a
    // token of text, so that a blank before a sentence end stays a filler
    // token of its own.
    while (!last && q < end) {
        const char* at = q;
        if (q > p && q[0] == ' ') {
            if (end - q < 2 || !StartsRunToken(q[1])) {
                break;
            }
            at = q + 1;
        } else if (q > p && !StartsRunToken(*q)) {
            break;
        }
        int32_t taken = 0;
        if (IsLetter(*at)) {
            int32_t upper = 0;
            const char* r = SkipLetters(at, end, &upper);
            Looked(s, at, r);
            if (end - r >= 4 && *r == ' ') {
                sums.Add(at, static_cast<int32_t>(r - at), upper);
                taken = static_cast<int32_t>(r - at);
            } else {
                taken = RunWord(s, tally, at, r, upper, end, &last);
            }
        } else {
            taken = RunMark(s, tally, at, end, &last);
        }
        if (taken == 0) {
            break;
        }
        sums.blanks += at != q;
        q = at + taken;
    }
    sums.AddTo(tally);
    if (q == p) {
        return 0;
    }
    tally.AddTo(s.m_stats);
    return static_cast<int32_t>(q - p);
}

}  // namespace segfast
