#include "lib/segment/segMgrBase.h"

#include <algorithm>

#include "lib/segment/segFlags.h"
#include "platform/sjisChar.h"

using namespace segflag;

namespace {

// Tokens between two looks at the stop token, less one: a few thousand
// tokens take well under a millisecond.
constexpr uint32_t kTokensPerStopCheck = 4095;

// Thrown through the scanner when the stop token was stopped.
struct ScanStopped {};
// Thrown through the scanner when more segments than the limit were stored.
struct ScanOverLimit {};

}  // namespace

void CSegMgrBase::Reset() {
    m_nMode = 0;
    m_input = CSegScanInput();
}

bool CSegMgrBase::IsLeadingFiller(const CTokenPos& token) const {
    if (token.m_nFlags & (kLineBreak | kBlank)) {
        return true;
    }
    return (m_nMode & kModeTagAware) && (token.m_nFlags & kTag) &&
           (token.m_nKind == 2 || token.m_nKind == 3);
}

bool CSegMgrBase::IsTrailingFiller(const CTokenPos& token) const {
    if (token.m_nFlags & (kLineBreak | kBlank)) {
        return true;
    }
    return (m_nMode & kModeTagAware) && (token.m_nFlags & kTag) &&
           (token.m_nKind == 1 || token.m_nKind == 3);
}

int CSegMgrBase::TrimLeading(CSegPos& piece, CSegVector<CTokenPos>& tokens, int first) {
    piece.m_nAttr = kAttrPiece;
    int i = first;
    for (; i < tokens.GetCount() && IsLeadingFiller(tokens[i]); ++i) {
        piece.Merge(tokens[i].m_nOffset, tokens[i].m_nLength);
    }
    return i;
}

int CSegMgrBase::TrimTrailing(CSegPos& piece, CSegVector<CTokenPos>& tokens, int first) {
    int i = tokens.GetCount();
    for (; i > first && IsTrailingFiller(tokens[i - 1]); --i) {
        piece.Merge(tokens[i - 1].m_nOffset, tokens[i - 1].m_nLength);
    }
    piece.m_nAttr = kAttrPiece;
    return i;
}

bool CSegMgrBase::AddSegment(const CSegPos& segment) {
    if (segment.IsEmpty()) {
        return false;
    }
    if ((m_nMode & kModeBodiesOnly) && (segment.m_nAttr & kAttrPiece)) {
        return false;
    }
    m_segments.Append(segment);
    return true;
}

int CSegMgrBase::FlushSegment(CSegVector<CTokenPos>& tokens, int first, bool clear) {
    if (first >= tokens.GetCount()) {
        if (clear) {
            tokens.RemoveAll();
        }
        return -1;
    }
    CSegPos leading;
    int bodyStart = TrimLeading(leading, tokens, first);
    CSegPos trailing;
    int bodyEnd = TrimTrailing(trailing, tokens, bodyStart);

    // The body spans its tokens with text, from the least start to the
    // greatest end.
    CSegPos body;
    bool blank = true;
    bool spanned = false;
    int64_t start = 0;
    int64_t end = 0;
    for (int i = bodyStart; i < bodyEnd; ++i) {
        const CTokenPos& token = tokens[i];
        if (token.m_nLength == 0) {
            continue;
        }
        int64_t tokenEnd = int64_t{token.m_nOffset} + token.m_nLength;
        if (!spanned) {
            spanned = true;
            start = token.m_nOffset;
            end = tokenEnd;
        } else {
            start = std::min<int64_t>(start, token.m_nOffset);
            end = std::max(end, tokenEnd);
        }
        if (!(token.m_nFlags & (kLineBreak | kBlank | kTag))) {
            blank = false;
        }
    }
    if (spanned) {
        body.m_nOffset = static_cast<int32_t>(start);
        body.m_nLength = static_cast<int32_t>(end - start);
    } else if (bodyStart < bodyEnd) {
        // A body of zero-length tokens still starts at its first token, so
        // that segments stay in document order.
        body.m_nOffset = tokens[bodyStart].m_nOffset;
    }

    AddSegment(leading);
    int bodyIndex = -1;
    if (!((m_nMode & kModeTagAware) && blank) && AddSegment(body)) {
        bodyIndex = m_segments.GetCount() - 1;
    }
    AddSegment(trailing);
    if (clear) {
        tokens.RemoveAll();
    }
    return bodyIndex;
}

void CSegMgrBase::Clear() {
    m_segments.RemoveAll();
    m_tokens.RemoveAll();
}

CSegPos* CSegMgrBase::GetSegment(int index) {
    return index >= 0 && index < m_segments.GetCount() ? &m_segments[index] : nullptr;
}

const CSegPos* CSegMgrBase::GetSegment(int index) const {
    return index >= 0 && index < m_segments.GetCount() ? &m_segments[index] : nullptr;
}

int CSegMgrBase::SegmentPiece(int32_t pieceOffset, const char* text, int32_t length,
                              bool finalFlush) {
    if (text == nullptr || length <= 0) {
        // Nothing to scan, but a last piece still ends what is pending.
        if (finalFlush) {
            FlushSegment(m_tokens, 0, true);
        }
        return 0;
    }
    // Sentences average well over 48 bytes, so a long piece does not make
    // the segment list grow step by step. A list of more than a few hundred
    // kilobytes takes a whole page of two megabytes: one fault to fill it in
    // place of one for every four kilobytes, which cost a megabyte of short
    // sentences a fifth of its segmentation.
    constexpr size_t kPageItems = plat::LargePageAllocator<CSegPos>::kPage / sizeof(CSegPos);
    size_t items = static_cast<size_t>(length) / 48;
    if (items >= kPageItems / 8) {
        items = std::max(items, kPageItems);
    }
    m_segments.Reserve(items);
    m_input.m_pBuf = text;
    m_input.m_nLeft = static_cast<size_t>(length);
    m_nPieceOffset = pieceOffset;
    m_pPieceText = text;
    int result = Segment(nullptr, finalFlush);
    m_input.m_pBuf = nullptr;
    m_input.m_nLeft = 0;
    m_nPieceOffset = 0;
    m_pPieceText = nullptr;
    return result;
}

void CSegMgrBase::AppendToken(const CTokenPos& token, uint32_t flags) {
    CTokenPos stored = token;
    stored.m_nOffset += m_nPieceOffset;
    stored.m_nFlags = flags;
    stored.m_nKind = (flags & kTag) ? token.m_nKind : 0;
    m_tokens.Append(stored);
}

void CSegMgrBase::BoundSentence(CTokenPos& token, uint32_t f) {
    const int64_t at = int64_t{token.m_nOffset} + m_nPieceOffset;
    int64_t start = m_tokens.GetCount() > 0 ? m_tokens[0].m_nOffset : at;
    if ((f & (kLineBreak | kBlank)) && !(f & kEnd)) {
        if (at - start >= kSentencePast) {
            FlushSegment(m_tokens, 0, true);
        }
        return;
    }
    // Only text in memory can be cut at a character boundary, and a token
    // that is dropped takes no room.
    if (m_pPieceText == nullptr || (f & (kDrop | kDropToken)) ||
        at + token.m_nLength - start <= kSentenceMost) {
        return;
    }
    const std::string_view text(m_pPieceText + token.m_nOffset,
                                static_cast<size_t>(token.m_nLength));
    const int64_t length = token.m_nLength;
    int64_t done = 0;
    while (at + length - start > kSentenceMost) {
        // The first blank past kSentencePast ends the sentence, as a blank
        // token does, and leads the next one; without one, the longest run
        // of whole characters that keeps the sentence within its bound (none
        // when the sentence is there already).
        const int64_t room = start + kSentenceMost - (at + done);
        int64_t cut = done;
        int64_t blank = -1;
        int64_t blankEnd = -1;
        while (cut < length) {
            const size_t bytes = plat::SjisCharLength(text, static_cast<size_t>(cut));
            const int64_t next = cut + static_cast<int64_t>(bytes);
            if (next - done > room) {
                break;
            }
            const std::string_view c = text.substr(static_cast<size_t>(cut), bytes);
            if ((c == " " || c == "\t" || c == "\x81\x40") && next < length &&
                at + cut - start >= kSentencePast) {
                blank = cut;
                blankEnd = next;
                break;
            }
            cut = next;
        }
        if (blank > done) {
            cut = blank;
        }
        if (cut > done) {
            CTokenPos part = token;
            part.m_nOffset = token.m_nOffset + static_cast<int32_t>(done);
            part.m_nLength = static_cast<int32_t>(cut - done);
            AppendToken(part, f & ~(kEnd | kLineStart | kLabel));
        }
        FlushSegment(m_tokens, 0, true);
        start = at + cut;
        if (cut == blank) {
            CTokenPos part = token;
            part.m_nOffset = token.m_nOffset + static_cast<int32_t>(blank);
            part.m_nLength = static_cast<int32_t>(blankEnd - blank);
            AppendToken(part, kBlank);
            cut = blankEnd;
        }
        done = cut;
    }
    token.m_nOffset += static_cast<int32_t>(done);
    token.m_nLength -= static_cast<int32_t>(done);
}

void CSegMgrBase::ApplyEndMarks(int body, uint32_t flags, uint32_t markChar) {
    CSegPos* segment = GetSegment(body);
    if (segment == nullptr) {
        return;
    }
    segment->m_nMark = markChar;
    if (flags & kTitle) {
        segment->m_nAttr = kAttrTitle;
    }
    if (flags & kNotText) {
        segment->m_nAttr = kAttrNotText;
    }
}

void CSegMgrBase::EndWithText(const CTokenPos& token, uint32_t f, uint32_t markChar) {
    if (m_tokens.GetCount() > 0) {
        CSegPos leading;
        TrimLeading(leading, m_tokens, 0);
        AddSegment(leading);
        m_tokens.RemoveAll();
    }
    CSegPos& body = m_segments.AppendNew();
    body.m_nOffset = token.m_nOffset + m_nPieceOffset;
    body.m_nLength = token.m_nLength;
    body.m_nAttr = (f & kNotText) ? kAttrNotText : (f & kTitle) ? kAttrTitle : 0;
    body.m_nMark = markChar;
}

void CSegMgrBase::Take(const CTokenPos& scanned, uint32_t f, uint32_t markChar) {
    // The scanner hands tokens on from deep inside its tables: an exception
    // is the one way out of them there, and the scan loop catches it.
    if ((++m_tokensTaken & kTokensPerStopCheck) == 0 && m_stop.stop_requested()) {
        throw ScanStopped();
    }
    if (IsOverLimit()) {
        throw ScanOverLimit();
    }
    CTokenPos token = scanned;
    if (MayReachBound(token)) {
        BoundSentence(token, f);
    }
    if ((f & (kEnd | kDrop | kDropToken | kLineBreak | kBlank | kTag)) == kEnd &&
        token.m_nLength > 0 &&
        std::all_of(m_tokens.GetData(), m_tokens.GetData() + m_tokens.GetCount(),
                    [this](const CTokenPos& t) { return IsLeadingFiller(t); })) {
        EndWithText(token, f, markChar);
        return;
    }
    if (f & kEnd) {
        int body;
        // A zero-length end token only marks the place; appending it
        // would keep the filler before it out of the trailing piece.
        if ((f & kDropToken) || (f & kDrop) || token.m_nLength == 0) {
            body = FlushSegment(m_tokens, 0, true);
        } else if (f & (kLineBreak | kBlank)) {
            body = FlushSegment(m_tokens, 0, true);
            AppendToken(token, f);
        } else {
            AppendToken(token, f);
            body = FlushSegment(m_tokens, 0, true);
        }
        ApplyEndMarks(body, f, markChar);
    } else if ((f & (kLineStart | kLabel)) == (kLineStart | kLabel)) {
        // A list label forms a segment of its own.
        int before = FlushSegment(m_tokens, 0, true);
        ApplyEndMarks(before, f & ~(kTitle | kNotText), markChar);
        AppendToken(token, f);
        int label = FlushSegment(m_tokens, 0, true);
        if (label >= 0 && IsLabelNotText(f)) {
            m_segments[label].m_nAttr = kAttrNotText;
        }
    } else if (f != kDropToken) {
        AppendToken(token, f);
    }
}

int CSegMgrBase::RunScan(CSegScanner& scanner, std::FILE* file, bool finalFlush) {
    m_scanMessage.clear();
    m_input.m_bTagAware = (m_nMode & kModeTagAware) != 0;
    m_input.m_bLineBreakMode = m_nLineBreakMode != 0;
    m_input.m_pFile = file;
    if (file == nullptr && m_input.m_pBuf == nullptr) {
        return -1;
    }
    if (file != nullptr) {
        m_input.m_pBuf = nullptr;
        m_input.m_nLeft = 0;
    }
    m_input.m_pSink = this;
    if (!scanner.Begin(m_input)) {
        m_scanMessage = scanner.GetAbortMessage();
        return -2;
    }
    CTokenPos token;
    try {
        for (uint32_t f; (f = scanner.Next(token)) != 0; token = CTokenPos()) {
            Take(token, f, scanner.GetMarkChar());
        }
    } catch (const ScanStopped&) {
        scanner.End();
        return kScanStopped;
    } catch (const ScanOverLimit&) {
        scanner.End();
        return kScanOverLimit;
    }
    m_scanMessage = scanner.GetAbortMessage();
    scanner.End();
    if (finalFlush) {
        FlushSegment(m_tokens, 0, true);
    }
    if (IsOverLimit()) {
        return kScanOverLimit;
    }
    return m_scanMessage.empty() ? 0 : -2;
}
