/*
 * Cuts a sentence into tokens and groups them around the tags listed in the TRANSLATE table. The
 * constructor runs Split, which pulls tokens from NextToken. At a paired listed start tag Collect
 * takes over and reads on to the matching end tag, calling itself for nested listed tags. All of
 * them advance the same m_nCursor, so a token taken by one is not seen again by another. The
 * phrases hold ranges of the caller's text, not copies.
 */
#include "lib/segment/tagPhrase.h"

#include "lib/segment/spExtTagTbl.h"

namespace {

// Nested listed tags deeper than this are kept as text of the phrase that
// holds them, so a hostile document cannot exhaust the stack.
constexpr int kMaxNesting = 64;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}
bool IsNameChar(char c) {
    return !IsBlank(c) && !IsLineBreak(c) && c != '<' && c != '/' && c != '>';
}

}  // namespace

bool CTagPhrase::HasText() const {
    // A text range that is not in memory counts as having no text, since its characters are not
    // read here.
    if (m_text.IsEmpty() || !m_text.IsInMemory()) {
        return false;
    }
    const char* p = m_text.GetBuf();
    for (int32_t i = 0; i < m_text.GetLength(); ++i) {
        if (!IsBlank(p[i]) && !IsLineBreak(p[i])) {
            return true;
        }
    }
    return false;
}

CPosData CTagPhrase::GetRange() const {
    CPosData range;
    range.Merge(m_start);
    range.Merge(m_text);
    range.Merge(m_end);
    return range;
}

CSpVector<CTagPhrase>::CSpVector(const char* text, int32_t length, const CSpExtTagTbl* translate,
                                 const CSpExtTagTbl* ignore)
    : m_pText(text),
      m_nLength(text != nullptr && length > 0 ? length : 0),
      m_pTranslate(translate),
      m_pIgnore(ignore) {
    Split();
}

int CSpVector<CTagPhrase>::Append(const CTagPhrase& phrase) {
    MakeRoom(1);
    m_items.push_back(phrase);
    return GetCount();
}

// Returns the code of the token at the cursor and moves the cursor behind it. Every branch takes
// at least one character, which is what lets the loops in Split and Collect end.
int CSpVector<CTagPhrase>::NextToken(CTPPos& token) {
    token.Clear();
    int32_t start = m_nCursor;
    if (start >= m_nLength) {
        return kEndOfText;
    }
    const char* p = m_pText;
    auto range = [&](int32_t from, int32_t to) { return CPosData(p + from, to - from); };
    int32_t i = start;
    char c = p[i];
    int code;
    if (IsBlank(c)) {
        while (i < m_nLength && IsBlank(p[i])) {
            ++i;
        }
        code = kBlanks;
    } else if (IsLineBreak(c)) {
        while (i < m_nLength && IsLineBreak(p[i])) {
            ++i;
        }
        code = kLineBreaks;
    } else if (c == '>') {
        ++i;
        code = kClose;
    } else if (c == '/') {
        ++i;
        code = kSlash;
    } else if (c == '<') {
        bool end = i + 1 < m_nLength && p[i + 1] == '/';
        int32_t nameStart = i + (end ? 2 : 1);
        int32_t nameEnd = nameStart;
        while (nameEnd < m_nLength && IsNameChar(p[nameEnd])) {
            ++nameEnd;
        }
        int32_t close = nameEnd;
        while (close < m_nLength && p[close] != '>') {
            ++close;
        }
        // For "<b x>" the token covers all five characters and the name only "b"; for "</b>" the
        // name starts at index 2. Only tokens made here carry a name.
        if (nameEnd > nameStart && close < m_nLength) {
            token = CTPPos(range(start, close + 1), range(nameStart, nameEnd));
            m_nCursor = close + 1;
            return end ? kEndTag : kStartTag;
        }
        // "<" or "</" without a name, or a tag that is never closed.
        i = nameStart;
        code = kName;
    } else {
        // Delimiters are ASCII below 0x40, so they are never a trail byte.
        while (i < m_nLength && IsNameChar(p[i])) {
            ++i;
        }
        code = kName;
    }
    token = CTPPos(range(start, i), CPosData());
    m_nCursor = i;
    return code;
}

// For an end tag whose start tag was not seen, stretches the text back over the phrase before it.
// With A and B listed and A paired, "<A>x</A> y</B>" gives the B phrase the text "<A>x</A> y".
void CSpVector<CTagPhrase>::WidenOverLast(CTagPhrase& phrase) const {
    if (phrase.m_start.IsEmpty() && GetCount() > 0) {
        CPosData text = m_items.back().GetRange();
        text.Merge(phrase.m_text);
        static_cast<CPosData&>(phrase.m_text) = text;
    }
}

void CSpVector<CTagPhrase>::Collect(CTagPhrase& outer, int depth) {
    CTPPos token;
    for (int code; (code = NextToken(token)) != kEndOfText;) {
        bool paired = false;
        // At the depth limit a listed start tag falls through to the last branch and becomes text.
        if (code == kStartTag && depth < kMaxNesting && token.IsListed(m_pTranslate, &paired)) {
            CTagPhrase nested;
            nested.m_start = token;
            nested.m_bPaired = paired;
            if (paired) {
                Collect(nested, depth + 1);
            }
            // Appending after the recursion puts inner phrases first: "<A>x<B>y</B>z</A>", both
            // paired, lists B and then A, whose text still spans the whole B phrase.
            Append(nested);
            outer.m_text.Merge(nested.GetRange());
        } else if (code == kEndTag && CTPPos::CompareName(token, outer.m_start) == 0) {
            outer.m_end = token;
            return;
        } else {
            outer.m_text.Merge(token);
        }
    }
}

void CSpVector<CTagPhrase>::Split() {
    m_nCursor = 0;
    CTagPhrase current;
    CTPPos token;
    for (int code; (code = NextToken(token)) != kEndOfText;) {
        bool paired = false;
        if (code == kStartTag) {
            if (!token.IsListed(m_pTranslate, &paired)) {
                // An unlisted start tag discards the text gathered so far, while an unlisted end
                // tag further down is kept as text.
                current = CTagPhrase();
                continue;
            }
            if (current.HasTag()) {
                Append(current);
            }
            current = CTagPhrase();
            current.m_start = token;
            current.m_bPaired = paired;
            if (paired) {
                Collect(current, 1);
            }
            Append(current);
            current = CTagPhrase();
        } else if (code == kEndTag) {
            if (!token.IsListed(m_pTranslate, &paired)) {
                current.m_text.Merge(token);
                continue;
            }
            current.m_end = token;
            current.m_bPaired = paired;
            WidenOverLast(current);
            Append(current);
            current = CTagPhrase();
        } else {
            if (!current.m_end.IsEmpty()) {
                Append(current);
                current = CTagPhrase();
            }
            current.m_text.Merge(token);
        }
    }
    // Trailing text without a tag is not a phrase and is dropped.
    if (current.HasTag()) {
        if (!current.m_end.IsEmpty()) {
            WidenOverLast(current);
        }
        Append(current);
    }
}
