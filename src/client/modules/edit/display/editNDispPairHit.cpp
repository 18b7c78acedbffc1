// Points to text positions and back, the pointer's shape and the caret.
#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/paint/editNCharCell.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"

// An offset at or past the side's visible length maps to the full byte length, so a position
// behind the last character still gives a valid end. Smaller offsets go through NCharToByte.
int CeditNDispPair::ByteOf(int sentence, nstore::Side side, int offset) const {
    const NSideView v = View(sentence, side);
    return offset >= NVisibleLength(v, false) ? v.length : NCharToByte(v, offset, 0);
}

int CeditNDispPair::SideLength(int sentence, nstore::Side side) const {
    return NVisibleLength(View(sentence, side), false);
}

// Adds up cell widths from the first byte, stopping at count or at a NUL. The index moves by whole
// cells, so text and words must both start on a cell boundary, and a count that ends inside a cell
// includes that cell's full width.
int CeditNDispPair::MeasureText(bool japaneseSide, const char* text, const uint16_t* words,
                                int count) {
    int width = 0;
    for (int i = 0; i < count && text[i] != '\0';) {
        const NCharCell cell = CharCellAt(*painter_, japaneseSide, text, words, i);
        width += cell.width;
        i += cell.bytes;
    }
    return width;
}

// Returns -1 when no sentence row is found, 4 or 5 for the columns left of the source, and 11 for
// a point beside the pane. Within the text columns it returns 1 on a character or left of the
// line's text, and 0 behind the line's end. For 4 and 5 only the sentence, side and row are filled
// in, not the offset.
int CeditNDispPair::HitTest(int x, int y, NDispHit* hit) {
    if (pane_ == nullptr || painter_ == nullptr || GetVisibleRows() <= 0 || hit == nullptr) {
        return -1;
    }
    *hit = NDispHit{};
    const int width = pane_->GetClientWidth();
    const int height = pane_->GetClientHeight();
    const int h = painter_->GetLineHeight();
    // Moving x to the source's left edge makes the point resolve to the start of the line, while
    // zone 11 and the edge still record that it lay outside.
    if (x < 0) {
        hit->zone = 11;
        hit->edge = 7;
        x = GetSourceLeft();
    } else if (x > width) {
        hit->zone = 11;
        hit->edge = 8;
    } else if (metric_[kDispAttr] != 0 && x < metric_[kMarkLeft] + metric_[kMarkWidth]) {
        hit->zone = 5;
    } else if (x < GetSourceLeft()) {
        hit->zone = 4;
    } else if (x >= GetTranslationLeft()) {
        hit->zone = 1;
    } else {
        hit->zone = 0;
    }
    if (y < 0) {
        hit->edge = 9;
        y = 0;
    } else if (y > height) {
        hit->edge = 10;
        y = height - h;
    }
    // Rows 0 and the last one lie outside the view, so the row is clamped between them. Rows
    // without a sentence, as below the end of the text, then fall back to the nearest sentence row
    // above.
    int row = std::clamp(RowOfY(y), 1, GetVisibleRows());
    while (row > 0 && rows_[row].sentence == 0) {
        --row;
    }
    if (row == 0) {
        return -1;
    }
    const int m = pane_->GetMargin();
    const int rowTop = m + (row - 1) * h;
    // The lower half of a block's last row counts as the row above, provided that row belongs to
    // the same sentence.
    if (row > 1 && rows_[row].line == GetBlockRows(rows_[row].sentence) && y - rowTop >= h / 2 &&
        rows_[row - 1].sentence == rows_[row].sentence) {
        --row;
    }
    hit->row = row;
    const NDispRow& r = rows_[row];
    hit->pos.sentence = r.sentence;
    // Outside both text columns the position lies on the side the pointer
    // is nearest to: the source left of the pane, the translation right.
    const int side = hit->zone == 11 ? (hit->edge == 8 ? 1 : 0) : hit->zone;
    hit->pos.side = nstore::SideOf(side);
    if (side != 0 && side != 1) {
        return hit->zone;
    }
    // The test above calls GetBlockRows only when the row is greater than 1, so the wrappers may
    // still hold another sentence here.
    GetBlockRows(r.sentence);
    const int sideLines = std::max(wrap_[side].GetLineCount(), 1);
    const int line = std::min(r.line, sideLines);
    const int start = line <= 1 ? 0 : wrap_[side].GetLineEnd(line - 1);
    const int end = wrap_[side].GetLineEnd(line);
    const NSideView v = View(r.sentence, hit->pos.side);
    const int xr = x - m - (side == 0 ? GetSourceLeft() : GetTranslationLeft());
    int result = 0;
    int byte = end;
    int sub = 0;
    if (xr < 0) {
        byte = start;
        result = 1;
    } else if (v.text != nullptr && v.attrs != nullptr) {
        int acc = 0;
        for (int i = start; i < end;) {
            const NCharCell cell = CharCellAt(*painter_, JapaneseSide(side), v.text, v.attrs, i);
            if (cell.visible && acc + cell.width > xr) {
                byte = i;
                // The right half of a cell sets the trail to the cell's bytes, which LineOf and
                // PosToPoint add to the offset. With cells 8 and 16 wide and xr 18, the second
                // cell is hit 10 units in, past its middle at 8, so the caret goes behind it.
                sub = xr - acc < cell.width / 2 ? 0 : cell.bytes;
                result = 1;
                break;
            }
            acc += cell.width;
            i += cell.bytes;
        }
    }
    hit->pos.offset = NByteToChar(v, byte);
    hit->pos.trail = sub;
    return hit->zone == 11 ? 11 : result;
}

bool CeditNDispPair::LineOf(const nstore::Position& pos, int* line, int* startByte, int* endByte) {
    GetBlockRows(pos.sentence);
    const CeditNWrap& wrap = wrap_[nstore::SideIndex(pos.side)];
    const int byte = ByteOf(pos.sentence, pos.side, pos.offset + pos.trail);
    const int lines = std::max(wrap.GetLineCount(), 1);
    for (int k = 1; k <= lines; ++k) {
        const int end = wrap.GetLineEnd(k);
        if (byte < end || k == lines) {
            *line = k;
            *startByte = k == 1 ? 0 : wrap.GetLineEnd(k - 1);
            *endByte = end;
            return true;
        }
    }
    return false;
}

// Returns -10 for a sentence out of range and 1 for a line without a row, both leaving x and y
// untouched. Otherwise -1 means the line's start, -2 its end and 0 a place between. An empty line
// gives -1, since the start is tested first.
int CeditNDispPair::PosToPoint(const nstore::Position& pos, int* x, int* y) {
    if (pane_ == nullptr || painter_ == nullptr || pos.sentence < 1 ||
        pos.sentence > GetSentCount()) {
        return -10;
    }
    int line = 1;
    int start = 0;
    int end = 0;
    if (!LineOf(pos, &line, &start, &end)) {
        return 1;
    }
    const int row = FindRow(pos.sentence, line);
    if (row == 0) {
        return 1;
    }
    const int side = nstore::SideIndex(pos.side);
    const NSideView v = View(pos.sentence, pos.side);
    const int byte = std::min(ByteOf(pos.sentence, pos.side, pos.offset + pos.trail), end);
    const int m = pane_->GetMargin();
    *x = m + (side == 0 ? GetSourceLeft() : GetTranslationLeft()) +
         (v.text != nullptr && v.attrs != nullptr
              ? MeasureText(JapaneseSide(side), v.text + start, v.attrs + start, byte - start)
              : 0);
    *y = m + (row - 1) * painter_->GetLineHeight();
    if (byte == start) {
        return -1;
    }
    return byte >= end ? -2 : 0;
}

// Unlike HitTest, this does not pull a point to the nearest row: outside the client area or on a
// row without a sentence it returns 0 and leaves the outputs alone.
int CeditNDispPair::RowAt(int x, int y, int* sentence, int* line) {
    if (x < 0 || y < 0 || x > pane_->GetClientWidth() || y > pane_->GetClientHeight()) {
        return 0;
    }
    const int row = RowOfY(y);
    if (row < 1 || row > GetVisibleRows() || rows_[row].sentence == 0) {
        return 0;
    }
    *sentence = rows_[row].sentence;
    *line = rows_[row].line;
    return 1;
}

void CeditNDispPair::SetCursorAt(int x, int /*y*/) {
    CeditNPaneHost* host = pane_->GetHost();
    if (host == nullptr) {
        return;
    }
    const int width = pane_->GetClientWidth();
    if (metric_[kDispAttr] != 0) {
        host->SetCursor(x < metric_[kMarkLeft] + metric_[kMarkWidth] ? CeditNPaneHost::kCursorArrow
                        : x <= width                                 ? CeditNPaneHost::kCursorIBeam
                                     : CeditNPaneHost::kCursorArrow);
    } else {
        host->SetCursor(x < GetSourceLeft() ? CeditNPaneHost::kCursorLeftMargin
                        : x <= width        ? CeditNPaneHost::kCursorIBeam
                                            : CeditNPaneHost::kCursorArrow);
    }
}

void CeditNDispPair::ShowCaret(int show) {
    // A pane whose painting is deferred places its caret when it is painted
    // again: a run moves the caret twice a sentence.
    if (caretShown_ != 1 || painter_ == nullptr ||
        (pane_ != nullptr && pane_->IsPaintingDeferred())) {
        return;
    }
    if (show == 0) {
        painter_->PlaceCaret(0, 0, 0);
        return;
    }
    int x = 0;
    int y = 0;
    // With no sentences PosToPoint returns -10, which is not positive, so the count needs its own
    // test. The caret is then parked far outside the pane.
    if (PosToPoint(caret_, &x, &y) > 0 || GetSentCount() == 0) {
        caretOnScreen_ = 0;
        painter_->PlaceCaret(-1000, -1000, 1);
        return;
    }
    caretOnScreen_ = 1;
    painter_->PlaceCaret(x, y, 1);
}

// Gives the first visible row of the caret's sentence, not the row of the caret's own line, or 0
// when the sentence is out of view.
int CeditNDispPair::CaretRow() const {
    for (int k = 1; k <= GetVisibleRows(); ++k) {
        if (rows_[k].sentence != caret_.sentence) {
            continue;
        }
        return k;
    }
    return 0;
}

void CeditNDispPair::SwitchImeForSide(int side) {
    if (side != 0 && side != 1) {
        return;
    }
    // The host is told only when the side changes, so repeated calls for one side leave the input
    // method's state as it is.
    if (imeSide_ == side) {
        return;
    }
    imeSide_ = side;
    if (CeditNPaneHost* host = pane_->GetHost()) {
        host->SetImeOpen(JapaneseSide(side));
    }
}
