/*
 * Breaks the document into printed lines and pages without drawing anything. Run stores the
 * request, has ComputeGeometry derive the text area and line count, then lets LayPairs or
 * LayParagraphs fill the page tables. Both write through a shared cursor, page_ and line_, which
 * NextLine advances and which opens a new page when one is full. The tables hold byte counts
 * instead of text, so whoever reads them must take the same text from the source again. Run
 * finally drops a blank last page and limits the opening page to those that exist.
 */
#include "client/view/print/printLayout.h"

#include <algorithm>
#include <cstdlib>

#include "client/modules/data/appParam/dataPrintInfo.h"
#include "client/view/print/printLineMeasure.h"
#include "client/view/print/printTextSource.h"

namespace {

// Anything this narrow cannot hold a line of text.
constexpr int kMinTextArea = 39;

// Zero counts as one digit.
int DecimalDigits(int n) {
    int digits = 1;
    for (; n >= 10; n /= 10) {
        ++digits;
    }
    return digits;
}

}  // namespace

// Leaves openAtSentence and the two preview flags at their defaults; a preview has to set them
// itself before calling Run.
DprintLayoutRequest PrintLayoutRequestOf(const CdataPrintInfo& settings, int pageWidth,
                                         int pageHeight, int direction) {
    DprintLayoutRequest r;
    r.type = settings.m_nType;
    r.sentenceNumbers = settings.m_nSentNum != 0;
    r.pageWidth = pageWidth;
    r.pageHeight = pageHeight;
    r.marginLeft = settings.m_rcMargin.left;
    r.marginTop = settings.m_rcMargin.top;
    r.marginRight = settings.m_rcMargin.right;
    r.marginBottom = settings.m_rcMargin.bottom;
    r.headerSpace = settings.m_nHeaderSpaceDev;
    r.footerSpace = settings.m_nFooterSpaceDev;
    r.direction = direction;
    return r;
}

// Reads the direction from request_, so the answer belongs to the request last given to Run.
int CprintLayout::SingleByteFont(int side) const {
    const int japaneseSide = request_.direction == 0 ? 1 : 0;
    return side == japaneseSide ? kPrintFontJapanese : kPrintFontEuropean;
}

// Works inwards from the paper to the columns. An early return leaves the later fields as they
// were, so the geometry is usable only after kOk.
EprintLayoutResult CprintLayout::ComputeGeometry(CprintMeasureApi& measure, int sentences) {
    DprintGeometry& g = geometry_;
    const DprintLayoutRequest& r = request_;
    g.x0 = r.marginLeft;
    g.y0 = r.marginTop;
    g.x1 = r.pageWidth - r.marginRight;
    g.y1 = r.pageHeight - r.marginBottom;
    // The magnitude is taken because the header height also serves as spacing below.
    const int header = std::abs(measure.Metric(kPrintFontHeader).height);
    g.headerHeight = header;

    const DprintFontMetric japanese = measure.Metric(kPrintFontJapanese);
    const DprintFontMetric european = measure.Metric(kPrintFontEuropean);
    // Both columns share one line height, so the taller font decides it.
    const DprintFontMetric& taller = japanese.height >= european.height ? japanese : european;
    g.lineHeight = taller.height + taller.internalLeading;
    const int eight = std::max(measure.CharWidth(kPrintFontJapanese, "8", 1),
                               measure.CharWidth(kPrintFontEuropean, "8", 1));

    // Sentence numbers take room only in the two-column type; the other types start their text
    // further left.
    g.numberWidth = 0;
    if (r.type == kPrintTwoColumns && r.sentenceNumbers) {
        int digits = DecimalDigits(sentences) + 1;
        if (digits < 4) {
            digits = 5;
        }
        g.numberWidth = measure.TextWidth(kPrintFontEuropean, std::string(digits, '8')) +
                        static_cast<int>(static_cast<unsigned>(eight) / 2);
    }
    g.left = g.x0 + g.numberWidth + header / 2;
    // Two header heights plus the set spacing are kept free above the text, and the same below it.
    g.top = g.y0 + r.headerSpace + 2 * header;
    g.right = g.x1 - header;
    g.bottom = g.y1 - 2 * header - r.footerSpace;
    if (g.right - g.left <= kMinTextArea || g.bottom - g.top <= kMinTextArea) {
        return EprintLayoutResult::kNoRoom;
    }
    // The height is tested first because it is the divisor.
    if (g.lineHeight <= 0 || (g.bottom - g.top) / g.lineHeight < 1) {
        return EprintLayoutResult::kFontTooTall;
    }
    g.linesPerPage = (g.bottom - g.top) / g.lineHeight;
    if (r.type == kPrintTwoColumns) {
        // With left 60, right 930 and a header height of 20, the middle is 495 and the gap 10.
        // Each column is then 425 wide, and the translation runs from 505 to 930.
        const int gap = header / 2;
        const int middle = g.left + (g.right - g.left) / 2;
        g.columnWidth = middle - gap - g.left;
        g.translationLeft = middle + gap;
    } else {
        g.columnWidth = g.right - g.left;
        g.translationLeft = g.left;
    }
    // A tall header font can use up a narrow area: a width of 40 with a header height of 40 leaves
    // 20 - 20 = 0.
    if (g.columnWidth <= 0) {
        return EprintLayoutResult::kNoRoom;
    }
    return EprintLayoutResult::kOk;
}

// The reference points into pages_, and NextLine may reallocate that vector, so call Line() again
// after every NextLine.
DprintLine& CprintLayout::Line() {
    return pages_[static_cast<size_t>(page_)].lines[static_cast<size_t>(line_)];
}

// The arguments say where the text goes on after this line. They are stored only when the page is
// full, on the page being left. With 50 lines per page, leaving line index 49 opens the next page
// at index 0, even if no text follows.
void CprintLayout::NextLine(int sentence, int sourceOffset, int translationOffset) {
    if (++line_ < geometry_.linesPerPage) {
        return;
    }
    DprintPage& full = pages_[static_cast<size_t>(page_)];
    full.sentence = sentence;
    full.sourceOffset = sourceOffset;
    full.translationOffset = translationOffset;
    ++page_;
    DprintPage next;
    next.lines.resize(static_cast<size_t>(geometry_.linesPerPage));
    pages_.push_back(std::move(next));
    line_ = 0;
}

// startPage counts from 0 and pageToOpen_ from 1. A sentence starting at page index 4 opens page
// 5, but page 4 in the zoomed two-page preview, so that its page is the second of the two. Index 0
// gives page 1 either way.
void CprintLayout::NotePageToOpen(int first, int last, int startPage) {
    const int open = request_.openAtSentence;
    if (open <= 0 || open < first || open > last) {
        return;
    }
    pageToOpen_ =
        request_.previewTwoPages && request_.previewZoomed ? std::max(startPage, 1) : startPage + 1;
}

// Each pass of the inner loop lays one printed line for both sides. If the source needs two lines
// and the translation one, the second line is a continuation with 0 translation bytes.
EprintLayoutResult CprintLayout::LayPairs(CprintMeasureApi& measure, CprintTextSourceApi& source) {
    const int width = geometry_.columnWidth;
    const DprintLineFonts sourceFonts{SingleByteFont(0)};
    const DprintLineFonts translationFonts{SingleByteFont(1)};
    std::string texts[2];
    for (int s = 1; s <= lastSentence_; ++s) {
        for (int side = 0; side < 2; ++side) {
            // A side that cannot be read is laid out as empty, so the pair still takes a line and
            // keeps its number.
            if (!source.GetSideText(s, side, &texts[side])) {
                texts[side].clear();
            }
        }
        const std::string_view sourceText = texts[0];
        const std::string_view translationText = texts[1];
        // Remembered before laying, since a long pair can end on a later page than it starts.
        const int startPage = page_;
        size_t sourceAt = 0;
        size_t translationAt = 0;
        Line().sentence = s;
        for (;;) {
            int sourceBytes = 0;
            int translationBytes = 0;
            if (sourceAt < sourceText.size()) {
                sourceBytes =
                    MeasurePrintLine(measure, sourceText.substr(sourceAt), width, sourceFonts);
            }
            if (translationAt < translationText.size()) {
                translationBytes = MeasurePrintLine(measure, translationText.substr(translationAt),
                                                    width, translationFonts);
            }
            const bool sourceLeft = sourceAt < sourceText.size();
            const bool translationLeft = translationAt < translationText.size();
            // No progress while text is left would repeat this loop forever.
            if ((sourceLeft && sourceBytes == 0) || (translationLeft && translationBytes == 0)) {
                return EprintLayoutResult::kCharTooWide;
            }
            Line().sourceBytes = sourceBytes;
            Line().translationBytes = translationBytes;
            sourceAt += static_cast<size_t>(sourceBytes);
            translationAt += static_cast<size_t>(translationBytes);
            const bool remaining =
                sourceAt < sourceText.size() || translationAt < translationText.size();
            if (remaining) {
                // Move first, then mark: the -1 belongs to the new line, which may already be on
                // the next page.
                NextLine(s, static_cast<int>(sourceAt), static_cast<int>(translationAt));
                Line().sentence = -1;
            } else {
                NextLine(s + 1, 0, 0);
                break;
            }
        }
        NotePageToOpen(s, s, startPage);
        // One empty line separates the pairs.
        NextLine(s + 1, 0, 0);
    }
    return EprintLayoutResult::kOk;
}

// Handles one side only; the byte count of the other side stays 0. Unlike LayPairs, it gives up
// with kNoText as soon as a paragraph cannot be read.
EprintLayoutResult CprintLayout::LayParagraphs(CprintMeasureApi& measure,
                                               CprintTextSourceApi& source) {
    const int side = request_.type == kPrintSourceOnly ? 0 : 1;
    const DprintLineFonts fonts{SingleByteFont(side)};
    const int width = geometry_.columnWidth;
    std::string text;
    for (int s = 1; s <= lastSentence_;) {
        // Passed in as the first sentence and read back as the paragraph's last one.
        int last = s;
        if (!source.GetParagraph(side, &last, lastSentence_, &text)) {
            return EprintLayoutResult::kNoText;
        }
        // Never below s, so the outer loop moves forward whatever the source returned.
        last = std::max(last, s);
        const int startPage = page_;
        Line().sentence = s;
        size_t at = 0;
        while (at < text.size()) {
            const int bytes =
                MeasurePrintLine(measure, std::string_view(text).substr(at), width, fonts);
            if (bytes == 0) {
                return EprintLayoutResult::kCharTooWide;
            }
            Line().sourceBytes = side == 0 ? bytes : 0;
            Line().translationBytes = side == 1 ? bytes : 0;
            at += static_cast<size_t>(bytes);
            if (at < text.size()) {
                // Only the printed side gets a resume offset.
                NextLine(s, side == 0 ? static_cast<int>(at) : 0,
                         side == 1 ? static_cast<int>(at) : 0);
                Line().sentence = -1;
            } else {
                NextLine(last + 1, 0, 0);
            }
        }
        // The loop above did not run, so an empty paragraph takes its one line here.
        if (text.empty()) {
            NextLine(last + 1, 0, 0);
        }
        // The next paragraph starts on the line after this one's last.
        Line() = DprintLine{};
        // Any sentence within the paragraph opens the page where the paragraph starts.
        NotePageToOpen(s, last, startPage);
        s = last + 1;
    }
    return EprintLayoutResult::kOk;
}

// Can be called again on the same object, since the cursor, pages and counts are reset first. On
// failure no pages remain and the page count is 0.
EprintLayoutResult CprintLayout::Run(const DprintLayoutRequest& request, CprintMeasureApi& measure,
                                     CprintTextSourceApi& source) {
    request_ = request;
    pages_.clear();
    page_ = 0;
    line_ = 0;
    pageCount_ = 0;
    pageToOpen_ = 1;
    // Read before the geometry, which sizes the number column from it.
    lastSentence_ = source.GetSentCount();
    const EprintLayoutResult geometry = ComputeGeometry(measure, lastSentence_);
    if (geometry != EprintLayoutResult::kOk) {
        return geometry;
    }
    DprintPage first;
    first.lines.resize(static_cast<size_t>(geometry_.linesPerPage));
    pages_.push_back(std::move(first));
    const EprintLayoutResult laid = request_.type == kPrintTwoColumns
                                        ? LayPairs(measure, source)
                                        : LayParagraphs(measure, source);
    if (laid != EprintLayoutResult::kOk) {
        pages_.clear();
        return laid;
    }
    // A last page holding nothing but the separating empty line is no page.
    const DprintPage& lastPage = pages_.back();
    // Continuation lines hold -1 and so count as content.
    const bool lastHasLines = std::any_of(lastPage.lines.begin(), lastPage.lines.end(),
                                          [](const DprintLine& l) { return l.sentence != 0; });
    // page_ is the index of the last page: with page_ at 2, the count is 3, or 2 if that page is
    // blank.
    pageCount_ = lastHasLines ? page_ + 1 : page_;
    pages_.resize(static_cast<size_t>(pageCount_));
    // The inner max keeps the upper limit from falling below 1 when there are no pages, as
    // std::clamp requires.
    pageToOpen_ = std::clamp(pageToOpen_, 1, std::max(pageCount_, 1));
    // A document without sentences leaves just the blank first page, which is dropped, and so ends
    // as kNoText.
    return pageCount_ > 0 ? EprintLayoutResult::kOk : EprintLayoutResult::kNoText;
}
