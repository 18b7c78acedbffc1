#include "lib/segment/segmentMgrE.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <vector>

#include "lib/segment/segFlags.h"
#include "platform/codePageConverter.h"
#include "segTestUtil.h"

using namespace segflag;
using segtest::Texts;
using Strings = std::vector<std::string>;

namespace {

const std::string kNonEnd = std::string(TOLVANE_STAGE_DIR) + "/ej/data/non_end_abbrev.tbl";
const std::string kGeneral = std::string(TOLVANE_STAGE_DIR) + "/ej/data/gen_abbrev.tbl";

class SegmentE : public ::testing::Test {
  protected:
    SegmentE() : seg(kNonEnd.c_str(), kGeneral.c_str()) { seg.m_nMode = kModeBodiesOnly; }
    CSegmentMgr_E seg;
};

}  // namespace

TEST_F(SegmentE, SentenceEnds) {
    struct Case {
        const char* text;
        Strings want;
    } cases[] = {
        {"Hello world. This is fine", {"Hello world.", "This is fine"}},
        // Abbreviations from the tables keep the sentence going.
        {"Ask Mr. Smith now. Then go.", {"Ask Mr. Smith now.", "Then go."}},
        {"Use e.g. this one. Done.", {"Use e.g. this one.", "Done."}},
        // Before two spaces and a capital a period word always ends.
        {"Call Mr.  Smith now.", {"Call Mr.", "Smith now."}},
        // Initials: a capital and a period before a capitalised word does
        // not end, except I; a run of initials followed by a comma is one
        // word; two spaces after the period end the sentence.
        {"Ask J. Smith now.", {"Ask J. Smith now."}},
        {"Ask J.  Smith now.", {"Ask J.", "Smith now."}},
        {"Ask J.R., then go.", {"Ask J.R., then go."}},
        {"So did I. Then we left.", {"So did I.", "Then we left."}},
        {"See No. 5 above. Next.", {"See No. 5 above.", "Next."}},
        {"See Fig. 3 here.", {"See Fig. 3 here."}},
        // A period before one space and a lower-case word does not end one.
        {"It costs 5 dollars. and more.", {"It costs 5 dollars. and more."}},
        {"It costs 5 dollars.  and more.", {"It costs 5 dollars.", "and more."}},
        // Closing quotes, brackets and question marks.
        {"He asked \"Why?\" and left.", {"He asked \"Why?\" and left."}},
        {"He asked \"Why?\". Then left.", {"He asked \"Why?\".", "Then left."}},
        {"Really? yes it is.", {"Really? yes it is."}},
        {"See (this) now. Ok.", {"See (this) now.", "Ok."}},
        {"A list (see above). Next.", {"A list (see above).", "Next."}},
        {"It ended... Then more.", {"It ended...", "Then more."}},
        {"It ended...\nand more.", {"It ended...\nand more."}},
        {"Pi is 3.14 today. Yes.", {"Pi is 3.14 today.", "Yes."}},
        {"Visit www.example.com today. Now.", {"Visit www.example.com today.", "Now."}},
        {"Wait! Go now.", {"Wait!", "Go now."}},
        {"Escaped \\_. is kept. End.", {"Escaped \\_. is kept.", "End."}},
        {"No end punctuation", {"No end punctuation"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(seg, c.text), c.want) << c.text;
    }
}

// Letters Shift-JIS lacks, written as an open writes them into the
// program's text, keep a name and its sentence whole, and a sign at a line's
// start stays with its own line.
TEST_F(SegmentE, LettersShiftJisLacksNeverEndOrJoinASentence) {
    struct Case {
        const char* text;
        Strings want;
    } cases[] = {
        {"Dr. Zo\u00EB Lindqvist signs the contract. Jos\u00E9 Pe\u00F1a-Ortiz agrees.",
         {"Dr. Zoe Lindqvist signs the contract.", "Jose Pena-Ortiz agrees."}},
        {"Ms. Dvo\u0159\u00E1k met Rabbi \u05D0\u05D1\u05D9 Cohen. He agrees.",
         {"Ms. Dvorak met Rabbi \u3013\u3013\u3013 Cohen.", "He agrees."}},
        {"Dr. \u4E02\u4E04 signs. Done.", {"Dr. \u3013\u3013 signs.", "Done."}},
        {"All rights reserved.\n\u00A9 2024 Acme Corp.",
         {"All rights reserved.", "Copyright 2024 Acme Corp."}},
    };
    for (const Case& c : cases) {
        Strings got;
        for (const segtest::SegText& s : segtest::RunSjis(
                 seg, plat::ConvertCodePage(c.text, plat::kCodePageUtf8, plat::kCodePageSjis))) {
            got.push_back(s.text);
        }
        EXPECT_EQ(got, c.want) << c.text;
    }
}

// A point inside an address or path never ends a sentence; the one after
// it does, and leaves the address whole.
TEST_F(SegmentE, AddressesStayWholeInTheirSentence) {
    struct Case {
        const char* text;
        Strings want;
    } cases[] = {
        {"Visit www.example.com. Then go.", {"Visit www.example.com.", "Then go."}},
        {"Mail info@example.co.jp. Then go.", {"Mail info@example.co.jp.", "Then go."}},
        {"See https://example.com/a/b.html. Then go.",
         {"See https://example.com/a/b.html.", "Then go."}},
        {"It is in /usr/local/bin. Then go.", {"It is in /usr/local/bin.", "Then go."}},
        {"Go to example.com. Then stop.", {"Go to example.com.", "Then stop."}},
        {"Open report.pdf. Then close it.", {"Open report.pdf.", "Then close it."}},
        {"Visit www.example.com/Docs today.", {"Visit www.example.com/Docs today."}},
        // Nor does a colon in an address, a time or a ratio.
        {"Go to http://www.example.org:8080/x today. Next.",
         {"Go to http://www.example.org:8080/x today.", "Next."}},
        {"Meet at 10:30:15 today. Next.", {"Meet at 10:30:15 today.", "Next."}},
        {"The ratio is 3:2 here. Next.", {"The ratio is 3:2 here.", "Next."}},
        {"The link is https://example.net/x?y=1 here. Next.",
         {"The link is https://example.net/x?y=1 here.", "Next."}},
        {"Call at 9:45 tomorrow. Next.", {"Call at 9:45 tomorrow.", "Next."}},
        {"Use a 4:3 screen. Next.", {"Use a 4:3 screen.", "Next."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(seg, c.text), c.want) << c.text;
    }
}

TEST_F(SegmentE, LinesAndLabels) {
    struct Case {
        const char* text;
        Strings want;
    } cases[] = {
        // An empty line ends a sentence; a single line break only by the
        // line rules.
        {"first part\n\nsecond part", {"first part", "second part"}},
        {"a sentence that goes on\nover the line break.",
         {"a sentence that goes on\nover the line break."}},
        // Titles end at the line end.
        {"INTRODUCTION\nThe text starts here.", {"INTRODUCTION", "The text starts here."}},
        // A list label at the top of the text is a segment of its own.
        {"1. First item here.", {"1.", "First item here."}},
        {"2.3 Scope of it", {"2.3", "Scope of it"}},
        {"(a) First item.\n(b) Second item.", {"(a)", "First item.", "(b)", "Second item."}},
        // Inside a sentence that has tokens a line starting with a digit
        // and a period is running text.
        {"We counted up to\n2. Then we stopped.", {"We counted up to\n2.", "Then we stopped."}},
        // Tab-separated cells give one sentence each.
        {"Name\tValue\nApple\tRed", {"Name", "Value", "Apple", "Red"}},
        // A wide gap ends a sentence.
        {"Left side    Right side", {"Left side", "Right side"}},
        // Forced break.
        {"one part\\|two part", {"one part", "two part"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texts(seg, c.text), c.want) << c.text;
    }
}

TEST_F(SegmentE, AttributesOfTitlesLabelsAndPieces) {
    seg.m_nMode = 0;
    using segtest::SegText;
    EXPECT_EQ(segtest::Run(seg, "A Short Title\nBody text here.  "),
              (std::vector<SegText>{{"A Short Title", kAttrTitle},
                                    {"\n", kAttrPiece},
                                    {"Body text here.", 0},
                                    {"  ", kAttrPiece}}));
    // A line that starts with a small letter is no title, also where the
    // scanner tables read its first character.
    EXPECT_EQ(segtest::Run(seg, "a Short Title\nBody text here."),
              (std::vector<SegText>{{"a Short Title\nBody text here.", 0}}));
    EXPECT_EQ(segtest::Run(seg, "1) Item one."),
              (std::vector<SegText>{{"1)", kAttrNotText}, {" ", kAttrPiece}, {"Item one.", 0}}));
    EXPECT_EQ(segtest::Run(seg, "   "), (std::vector<SegText>{{"   ", kAttrPiece}}));
    seg.m_nMode = kModeBodiesOnly;
    EXPECT_EQ(segtest::Run(seg, "   "), (std::vector<SegText>{}));
}

TEST_F(SegmentE, MarkerEscapeMarksSegments) {
    std::string text = "Before. \\X{Inside one. Inside two. \\}After.";
    segtest::Run(seg, text);
    ASSERT_EQ(seg.GetSegmentCount(), 4);
    EXPECT_EQ(seg.GetSegment(0)->m_nMark, 0u);
    EXPECT_EQ(seg.GetSegment(1)->m_nMark, static_cast<uint32_t>('X'));
    EXPECT_EQ(seg.GetSegment(2)->m_nMark, static_cast<uint32_t>('X'));
    EXPECT_EQ(seg.GetSegment(3)->m_nMark, 0u);
}

TEST_F(SegmentE, LineBreakModeEndsAtEveryLine) {
    seg.m_nLineBreakMode = 1;
    EXPECT_EQ(Texts(seg, "a sentence that goes on\nover the line"),
              (Strings{"a sentence that goes on", "over the line"}));
}

TEST_F(SegmentE, TagAwareModeKeepsTagsOutOfBodies) {
    seg.m_nMode = kModeBodiesOnly | kModeTagAware;
    // An opening tag may trail a sentence but not lead one; an end tag
    // after the final period (blanks between allowed) belongs to the end.
    EXPECT_EQ(Texts(seg, "<p>First one.</p> <p>Second <b>bold</b> one. </p>"),
              (Strings{"<p>First one.</p>", "<p>Second <b>bold</b> one. </p>"}));
    // A blank and an opening tag alone make no body.
    EXPECT_EQ(Texts(seg, "<p>Blank.</p> <br>"), (Strings{"<p>Blank.</p>"}));
}

TEST_F(SegmentE, JisEscapeAbandonsTheScan) {
    std::string text = "Good sentence. \x1b$B$3$l\x1b(B more.";
    EXPECT_EQ(seg.SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true), -2);
    EXPECT_EQ(seg.GetScanMessage(),
              plat::Sjis("入力ファイルはJISコードでエンコードされています。"));
    EXPECT_EQ(seg.GetSegmentCount(), 1);
    // The next piece starts clean.
    seg.Clear();
    std::string next = "Next one.";
    EXPECT_EQ(seg.SegmentPiece(0, next.data(), static_cast<int32_t>(next.size()), true), 0);
    EXPECT_EQ(seg.GetSegmentCount(), 1);
}

TEST_F(SegmentE, TrailByteNeverStartsAnEscape) {
    // 0x95 0x5C is one character whose trail byte is a backslash; with "|"
    // after it, it must not become a forced break.
    std::string text = "A\x95\x5C|B and more.";
    seg.SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true);
    ASSERT_EQ(seg.GetSegmentCount(), 1);
    EXPECT_EQ(seg.GetSegment(0)->m_nLength, static_cast<int32_t>(text.size()));
}

// A stopped scan ends within a few thousand tokens of a long text, says it
// stopped (not that it was abandoned), and the segmenter scans again after.
TEST_F(SegmentE, AStoppedScanEndsSoonAndSaysSo) {
    std::string text;
    while (text.size() < 200000) {
        text += "The plant opened in May. Workers were hired at once. ";
    }
    std::stop_source stop;
    stop.request_stop();
    seg.SetStopToken(stop.get_token());
    EXPECT_EQ(seg.SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true),
              CSegMgrBase::kScanStopped);
    EXPECT_LT(seg.GetSegmentCount(), 4096);
    EXPECT_TRUE(seg.GetScanMessage().empty());

    seg.Clear();
    seg.SetStopToken(std::stop_token());
    EXPECT_EQ(seg.SegmentPiece(0, text.data(), static_cast<int32_t>(text.size()), true), 0);
    EXPECT_EQ(seg.GetSegmentCount(), 2 * static_cast<int>(text.size() / 53));
}
