// The page layout of a print job: the page geometry from the paper, the
// margins and the fonts, and one page table per page saying which sentence
// (or paragraph) each line starts and how many bytes of the source and of
// the translation it shows. Print type 2 puts source and translation side
// by side with an empty line between pairs; types 0 and 1 print one side
// paragraph after paragraph.
#pragma once

#include <string>
#include <vector>

#include "client/view/print/printMeasureApi.h"

class CdataPrintInfo;
class CprintTextSourceApi;

enum EprintType : int {
    kPrintSourceOnly = 0,
    kPrintTranslationOnly = 1,
    kPrintTwoColumns = 2,
};

struct DprintLine {
    // The sentence (or paragraph's first sentence) starting on this line;
    // -1 a continuation line; 0 a line that shows nothing.
    int sentence = 0;
    int sourceBytes = 0;
    int translationBytes = 0;
};

struct DprintPage {
    // The sentence that continues onto the next page with the bytes of each
    // side already printed; or the next sentence with 0 and 0.
    int sentence = 0;
    int sourceOffset = 0;
    int translationOffset = 0;
    std::vector<DprintLine> lines;
};

// What a layout needs besides the text: the print settings (margins and
// spacings in device units), the drawing rectangle, the document's
// direction, and where the preview should open.
struct DprintLayoutRequest {
    int type = kPrintTwoColumns;
    bool sentenceNumbers = false;
    int pageWidth = 0;
    int pageHeight = 0;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int headerSpace = 0;
    int footerSpace = 0;
    // 0 English to Japanese (the translation is Japanese), 1 the reverse.
    int direction = 0;
    // The sentence the preview opens at; 0 none.
    int openAtSentence = 0;
    bool previewTwoPages = false;
    bool previewZoomed = false;
};

// The request of the print settings (device units) for a page.
DprintLayoutRequest PrintLayoutRequestOf(const CdataPrintInfo& settings, int pageWidth,
                                         int pageHeight, int direction);

enum class EprintLayoutResult {
    kOk,
    // The text area is 39 units or less in width or height.
    kNoRoom,
    // Not one line of the fonts fits between header and footer.
    kFontTooTall,
    // A character is wider than a column.
    kCharTooWide,
    kNoText,
};

struct DprintGeometry {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;            // the page inside the margins
    int left = 0, top = 0, right = 0, bottom = 0;  // the text area
    int numberWidth = 0;
    int lineHeight = 0;
    int headerHeight = 0;
    int linesPerPage = 0;
    // The width text may take in a column; two columns keep a gap on each
    // side of the line between them, so neither side's text meets the
    // other's.
    int columnWidth = 0;
    int translationLeft = 0;  // where the translation column's text starts
};

class CprintLayout {
  public:
    EprintLayoutResult Run(const DprintLayoutRequest& request, CprintMeasureApi& measure,
                           CprintTextSourceApi& source);

    const DprintLayoutRequest& Request() const { return request_; }
    const DprintGeometry& Geometry() const { return geometry_; }
    const std::vector<DprintPage>& Pages() const { return pages_; }
    int PageCount() const { return pageCount_; }
    int LastSentence() const { return lastSentence_; }
    // The page (from 1) the preview opens at.
    int PageToOpen() const { return pageToOpen_; }
    // The font single bytes of a side are measured and drawn with: the
    // Japanese side is drawn entirely in the Japanese font.
    int SingleByteFont(int side) const;

  private:
    EprintLayoutResult ComputeGeometry(CprintMeasureApi& measure, int sentences);
    EprintLayoutResult LayPairs(CprintMeasureApi& measure, CprintTextSourceApi& source);
    EprintLayoutResult LayParagraphs(CprintMeasureApi& measure, CprintTextSourceApi& source);
    DprintLine& Line();
    void NextLine(int sentence, int sourceOffset, int translationOffset);
    void NotePageToOpen(int first, int last, int startPage);

    DprintLayoutRequest request_;
    DprintGeometry geometry_;
    std::vector<DprintPage> pages_;
    int page_ = 0;
    int line_ = 0;
    int pageCount_ = 0;
    int lastSentence_ = 0;
    int pageToOpen_ = 1;
};
