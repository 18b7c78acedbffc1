// Sentence segmenter framework. A language scanner cuts the text into
// flagged tokens; this class collects the tokens of the sentence in progress
// and at each sentence end stores up to three segments: a leading piece of
// blanks (and tags), the sentence body and a trailing piece. Segments are
// ranges of the scanned text, never copies of it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stop_token>
#include <string>

#include "lib/segment/segPos.h"
#include "lib/segment/segScanner.h"
#include "lib/segment/segVector.h"
#include "lib/segment/tokenPos.h"

class CSegMgrBase : private CSegTokenSink {
  public:
    CSegMgrBase() = default;
    CSegMgrBase(const CSegMgrBase&) = delete;
    CSegMgrBase& operator=(const CSegMgrBase&) = delete;
    virtual ~CSegMgrBase() = default;

    // Mode bits 0, scanner input cleared. Segments and tokens stay.
    virtual void Reset();
    // Takes the filler tokens from first on into piece; returns the index
    // of the first token after them.
    virtual int TrimLeading(CSegPos& piece, CSegVector<CTokenPos>& tokens, int first);
    // Takes the filler tokens at the end, down to first, into piece;
    // returns the index of the first of them (the count when none).
    virtual int TrimTrailing(CSegPos& piece, CSegVector<CTokenPos>& tokens, int first);
    // Stores a copy unless the segment is empty, or a leading or trailing
    // piece while only bodies are wanted. True when stored.
    virtual bool AddSegment(const CSegPos& segment);
    // Cuts the pending tokens from first on into segments; returns the index
    // of the body segment stored, -1 when none was.
    virtual int FlushSegment(CSegVector<CTokenPos>& tokens, int first, bool clear);
    virtual void Clear();
    // Null when index is out of range.
    virtual CSegPos* GetSegment(int index);
    virtual const CSegPos* GetSegment(int index) const;
    // Scans a file (or the buffer given by SegmentPiece) to its end.
    // Returns 0, -1 without input, -2 when the scan was abandoned
    // (GetScanMessage says why; the segments found so far stay),
    // kScanStopped when the stop token was stopped, kScanOverLimit when
    // more segments than the limit were found.
    virtual int Segment(std::FILE* file, bool finalFlush) = 0;
    static constexpr int kScanStopped = -3;
    static constexpr int kScanOverLimit = -4;
    // A long scan looks at the token every few thousand tokens and ends
    // soon once it is stopped.
    void SetStopToken(std::stop_token stop) { m_stop = std::move(stop); }
    // A scan ends, soon after, once it has stored more segments than limit
    // (0: no limit), so that a text of millions of sentences costs no more
    // than the limit's worth to refuse.
    void SetSegmentLimit(int limit) { m_segmentLimit = limit; }

    // Segments one piece of a document that starts at pieceOffset in it;
    // every token offset is counted from the start of the document, so
    // tokens still pending after this call keep their true offsets.
    int SegmentPiece(int32_t pieceOffset, const char* text, int32_t length, bool finalFlush);

    // A sentence without an end (a received text of one sentence of
    // megabytes) is stored in pieces: past kSentencePast bytes a blank or
    // line break ends it, and text without either ends at the character
    // boundary at kSentenceMost bytes. Stored, drawn and edited, no
    // sentence then costs more than a few kilobytes' worth.
    static constexpr int32_t kSentencePast = 4096;
    static constexpr int32_t kSentenceMost = 2 * kSentencePast;

    int GetSegmentCount() const { return m_segments.GetCount(); }
    const std::string& GetScanMessage() const { return m_scanMessage; }

    // Non-zero: every line break ends a sentence.
    int32_t m_nLineBreakMode = 0;
    // segflag::kModeBodiesOnly, segflag::kModeTagAware.
    uint32_t m_nMode = 0;

  protected:
    // The segmentation loop shared by the languages.
    int RunScan(CSegScanner& scanner, std::FILE* file, bool finalFlush);
    // Whether a list label that forms a segment of its own is marked as not
    // ordinary text.
    virtual bool IsLabelNotText(uint32_t flags) const = 0;

    CSegVector<CSegPos> m_segments;
    CSegVector<CTokenPos> m_tokens;
    CSegScanInput m_input;

  private:
    // One token of the scan: it joins the sentence in progress, or ends it
    // and the sentence's segments are stored.
    void Take(const CTokenPos& token, uint32_t flags, uint32_t markChar) override;
    // The sentence ends with a token of text after nothing but leading
    // filler (the commonest end): the filler is the leading piece, the
    // token the body.
    void EndWithText(const CTokenPos& token, uint32_t flags, uint32_t markChar);
    bool IsLeadingFiller(const CTokenPos& token) const;
    bool IsTrailingFiller(const CTokenPos& token) const;
    bool IsOverLimit() const {
        return m_segmentLimit > 0 && m_segments.GetCount() > m_segmentLimit;
    }
    void AppendToken(const CTokenPos& token, uint32_t flags);
    // Ends the sentence in progress where it has grown past its bound
    // before the token joins it; the token may be cut at character
    // boundaries, its first parts stored, token left with the rest. Called
    // only where MayReachBound.
    void BoundSentence(CTokenPos& token, uint32_t flags);
    // Whether the sentence in progress with the token may reach its bound:
    // almost every token leaves it far below.
    bool MayReachBound(const CTokenPos& token) const {
        const int64_t at = int64_t{token.m_nOffset} + m_nPieceOffset;
        const int64_t start = m_tokens.GetCount() > 0 ? m_tokens[0].m_nOffset : at;
        return at + token.m_nLength - start >= kSentencePast;
    }
    void ApplyEndMarks(int body, uint32_t flags, uint32_t markChar);

    int32_t m_nPieceOffset = 0;
    // The text SegmentPiece scans (token offsets count from it); null while
    // a file is scanned.
    const char* m_pPieceText = nullptr;
    std::string m_scanMessage;
    std::stop_token m_stop;
    uint32_t m_tokensTaken = 0;
    int m_segmentLimit = 0;
};
