/*
 * Paints a page from the top down: header and footer, optional borders, then the text lines. The
 * layout gives each line as byte counts, so the painter loads a text where it starts and keeps a
 * running offset for each side. A page that opens in the middle of a text takes that text and its
 * offsets from the page before, so nothing has to be kept between calls.
 */
#include "client/view/print/printPagePainter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "client/view/print/printTextSource.h"
#include "platform/sjisChar.h"

namespace {

// The first part starts at the left edge, the second is centred and later ones end at the right
// edge: with x0 = 100, x1 = 500 and a width of 100 they start at 100, 250 and 400. Placeholders
// are expanded before measuring, since the position depends on the final text.
void DrawHeaderLine(CprintCanvasApi& canvas, const DprintGeometry& g, int y,
                    const std::string& text, const DprintPlaceholderValues& values) {
    const auto parts = SplitPrintHeader(text);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string shown = ExpandPrintPlaceholders(parts[i], values);
        if (shown.empty()) {
            continue;
        }
        const int width = canvas.TextWidth(kPrintFontHeader, shown);
        const int x = i == 0 ? g.x0 : i == 1 ? g.x0 + (g.x1 - g.x0 - width) / 2 : g.x1 - width;
        canvas.DrawText(x, y, kPrintFontHeader, shown);
    }
}

void DrawBorders(CprintCanvasApi& canvas, const CprintLayout& layout) {
    const DprintGeometry& g = layout.Geometry();
    const DprintLayoutRequest& r = layout.Request();
    const int h = g.headerHeight;
    // With h = 20, y0 = 100 and headerSpace = 10 the upper line lies at 140; with y1 = 1000 and
    // footerSpace = 10 the lower one lies at 980.
    const int top = g.y0 + r.headerSpace + h / 2 + h;
    const int bottom = g.y1 + h / 2 - r.footerSpace - h;
    canvas.DrawLine(g.x0, top, g.x1, top);
    canvas.DrawLine(g.x0, bottom, g.x1, bottom);
    if (r.type == kPrintTwoColumns) {
        const int middle = g.left + (g.right - g.left) / 2;
        canvas.DrawLine(middle, top, middle, bottom);
        if (r.sentenceNumbers) {
            canvas.DrawLine(g.x0 + g.numberWidth, top, g.x0 + g.numberWidth, bottom);
        }
    }
}

// The piece without its trailing line break.
std::string_view WithoutBreak(std::string_view piece) {
    // The line feed goes first, so that a carriage return before it becomes the last byte. At most
    // one break is removed.
    if (!piece.empty() && piece.back() == '\n') {
        piece.remove_suffix(1);
    }
    if (!piece.empty() && piece.back() == '\r') {
        piece.remove_suffix(1);
    }
    return piece;
}

void DrawPiece(CprintCanvasApi& canvas, int x, int y, std::string_view piece, int singleByteFont) {
    size_t pos = 0;
    while (pos < piece.size()) {
        if (plat::SjisCharLength(piece, pos) == 2) {
            canvas.DrawText(x, y, kPrintFontJapanese, piece.substr(pos, 2));
            x += canvas.CharWidth(kPrintFontJapanese, piece.data() + pos, 2);
            pos += 2;
            continue;
        }
        // The run is collected up to the next double-byte character, then drawn and measured as a
        // whole, so x moves by the width of the run as drawn.
        size_t end = pos;
        while (end < piece.size() && plat::SjisCharLength(piece, end) == 1) {
            ++end;
        }
        const std::string_view run = piece.substr(pos, end - pos);
        canvas.DrawText(x, y, singleByteFont, run);
        x += canvas.TextWidth(singleByteFont, run);
        pos = end;
    }
}

// The texts of the sentence (two columns) or paragraph (one side) that
// starts at sentence.
void LoadTexts(const CprintLayout& layout, CprintTextSourceApi& source, int sentence,
               std::string texts[2]) {
    // Both texts are emptied first: when one side is printed, the other stays empty and draws
    // nothing.
    texts[0].clear();
    texts[1].clear();
    const int type = layout.Request().type;
    if (type == kPrintTwoColumns) {
        for (int side = 0; side < 2; ++side) {
            if (!source.GetSideText(sentence, side, &texts[side])) {
                texts[side].clear();
            }
        }
        return;
    }
    const int side = type == kPrintSourceOnly ? 0 : 1;
    int last = sentence;
    if (!source.GetParagraph(side, &last, layout.LastSentence(), &texts[side])) {
        texts[side].clear();
    }
}

// The bytes of text from offset, clipped to what the text holds.
std::string_view Slice(const std::string& text, int offset, int bytes) {
    // Negative values count as 0 and the end is cut at the text's size: in a text of 10 bytes,
    // offset 8 with 5 bytes gives 2, and offset 12 gives none.
    const size_t from = std::min(static_cast<size_t>(std::max(offset, 0)), text.size());
    const size_t count = std::min(static_cast<size_t>(std::max(bytes, 0)), text.size() - from);
    return std::string_view(text).substr(from, count);
}

}  // namespace

bool PaintPrintPage(const CprintLayout& layout, int page, const DprintDecoration& decoration,
                    CprintTextSourceApi& source, CprintCanvasApi& canvas) {
    const auto& pages = layout.Pages();
    if (page < 1 || page > static_cast<int>(pages.size())) {
        return false;
    }
    const DprintGeometry& g = layout.Geometry();
    const DprintLayoutRequest& r = layout.Request();
    DprintPlaceholderValues values = decoration.values;
    values.page = page;
    values.pages = layout.PageCount();
    DrawHeaderLine(canvas, g, g.y0, decoration.header, values);
    DrawHeaderLine(canvas, g, g.y1, decoration.footer, values);
    if (decoration.borders) {
        DrawBorders(canvas, layout);
    }

    const int type = r.type;
    const int columns[2] = {g.left, g.translationLeft};
    std::string texts[2];
    int offsets[2] = {0, 0};
    // The vector counts from 0, so the previous page is at page - 2. A nonzero offset there means
    // that its text runs on here, and the first lines continue from those bytes.
    if (page > 1) {
        const DprintPage& previous = pages[static_cast<size_t>(page - 2)];
        if (previous.sourceOffset != 0 || previous.translationOffset != 0) {
            LoadTexts(layout, source, previous.sentence, texts);
            offsets[0] = previous.sourceOffset;
            offsets[1] = previous.translationOffset;
        }
    }
    int y = g.top;
    for (const DprintLine& line : pages[static_cast<size_t>(page - 1)].lines) {
        // A positive number starts a new text at its first byte, a negative one continues the
        // current text, and 0 draws no text and only moves y down.
        if (line.sentence > 0) {
            LoadTexts(layout, source, line.sentence, texts);
            offsets[0] = 0;
            offsets[1] = 0;
            if (type == kPrintTwoColumns && r.sentenceNumbers) {
                char number[24];
                std::snprintf(number, sizeof number, "%4ld", static_cast<long>(line.sentence));
                canvas.DrawText(g.x0, y, kPrintFontEuropean, number);
            }
        }
        if (line.sentence != 0) {
            const int bytes[2] = {line.sourceBytes, line.translationBytes};
            for (int side = 0; side < 2; ++side) {
                const std::string_view piece =
                    WithoutBreak(Slice(texts[side], offsets[side], bytes[side]));
                if (!piece.empty()) {
                    DrawPiece(canvas, columns[side], y, piece, layout.SingleByteFont(side));
                }
                // The offset moves by the full count, break included: a line holding "ab" and a
                // two-byte break draws 2 bytes but moves on by 4.
                offsets[side] += bytes[side];
            }
        }
        y += g.lineHeight;
    }
    return true;
}
