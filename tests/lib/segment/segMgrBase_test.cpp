/*
 * Checks how CSegMgrBase turns a stream of flagged tokens into segments, with a scripted scanner
 * in place of a real one. A typical test fills the script, calls SegmentPiece and compares the
 * offsets, lengths and attributes read back through Segs. The base class reaches the scanner
 * through TestSegmenter::Segment, which hands it to RunScan, so the script and not the characters
 * of the text decides the result. Segments pile up in the manager over successive SegmentPiece
 * calls, and a mode has to be set before the call it is meant for.
 */
#include "lib/segment/segMgrBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/segment/segFlags.h"

using namespace segflag;

namespace {

// The flags must not be 0, since Next returns them and a return of 0 stands for the end of the
// tokens. A length of 0 is fine: it marks a position without taking any bytes.
struct Tok {
    uint32_t flags;
    int32_t length;
    int32_t kind = 0;
};

// Hands out a fixed list of tokens that tile the input from its start.
class ScriptedScanner : public CSegScanner {
  public:
    std::vector<Tok> script;
    // Text in here tells the manager that the scan was given up. Next does not look at it, so the
    // tokens of the script can still be delivered.
    std::string abort;
    uint32_t mark = 0;
    size_t next = 0;
    int32_t pos = 0;
    // Not reset by Begin, so a test can prove that no scan was started at all.
    int begun = 0;

    // Rewinds to the first token and to offset 0, so that one scanner serves several pieces, each
    // with a new script. Offsets count from the start of the piece; the shift to document
    // positions is left to the manager.
    bool Begin(const CSegScanInput&) override {
        ++begun;
        next = 0;
        pos = 0;
        return true;
    }
    uint32_t Next(CTokenPos& token) override {
        if (next == script.size()) {
            return 0;
        }
        // Lengths 2, 2, 1 give offsets 0, 2, 4. A zero-length token gets the offset at which the
        // token after it also begins.
        const Tok& t = script[next++];
        token.m_nOffset = pos;
        token.m_nLength = t.length;
        token.m_nKind = t.kind;
        pos += t.length;
        return t.flags;
    }
    void End() override {}
    const std::string& GetAbortMessage() const override { return abort; }
    uint32_t GetMarkChar() const override { return mark; }
};

class TestSegmenter : public CSegMgrBase {
  public:
    ScriptedScanner scanner;
    bool labelNotText = true;
    int Segment(std::FILE* file, bool finalFlush) override {
        return RunScan(scanner, file, finalFlush);
    }

  protected:
    // With labelNotText set, the answer is true whatever the flags are; otherwise kNotText among
    // them decides.
    bool IsLabelNotText(uint32_t flags) const override {
        return labelNotText || (flags & kNotText);
    }
};

struct Seg {
    int32_t offset;
    int32_t length;
    uint32_t attr;
    bool operator==(const Seg&) const = default;
};

// std::hex stays in force on a stream, so std::dec has to follow; without it the offset of the
// next segment would print in hex.
std::ostream& operator<<(std::ostream& os, const Seg& s) {
    return os << "{" << s.offset << "," << s.length << ",0x" << std::hex << s.attr << std::dec
              << "}";
}

// The end mark is not copied, so a test that depends on it reads GetSegment itself.
std::vector<Seg> Segs(const CSegMgrBase& seg) {
    std::vector<Seg> out;
    for (int i = 0; i < seg.GetSegmentCount(); ++i) {
        const CSegPos* s = seg.GetSegment(i);
        out.push_back({s->m_nOffset, s->m_nLength, s->m_nAttr});
    }
    return out;
}

// Filler whose characters the scripted scanner never reads. The tests pass lengths of at most 17
// with it, well within its 40 digits.
const char kText[] = "0123456789012345678901234567890123456789";

}  // namespace

TEST(SegMgrBase, SplitsSentenceIntoLeadingBodyAndTrailingPieces) {
    TestSegmenter seg;
    // "  Hi there.  " + next sentence word
    seg.scanner.script = {{kBlank, 2},         {kWord, 2},  {kBlank, 1}, {kWord, 5},
                          {kEnd | kSymbol, 1}, {kBlank, 2}, {kWord, 4},  {kEnd, 0}};
    // The tokens start at 0, 2, 4, 5, 10, 11, 13 and 17. The blank at 4 lies between words and
    // stays in the body from 2 to 11, while the blanks at 11 follow the end and become a piece.
    EXPECT_EQ(seg.SegmentPiece(0, kText, 17, true), 0);
    EXPECT_EQ(Segs(seg),
              (std::vector<Seg>{{0, 2, kAttrPiece}, {2, 9, 0}, {11, 2, kAttrPiece}, {13, 4, 0}}));
}

TEST(SegMgrBase, BodiesOnlyModeDropsPieces) {
    TestSegmenter seg;
    seg.m_nMode = kModeBodiesOnly;
    seg.scanner.script = {{kBlank, 1}, {kWord, 3}, {kEnd | kSymbol, 1}, {kBlank, 2}};
    seg.SegmentPiece(0, kText, 7, true);
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{1, 4, 0}}));
}

TEST(SegMgrBase, PendingFillerIsFlushedOnlyOnFinalFlush) {
    TestSegmenter seg;
    seg.scanner.script = {{kWord, 3}, {kEnd | kSymbol, 1}, {kBlank, 2}};
    seg.SegmentPiece(0, kText, 6, false);
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{0, 4, 0}}));
    // The pending blanks join the next piece, which starts at 1000.
    seg.scanner.script = {{kBlank, 1}, {kWord, 2}, {kEnd, 0}};
    seg.SegmentPiece(1000, kText, 3, true);
    // Filler is measured by position, not by adding up token lengths: it runs from the pending
    // blanks at 4 to the word at 1001, so it is 997 long although its tokens hold 3 bytes.
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{0, 4, 0}, {4, 997, kAttrPiece}, {1001, 2, 0}}));
}

TEST(SegMgrBase, PieceOffsetShiftsSegments) {
    TestSegmenter seg;
    seg.scanner.script = {{kWord, 3}, {kEnd | kSymbol, 1}, {kBlank, 1}};
    seg.SegmentPiece(1000, kText, 5, true);
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{1000, 4, 0}, {1004, 1, kAttrPiece}}));
}

// Segments far into a document, and blank runs longer than 64 KiB, keep
// their whole offsets and lengths.
TEST(SegMgrBase, FarOffsetsAndLongRangesKeepTheirPositions) {
    TestSegmenter seg;
    const std::string text(170006, ' ');
    // Near the int32_t limit of 2,147,483,647, yet the last segment ends at 2,000,170,006 and
    // still fits.
    const int32_t at = 2'000'000'000;
    seg.scanner.script = {{kBlank, 100000}, {kWord, 3}, {kEnd | kSymbol, 1},
                          {kBlank, 70000},  {kWord, 2}, {kEnd, 0}};
    EXPECT_EQ(seg.SegmentPiece(at, text.data(), static_cast<int32_t>(text.size()), true), 0);
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{at, 100000, kAttrPiece},
                                           {at + 100000, 4, 0},
                                           {at + 100004, 70000, kAttrPiece},
                                           {at + 170004, 2, 0}}));
}

TEST(SegMgrBase, EmptyOrNullTextProducesNothing) {
    TestSegmenter seg;
    EXPECT_EQ(seg.SegmentPiece(0, nullptr, 5, true), 0);
    EXPECT_EQ(seg.SegmentPiece(0, kText, 0, true), 0);
    // The return value of 0 would not show this by itself, as a completed scan gives 0 too.
    EXPECT_EQ(seg.scanner.begun, 0);
    EXPECT_EQ(seg.GetSegmentCount(), 0);
    EXPECT_EQ(seg.Segment(nullptr, true), -1);
}

TEST(SegMgrBase, EndFlagsDecideWhereTheEndingTokenGoes) {
    TestSegmenter seg;
    seg.scanner.mark = 'X';
    seg.scanner.script = {
        {kWord, 2},      {kEnd | kDrop, 1},            // ends before, dropped
        {kWord, 2},      {kEnd | kBlank | kTitle, 3},  // ends before, begins next leading piece
        {kWord, 2},      {kEnd | kDropToken | kNotText, 2},        // forced break, dropped
        {kDropToken, 1},                                           // dropped alone
        {kWord, 1},      {kEnd | kSymbol | kTitle | kNotText, 1},  // ends with it; not-text wins
    };
    seg.SegmentPiece(0, kText, 14, true);
    // Dropped tokens leave gaps: byte 2 and bytes 10 to 12 belong to no segment. The title flag of
    // the blank end at 5 marks the body before it, while its own three bytes become the piece at
    // 5.
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{0, 2, 0},
                                           {3, 2, kAttrTitle},
                                           {5, 3, kAttrPiece},
                                           {8, 2, kAttrNotText},
                                           {13, 2, kAttrNotText}}));
    for (int i : {0, 1, 3, 4}) {
        EXPECT_EQ(seg.GetSegment(i)->m_nMark, static_cast<uint32_t>('X')) << i;
    }
    EXPECT_EQ(seg.GetSegment(2)->m_nMark, 0u) << "pieces get no end marks";
}

TEST(SegMgrBase, ListLabelFormsSegmentOfItsOwn) {
    for (bool english : {true, false}) {
        TestSegmenter seg;
        seg.labelNotText = english;
        seg.scanner.script = {
            {kWord, 3}, {kLineStart | kLabel, 2}, {kBlank, 1}, {kWord, 3}, {kEnd | kSymbol, 1}};
        seg.SegmentPiece(0, kText, 10, true);
        uint32_t labelAttr = english ? kAttrNotText : 0;
        // The label needs no end flag before it: its start closes the word at 3. The blank after
        // it is a piece at 5, and the next body starts at 6.
        EXPECT_EQ(Segs(seg),
                  (std::vector<Seg>{{0, 3, 0}, {3, 2, labelAttr}, {5, 1, kAttrPiece}, {6, 4, 0}}));
    }
}

TEST(SegMgrBase, TagAwareModeTreatsTagsAsFillerAndDropsTagOnlyBodies) {
    TestSegmenter seg;
    seg.m_nMode = kModeTagAware;
    // <p>Hi.</p> then <b> and a blank only
    seg.scanner.script = {{kTag, 3, 2}, {kWord, 2},  {kEnd | kSymbol, 1}, {kTag, 4, 2},
                          {kTag, 3, 1}, {kBlank, 1}, {kEnd | kBlank, 0}};
    seg.SegmentPiece(0, kText, 14, true);
    // The closing </p> after the end leads the next sentence (kind 2 may
    // lead one); <b> (kind 1) and the blank may trail it, so no body is left.
    EXPECT_EQ(
        Segs(seg),
        (std::vector<Seg>{{0, 3, kAttrPiece}, {3, 3, 0}, {6, 4, kAttrPiece}, {10, 4, kAttrPiece}}));
}

TEST(SegMgrBase, TagAwareModeDropsBodyMadeOnlyOfTagsAndBlanks) {
    TestSegmenter seg;
    seg.m_nMode = kModeTagAware;
    // After the leading blank, an opening tag (it may not lead) and a
    // closing tag (it may not trail) are left as a body without text.
    seg.scanner.script = {{kBlank, 1}, {kTag, 3, 1}, {kTag, 4, 2}, {kEnd, 0}};
    seg.SegmentPiece(0, kText, 8, true);
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{0, 1, kAttrPiece}}));
}

TEST(SegMgrBase, ZeroLengthEndLeavesFillerInTrailingPiece) {
    TestSegmenter seg;
    seg.scanner.script = {{kWord, 3}, {kBlank, 2}, {kEnd, 0}};
    seg.SegmentPiece(0, kText, 5, true);
    EXPECT_EQ(Segs(seg), (std::vector<Seg>{{0, 3, 0}, {3, 2, kAttrPiece}}));
}

TEST(SegMgrBase, AbandonedScanKeepsSegmentsAndReportsMessage) {
    TestSegmenter seg;
    seg.scanner.script = {{kWord, 2}, {kEnd | kSymbol, 1}};
    seg.scanner.abort = "stop";
    // The message, not the 0 from Next, sets an abandoned scan apart from one that reached the end
    // of its tokens.
    EXPECT_EQ(seg.SegmentPiece(0, kText, 3, true), -2);
    EXPECT_EQ(seg.GetScanMessage(), "stop");
    EXPECT_EQ(seg.GetSegmentCount(), 1);
}

TEST(SegMgrBase, GetSegmentChecksIndex) {
    TestSegmenter seg;
    // Without segments, index 0 is already one past the last, so both edges of the range are
    // tried.
    EXPECT_EQ(seg.GetSegment(0), nullptr);
    EXPECT_EQ(seg.GetSegment(-1), nullptr);
}
