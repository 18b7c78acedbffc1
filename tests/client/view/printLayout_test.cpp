// Print layout as tables: line measuring, page geometry, page tables of
// both print types, and the drawing of a page, over fixed character widths
// (10 per single byte, 20 per double-byte character, lines 20 high).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/view/print/printLayout.h"
#include "client/view/print/printLineMeasure.h"
#include "client/view/print/printPagePainter.h"
#include "platform/codePage.h"
#include "printFakes.h"

namespace {

// The expected value is the number of bytes the line uses up, including a line break or spaces at
// its end. The next line starts at that offset.
struct LineCase {
    const char* name;
    std::string text;
    int width;
    int bytes;
};

TEST(PrintLineMeasure, BreaksAtWidthLineBreaksAndWords) {
    const std::string kana = plat::Sjis("あいうえおかきくけこ");
    // A line must stay below the width: ten letters of 10 reach 100, so only nine fit. In "aaaa
    // bbbbbbb" the break goes back to just after the space, at 5 bytes, but a word that fills the
    // line has no such place and is cut at 9. Spaces at the break belong to the ended line, so
    // nine letters and three spaces count 12.
    const std::vector<LineCase> cases = {
        {"fits whole", "hello world", 200, 11},
        {"CR LF counts two", "ab\r\ncd", 200, 4},
        {"lone CR", "ab\rcd", 200, 3},
        {"lone LF", "ab\ncd", 200, 3},
        {"a character reaching the width does not fit", std::string(10, 'a'), 100, 9},
        {"a word that fits below moves down", "aaaa bbbbbbb", 100, 5},
        {"a word wider than a line is cut", std::string(15, 'a'), 100, 9},
        {"a space at the break ends the line", "aaaaaaaaa bb", 100, 10},
        {"so do several", "aaaaaaaaa   bb", 100, 12},
        {"double-byte characters", kana, 100, 8},
        {"a double-byte character ends the word", "abcdefgh" + kana, 100, 8},
        {"a character wider than the line", plat::Sjis("あ"), 15, 0},
        {"a closing mark takes the character before it down", plat::Sjis("あいうえ。"), 100, 6},
        {"small kana too", plat::Sjis("あいうえっ"), 100, 6},
        {"a closing mark after the line's only character", plat::Sjis("あ。"), 30, 2},
    };
    FakePrintCanvas canvas;
    for (const LineCase& c : cases) {
        EXPECT_EQ(MeasurePrintLine(canvas, c.text, c.width), c.bytes) << c.name;
    }
}

TEST(PrintLineMeasure, MeasuresSingleBytesInTheSidesFont) {
    FakePrintCanvas canvas;
    // With Japanese single bytes 20 wide, eight letters need 160 and only four stay below 100.
    // Without a font argument they are measured at the European width, 80 in all, and fit whole.
    canvas.singleWidth[kPrintFontJapanese] = 20;
    EXPECT_EQ(MeasurePrintLine(canvas, "abcdefgh", 100), 8);
    EXPECT_EQ(MeasurePrintLine(canvas, "abcdefgh", 100, {kPrintFontJapanese}), 4);
}

// A 415 x 140 page without margins: header font 10 high, so the text area
// is 5..405 across (two columns of 200) and 20..120 down (5 lines).
DprintLayoutRequest SmallPage(int type = kPrintTwoColumns, bool numbers = false) {
    DprintLayoutRequest r;
    r.type = type;
    r.sentenceNumbers = numbers;
    r.pageWidth = 415;
    r.pageHeight = 140;
    return r;
}

// Reduces a page to rows that can be compared: sentence number, source bytes and translation
// bytes. Sentence 0 marks an empty line and -1 a line that continues the sentence above or from
// the page before.
std::vector<std::vector<int>> LinesOf(const DprintPage& page) {
    std::vector<std::vector<int>> out;
    for (const DprintLine& l : page.lines) {
        out.push_back({l.sentence, l.sourceBytes, l.translationBytes});
    }
    return out;
}

using Rows = std::vector<std::vector<int>>;

TEST(PrintLayout, GeometryOfTheTextArea) {
    FakePrintCanvas canvas;
    FakePrintDocument doc({{"a", "b"}});
    CprintLayout layout;
    ASSERT_EQ(layout.Run(SmallPage(), canvas, doc), EprintLayoutResult::kOk);
    const DprintGeometry& g = layout.Geometry();
    // The columns meet at 205; each keeps half a header line (5) from it,
    // so a full source line never runs into the translation.
    EXPECT_EQ(std::vector<int>({g.left, g.top, g.right, g.bottom, g.linesPerPage, g.columnWidth,
                                g.translationLeft}),
              std::vector<int>({5, 20, 405, 120, 5, 195, 210}));
    // The request does not ask for sentence numbers, so no column is set aside for them.
    EXPECT_EQ(g.numberWidth, 0);
}

TEST(PrintLayout, SentenceNumberColumnWidthFollowsTheSentenceCount) {
    // Five 8s up to 99 sentences, four up to 999, five up to 9999; plus
    // half the width of an 8.
    const std::vector<std::pair<int, int>> cases = {{1, 55}, {99, 55}, {100, 45}, {1000, 55}};
    // With an 8 of width 10, one sentence needs 5 * 10 + 5 = 55, a hundred need 4 * 10 + 5 = 45
    // and a thousand 55 again. The width therefore shrinks at 100 before it grows.
    for (const auto& [count, width] : cases) {
        FakePrintCanvas canvas;
        FakePrintDocument doc(std::vector<std::pair<std::string, std::string>>(
            static_cast<size_t>(count), {"a", "b"}));
        CprintLayout layout;
        DprintLayoutRequest r = SmallPage(kPrintTwoColumns, true);
        // A thousand pairs with their empty lines take 2000 lines of 20, or 40000, so the whole
        // document stays on one page.
        r.pageHeight = 100000;
        ASSERT_EQ(layout.Run(r, canvas, doc), EprintLayoutResult::kOk) << count;
        EXPECT_EQ(layout.Geometry().numberWidth, width) << count;
        // The text area starts half a header line, 5, to the right of the number column.
        EXPECT_EQ(layout.Geometry().left, width + 5) << count;
    }
    FakePrintCanvas canvas;
    FakePrintDocument doc({{"a", "b"}});
    CprintLayout layout;
    // The same request with one side only: the wish for numbers is accepted but has no effect on
    // the geometry.
    DprintLayoutRequest r = SmallPage(kPrintSourceOnly, true);
    ASSERT_EQ(layout.Run(r, canvas, doc), EprintLayoutResult::kOk);
    EXPECT_EQ(layout.Geometry().numberWidth, 0) << "only two columns number sentences";
}

TEST(PrintLayout, PairsAreSeparatedByAnEmptyLine) {
    FakePrintCanvas canvas;
    FakePrintDocument doc({{"one", "ONE"}, {"two", "TWO"}});
    CprintLayout layout;
    ASSERT_EQ(layout.Run(SmallPage(), canvas, doc), EprintLayoutResult::kOk);
    ASSERT_EQ(layout.PageCount(), 1);
    // The page has five rows even when the text ends earlier; the rest are filled with empty ones.
    // The row after the last pair is thus the same as a separating line.
    EXPECT_EQ(LinesOf(layout.Pages()[0]),
              (Rows{{1, 3, 3}, {0, 0, 0}, {2, 3, 3}, {0, 0, 0}, {0, 0, 0}}));
}

TEST(PrintLayout, ASentenceLongerThanThePageContinuesAtTheRecordedOffsets) {
    FakePrintCanvas canvas;
    // A column is 195 wide, so 19 letters fit and 60 letters need rows of 19, 19, 19 and 3. Two of
    // the first page's five rows go to the short pair and its separator, which leaves room for 57
    // letters.
    FakePrintDocument doc({{"short", "S"}, {std::string(60, 'a'), "x"}, {"end", "E"}});
    CprintLayout layout;
    ASSERT_EQ(layout.Run(SmallPage(), canvas, doc), EprintLayoutResult::kOk);
    ASSERT_EQ(layout.PageCount(), 2);
    const DprintPage& first = layout.Pages()[0];
    EXPECT_EQ(LinesOf(first), (Rows{{1, 5, 1}, {0, 0, 0}, {2, 19, 1}, {-1, 19, 0}, {-1, 19, 0}}));
    // A page records where the next one goes on: sentence 2, with 57 source bytes and the one
    // translation byte already used. These offsets are in bytes, so they can be applied directly
    // to the sentence's text.
    EXPECT_EQ(std::vector<int>({first.sentence, first.sourceOffset, first.translationOffset}),
              std::vector<int>({2, 57, 1}));
    // The carried-over row is marked -1 rather than 2, which tells the painter not to draw the
    // sentence number again.
    EXPECT_EQ(LinesOf(layout.Pages()[1]),
              (Rows{{-1, 3, 0}, {0, 0, 0}, {3, 3, 1}, {0, 0, 0}, {0, 0, 0}}));
}

TEST(PrintLayout, NoPageHoldsOnlyTheSeparatingLine) {
    FakePrintCanvas canvas;
    // 45 letters need three rows (19, 19 and 7), and with the short pair and its separator they
    // fill the five rows exactly. The separator after the second pair would be alone on page 2, so
    // it is dropped.
    FakePrintDocument doc({{"short", "S"}, {std::string(45, 'a'), "x"}});
    CprintLayout layout;
    ASSERT_EQ(layout.Run(SmallPage(), canvas, doc), EprintLayoutResult::kOk);
    EXPECT_EQ(layout.PageCount(), 1);
    // Sentence 3 is one past the last, which marks the end of the document.
    EXPECT_EQ(layout.Pages()[0].sentence, 3) << "the next page would start a new sentence";
}

TEST(PrintLayout, ParagraphsFollowEachOtherWithoutEmptyLines) {
    FakePrintCanvas canvas;
    // The first two sentences join into one paragraph of 6 bytes, counting its line feed, and the
    // row carries the number of its first sentence. The second paragraph is sentence 3 alone, with
    // 3 bytes. The bytes of the side that is not printed are 0.
    FakePrintDocument doc({{"A. ", "a. "}, {"B.\n", "b.\n"}, {"C.\n", "c.\n"}});
    for (int type : {kPrintSourceOnly, kPrintTranslationOnly}) {
        CprintLayout layout;
        ASSERT_EQ(layout.Run(SmallPage(type), canvas, doc), EprintLayoutResult::kOk);
        const int s = type == kPrintSourceOnly ? 6 : 0;
        const int t = type == kPrintSourceOnly ? 0 : 6;
        EXPECT_EQ(LinesOf(layout.Pages()[0]),
                  (Rows{{1, s, t}, {3, s / 2, t / 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}))
            << type;
        // With one side there is no gap in the middle, so the line takes the full 5..405.
        EXPECT_EQ(layout.Geometry().columnWidth, 400);
    }
}

TEST(PrintLayout, LayoutsThatCannotFitEndWithAReason) {
    FakePrintCanvas canvas;
    FakePrintDocument doc({{"a", "b"}});
    // One layout object goes through all the failing runs, so a result must not depend on what the
    // run before it left.
    CprintLayout layout;
    DprintLayoutRequest margins = SmallPage();
    // Margins of 380 leave 35 of the page's 415, too little for two columns.
    margins.marginLeft = 190;
    margins.marginRight = 190;
    EXPECT_EQ(layout.Run(margins, canvas, doc), EprintLayoutResult::kNoRoom);
    EXPECT_TRUE(layout.Pages().empty());

    FakePrintCanvas tall;
    // A line of 150 is higher than the text area of 100, so a page would hold no line at all.
    tall.metrics[kPrintFontJapanese] = {150, 0};
    EXPECT_EQ(layout.Run(SmallPage(), tall, doc), EprintLayoutResult::kFontTooTall);

    FakePrintCanvas wide;
    // A character of 500 never fits a column of 195, so measuring would return 0 bytes and the
    // layout could not move on. The run ends with a reason and leaves no half-built pages.
    wide.doubleWidth = 500;
    FakePrintDocument japanese({{"a", plat::Sjis("あ")}});
    EXPECT_EQ(layout.Run(SmallPage(), wide, japanese), EprintLayoutResult::kCharTooWide);
    EXPECT_TRUE(layout.Pages().empty());
}

TEST(PrintLayout, PreviewOpensAtThePageOfTheTopSentence) {
    FakePrintCanvas canvas;
    // Each pair takes a row and a separator, so the first page ends with the third sentence and
    // the fourth opens page 2.
    FakePrintDocument doc({{"one", "1"}, {"two", "2"}, {"three", "3"}, {"four", "4"}});
    CprintLayout layout;
    DprintLayoutRequest r = SmallPage();
    r.openAtSentence = 4;
    ASSERT_EQ(layout.Run(r, canvas, doc), EprintLayoutResult::kOk);
    EXPECT_EQ(layout.PageCount(), 2);
    EXPECT_EQ(layout.PageToOpen(), 2);
    // With these two flags set, the page to open is the first of the pair shown, so page 2 is
    // reached through page 1.
    r.previewTwoPages = true;
    r.previewZoomed = true;
    ASSERT_EQ(layout.Run(r, canvas, doc), EprintLayoutResult::kOk);
    EXPECT_EQ(layout.PageToOpen(), 1);

    // One side: any sentence of a paragraph opens at its page.
    FakePrintDocument paragraphs({{"A. ", ""}, {"B. ", ""}, {"C.\n", ""}});
    // The three sentences form one row that carries only the number 1. Sentence 2 has no row of
    // its own and must be found through the paragraph that contains it.
    DprintLayoutRequest one = SmallPage(kPrintSourceOnly);
    one.openAtSentence = 2;
    ASSERT_EQ(layout.Run(one, canvas, paragraphs), EprintLayoutResult::kOk);
    EXPECT_EQ(layout.PageToOpen(), 1);
}

// Gives the texts drawn at one height as "x:text", in the order they were drawn, so the
// comparisons also fix the drawing order across the page.
std::vector<std::string> TextsAt(const FakePrintCanvas& canvas, int y) {
    std::vector<std::string> out;
    for (const FakePrintText& t : canvas.texts) {
        if (t.y == y) {
            out.push_back(std::to_string(t.x) + ":" + t.text);
        }
    }
    return out;
}

TEST(PrintPagePainter, TwoColumnsWithNumbersHeaderFooterAndBorders) {
    // Number column 55 wide, text area from 60, middle at (60 + 455) / 2 = 257. The long sentence
    // fills rows three to five of page 1 with 57 letters and leaves 3 for page 2.
    FakePrintCanvas canvas;
    FakePrintDocument doc({{"short", "S"}, {std::string(60, 'a'), "x\r\n"}});
    CprintLayout layout;
    DprintLayoutRequest r = SmallPage(kPrintTwoColumns, true);
    r.pageWidth = 465;  // text area 60..455, columns of 197
    ASSERT_EQ(layout.Run(r, canvas, doc), EprintLayoutResult::kOk);
    DprintDecoration decoration;
    // The escaped bar in the third part is drawn as a bar and does not split the header.
    decoration.header = "&p|&T|x\\|y";
    decoration.footer = "||&p/&P";
    decoration.borders = true;
    decoration.values.title = "R&D notes.txt";
    // Pages count from 1. The painter reads the sentence texts from the document again, so it must
    // be given the same document the layout ran on.
    ASSERT_TRUE(PaintPrintPage(layout, 1, decoration, doc, canvas));

    // Header at the top margin: left, centred, right; footer at the bottom.
    EXPECT_EQ(TextsAt(canvas, 0), (std::vector<std::string>{"0:1", "187:R&D notes", "435:x|y"}));
    EXPECT_EQ(TextsAt(canvas, 140), (std::vector<std::string>{"435:1/2"}));
    // Numbers at the left margin, source at the text area's left, the
    // translation half a header line right of the middle (257); a full
    // source line (19 of 10 each) ends before the gap; line breaks are not
    // drawn.
    EXPECT_EQ(TextsAt(canvas, 20), (std::vector<std::string>{"0:   1", "60:short", "262:S"}));
    EXPECT_EQ(TextsAt(canvas, 60),
              (std::vector<std::string>{"0:   2", "60:" + std::string(19, 'a'), "262:x"}));
    // Two horizontal borders, the middle and the number column.
    EXPECT_EQ(canvas.lines,
              (std::vector<std::vector<int>>{
                  {0, 15, 465, 15}, {0, 135, 465, 135}, {257, 15, 257, 135}, {55, 15, 55, 135}}));

    // The canvas keeps adding to its list, so the texts of page 1 must go before page 2 is
    // checked.
    canvas.texts.clear();
    ASSERT_TRUE(PaintPrintPage(layout, 2, decoration, doc, canvas));
    // No number and no translation appear here: the sentence was numbered on page 1 and its
    // translation was used up there.
    EXPECT_EQ(TextsAt(canvas, 20), (std::vector<std::string>{"60:" + std::string(3, 'a')}))
        << "the second page continues the sentence";
    // A page after the last one is refused with false.
    EXPECT_FALSE(PaintPrintPage(layout, 3, decoration, doc, canvas));
}

TEST(PrintPagePainter, JapaneseSideDrawsInTheJapaneseFont) {
    FakePrintCanvas canvas;
    // Single and double bytes alternate, so the source splits into four draws: "ab" at 5, two kana
    // at 25 and 45, "cd" at 65. The translation splits the same way from 210, with font 0 for its
    // letters too.
    const std::string mixed = "ab" + plat::Sjis("あい") + "cd";
    FakePrintDocument doc({{mixed, mixed}});
    CprintLayout layout;
    ASSERT_EQ(layout.Run(SmallPage(), canvas, doc), EprintLayoutResult::kOk);
    ASSERT_TRUE(PaintPrintPage(layout, 1, {}, doc, canvas));
    std::vector<std::string> runs;
    for (const FakePrintText& t : canvas.texts) {
        runs.push_back(std::to_string(t.x) + ":" + std::to_string(t.font));
    }
    // English to Japanese: the source's single-byte runs in the European
    // font, the translation entirely in the Japanese font; double-byte
    // characters one at a time.
    EXPECT_EQ(runs, (std::vector<std::string>{"5:1", "25:0", "45:0", "65:1", "210:0", "230:0",
                                              "250:0", "270:0"}));
}

}  // namespace
