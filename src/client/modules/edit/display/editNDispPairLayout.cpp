// Layout of the pair display: column metrics, sentence blocks, the row table
// and scrolling.
#include <algorithm>
#include <cstring>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/pane/editNEditBase.h"

namespace {

// What a side's lines depend on: its length, text bytes and attribute words.
size_t SideBytes(const NSideView& v) {
    const bool wrapped = v.text != nullptr && v.attrs != nullptr;
    // Text takes one byte per character position and attributes two, with one extra attribute word
    // at the end: length 10 adds 10 + 22 = 32 bytes. The sum must match what AppendSide writes.
    return sizeof v.length + (wrapped ? static_cast<size_t>(v.length) * 3 + 2 : 0);
}

void AppendSide(std::string& out, const NSideView& v) {
    // The length goes in even when there is no text, so sides without text still differ if their
    // lengths do.
    out.append(reinterpret_cast<const char*>(&v.length), sizeof v.length);
    if (v.text != nullptr && v.attrs != nullptr) {
        out.append(v.text, static_cast<size_t>(v.length));
        out.append(reinterpret_cast<const char*>(v.attrs), (static_cast<size_t>(v.length) + 1) * 2);
    }
}

// Whether kept holds exactly what AppendSide gives for both sides now.
bool SameSides(const std::string& kept, const NSideView (&views)[2]) {
    // Equal totals also bound the reads below: p advances by exactly the sizes summed here, so it
    // cannot run past the end of kept.
    if (kept.size() != SideBytes(views[0]) + SideBytes(views[1])) {
        return false;
    }
    const char* p = kept.data();
    for (const NSideView& v : views) {
        if (std::memcmp(p, &v.length, sizeof v.length) != 0) {
            return false;
        }
        p += sizeof v.length;
        // The condition must stay the same as in AppendSide and SideBytes, or p would lose step
        // with the stored bytes.
        if (v.text != nullptr && v.attrs != nullptr) {
            const size_t text = static_cast<size_t>(v.length);
            const size_t attrs = (text + 1) * 2;
            if (std::memcmp(p, v.text, text) != 0 || std::memcmp(p + text, v.attrs, attrs) != 0) {
                return false;
            }
            p += text + attrs;
        }
    }
    return true;
}

}  // namespace

// Two rows exist from the start, so code that reads rows_[1] before the first Layout finds an
// empty row with sentence 0.
CeditNDispPair::CeditNDispPair() : rows_(2) {}

// Returns -1 without a pane or store, -1000 when the buffers cannot be allocated, or the error of
// the wrap object that failed. The painter must be fetched before the wrap objects are set up,
// since they take it. Row table and column widths are left to Layout.
short CeditNDispPair::Init(CeditNEditBase* pane) {
    if (pane == nullptr || pane->GetStore() == nullptr) {
        return -1;
    }
    pane_ = pane;
    store_ = pane->GetStore();
    painter_ = pane->GetPainter();
    try {
        text_.assign(1024, '\0');
        disp_.assign(1024, 0);
        second_.assign(1024, 0);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    for (CeditNWrap& w : wrap_) {
        const short rc = w.Init(painter_);
        if (rc != 0) {
            return rc;
        }
    }
    ResetState(7, 0);
    pressSentence_ = 0;
    zone_ = 0;
    imeSide_ = -1;
    return 0;
}

// The list mode decides whether sentences or elements are counted, and View reads its text by the
// same mode. Without a store the count is 0, which the scrolling code treats as nothing to show.
int CeditNDispPair::GetSentCount() {
    return store_ == nullptr                                      ? 0
           : pane_->GetSentMode() == nstore::ListMode::kSentences ? store_->GetSentCount()
                                                                  : store_->GetElementCount();
}

// Side 0 is the source and side 1 the target, so the direction of translation decides which of
// them is wrapped as Japanese.
bool CeditNDispPair::JapaneseSide(int side) const {
    return pane_->IsEnglishToJapanese() ? side == 1 : side == 0;
}

int CeditNDispPair::WrapWidth() const {
    return metric_[kTextWidth] - 2 * pane_->GetMargin();
}

NSideView CeditNDispPair::View(int sentence, nstore::Side side) const {
    return store_->GetSideView(sentence, side, pane_->GetSentMode());
}

void CeditNDispPair::Bell() const {
    pane_->Bell();
}

// Counts the digits of the largest sentence number, with at least 2 and at most 10: 99 gives 2,
// 100 gives 3 and 1000 gives 4.
void CeditNDispPair::ResetDigits() {
    digits_ = 2;
    for (int limit = 100, count = GetSentCount(); count >= limit && digits_ < 10; limit *= 10) {
        ++digits_;
    }
}

// Sizes the row table and divides the width among the columns. Rows 1 to n are visible; row 0 and
// row n + 1 hold the neighbours just outside. Resizing does not fill new entries, which stay empty
// until the next ScrollTo.
void CeditNDispPair::Layout(int repaint) {
    const int n = std::max(pane_->GetVisibleRowCount(), 0);
    rows_.resize(static_cast<size_t>(n) + 2);
    const int digit = painter_->GetDigitWidth();
    metric_[kHalfMargin] = std::max(pane_->GetMargin() / 2, 1);
    metric_[kMarkLeft] = 0;
    metric_[kMarkWidth] = metric_[kDispAttr] != 0 ? digit + 2 * metric_[kHalfMargin] : digit / 2;
    metric_[kGapWidth] = digit / 2;
    // While the pane has no width yet, the old text width is kept. With digit width 8, margin 4,
    // the attribute display on and a client width of 620, the marks take 12 and the gap 4, so each
    // text column gets (620 - 12 - 4) / 2 = 302.
    if (pane_->GetClientWidth() > 0) {
        metric_[kTextWidth] = (pane_->GetClientWidth() - metric_[kMarkLeft] - metric_[kMarkWidth] -
                               metric_[kGapWidth]) /
                              2;
    }
    // The memo checks width and content but not the painter's character sizes, so it has to be
    // emptied whenever the layout is redone.
    wrapSentence_ = 0;
    wrapMemo_.clear();
    if (repaint != 0 && pane_->IsLead()) {
        pane_->RedrawRows(1, 1, -1, nreason::kAll);
    }
}

// Returns the rows a sentence takes: the larger line count of its two sides plus one empty row. As
// a side effect wrap_ holds this sentence's lines afterwards, and MakeRow depends on that. Results
// are remembered per sentence and reused while width, text and attributes are unchanged, so edits
// need no explicit invalidation.
int CeditNDispPair::GetBlockRows(int sentence) {
    const int width = WrapWidth();
    const NSideView views[2] = {View(sentence, nstore::Side::kSource),
                                View(sentence, nstore::Side::kTarget)};
    auto found = wrapMemo_.find(sentence);
    if (found != wrapMemo_.end() && found->second.width == width &&
        SameSides(found->second.content, views)) {
        // A valid memo entry alone is not enough, because wrap_ may still hold another sentence;
        // its saved lines are copied back in that case.
        if (wrapSentence_ != sentence) {
            wrap_[0] = found->second.wrap[0];
            wrap_[1] = found->second.wrap[1];
            wrapSentence_ = sentence;
        }
        return found->second.rows;
    }
    // Starting at 1 gives an empty sentence one line for the caret, so its block has 2 rows. With
    // 3 source and 5 target lines the block has 6.
    int lines = 1;
    for (int side = 0; side < 2; ++side) {
        const NSideView& v = views[side];
        lines = std::max(lines,
                         wrap_[side].Compute(JapaneseSide(side) ? 1 : 0, width, v.text, v.attrs));
    }
    wrapSentence_ = sentence;
    // A full memo is emptied as a whole, but only for a new sentence; replacing an existing entry
    // doesn't make it grow.
    if (wrapMemo_.size() >= kWrapMemoLimit && found == wrapMemo_.end()) {
        wrapMemo_.clear();
    }
    WrapMemo& memo = wrapMemo_[sentence];
    memo.content.clear();
    AppendSide(memo.content, views[0]);
    AppendSide(memo.content, views[1]);
    memo.width = width;
    memo.rows = lines + 1;
    memo.wrap[0] = wrap_[0];
    memo.wrap[1] = wrap_[1];
    return memo.rows;
}

// GetBlockRows must have been called for this sentence last, as the line ends come from the shared
// wrap_. A side with fewer lines gets end 0, and on the block's empty row both ends are 0.
NDispRow CeditNDispPair::MakeRow(int sentence, int line) const {
    NDispRow row;
    row.sentence = sentence;
    row.line = line;
    row.srcEnd = line <= wrap_[0].GetLineCount() ? wrap_[0].GetLineEnd(line) : 0;
    row.trnEnd = line <= wrap_[1].GetLineCount() ? wrap_[1].GetLineEnd(line) : 0;
    return row;
}

// Steps one row forward, crossing into the next sentence after the empty row. At the end of the
// last sentence it returns false and leaves both values unchanged. PrevRow is its mirror image.
bool CeditNDispPair::NextRow(int* sentence, int* line) {
    if (*line < GetBlockRows(*sentence)) {
        ++*line;
        return true;
    }
    if (*sentence >= GetSentCount()) {
        return false;
    }
    ++*sentence;
    *line = 1;
    return true;
}

bool CeditNDispPair::PrevRow(int* sentence, int* line) {
    if (*line > 1) {
        --*line;
        return true;
    }
    if (*sentence <= 1) {
        return false;
    }
    --*sentence;
    *line = GetBlockRows(*sentence);
    return true;
}

void CeditNDispPair::ScrollTo(int sentence, int line) {
    const int count = GetSentCount();
    // Clearing comes before the early return, so an empty list leaves no old rows behind.
    std::fill(rows_.begin(), rows_.end(), NDispRow{});
    if (count <= 0 || rows_.size() < 2) {
        return;
    }
    sentence = std::clamp(sentence, 1, count);
    line = std::clamp(line, 1, GetBlockRows(sentence));
    int s = sentence;
    int l = line;
    if (PrevRow(&s, &l)) {
        // PrevRow doesn't load wrap_ when it stays within a block, so the row's sentence is loaded
        // explicitly before MakeRow. The call for the top sentence further down restores wrap_
        // after row 0 may have replaced it.
        GetBlockRows(s);
        rows_[0] = MakeRow(s, l);
    }
    s = sentence;
    l = line;
    int blockRows = GetBlockRows(s);
    rows_[1] = MakeRow(s, l);
    for (size_t k = 2; k < rows_.size(); ++k) {
        if (l < blockRows) {
            ++l;
        } else if (s < count) {
            ++s;
            l = 1;
            blockRows = GetBlockRows(s);
        } else {
            break;  // rows past the last sentence stay empty
        }
        rows_[k] = MakeRow(s, l);
    }
}

void CeditNDispPair::ScrollToBottomAt(int sentence, int line) {
    const int count = GetSentCount();
    if (count <= 0) {
        ScrollTo(1, 1);
        return;
    }
    sentence = std::clamp(sentence, 1, count);
    line = std::clamp(line, 1, GetBlockRows(sentence));
    // Walking back one row less than the visible count puts the target in the last visible row: 9
    // steps for 10 rows. If the start of the text comes first, the view begins there and the
    // target ends up higher.
    for (int k = 1; k < GetVisibleRows(); ++k) {
        if (!PrevRow(&sentence, &line)) {
            ScrollTo(1, 1);
            return;
        }
    }
    ScrollTo(sentence, line);
}

int CeditNDispPair::GetTopSentence() {
    return rows_.size() > 1 ? rows_[1].sentence : 0;
}

void CeditNDispPair::ScrollToSentence(int sentence) {
    const int count = GetSentCount();
    // A negative number stands for the last sentence; 0 is raised to 1 by ScrollTo.
    ScrollTo(sentence < 0 ? count : sentence, 1);
    RepaintAll();
}

void CeditNDispPair::ScrollLines(int direction) {
    if (rows_.size() < 3 || rows_[1].sentence == 0) {
        return;
    }
    int s = rows_[1].sentence;
    int l = rows_[1].line;
    if (direction < 0) {
        if (!PrevRow(&s, &l)) {
            return;
        }
    } else {
        const int blockRows = GetBlockRows(s);
        // Scrolling down stops when the last text line of the last sentence is on top, so its
        // trailing empty row never becomes the only one shown.
        if (s >= GetSentCount() && l >= blockRows - 1) {
            return;
        }
        NextRow(&s, &l);
    }
    ScrollTo(s, l);
    RepaintAll();
}

void CeditNDispPair::ScrollPage(int direction) {
    const int n = GetVisibleRows();
    if (n <= 0 || rows_[1].sentence == 0) {
        return;
    }
    int s = rows_[1].sentence;
    int l = rows_[1].line;
    if (direction < 0) {
        for (int k = 0; k < n && PrevRow(&s, &l); ++k) {
        }
    } else if (rows_[n].sentence != 0) {
        // Paging down makes the bottom row the new top row, so one row stays in view. If the text
        // ends above the bottom, the last text line goes to the top instead.
        s = rows_[n].sentence;
        l = rows_[n].line;
    } else {
        s = GetSentCount();
        l = std::max(GetBlockRows(s) - 1, 1);
    }
    ScrollTo(s, l);
    RepaintAll();
}

// Searches the visible rows only. Returning 0 for "not found" is unambiguous because row 0 lies
// above the visible area.
int CeditNDispPair::FindRow(int sentence, int line) const {
    for (int k = 1; k <= GetVisibleRows(); ++k) {
        if (rows_[k].sentence == sentence && rows_[k].line == line) {
            return k;
        }
    }
    return 0;
}

int CeditNDispPair::FirstRowOf(int sentence) const {
    for (int k = 1; k <= GetVisibleRows(); ++k) {
        if (rows_[k].sentence == sentence) {
            return k;
        }
    }
    return 0;
}

int CeditNDispPair::RowOfY(int y) const {
    const int m = pane_->GetMargin();
    // The minimum of 1 prevents a division by zero. With margin 4 and height 16, y = 19 is row 1
    // and y = 20 is row 2. Points in the margin count as row 1, and there is no upper limit, so
    // callers check the result before using it as an index.
    const int h = std::max(painter_->GetLineHeight(), 1);
    return y < m ? 1 : (y - m) / h + 1;
}

void CeditNDispPair::RepaintAll() {
    pane_->PaintRows(0, 1, -1, nreason::kAll);
}

void CeditNDispPair::RedrawRows(int mode, int first, int last, int reason) {
    // An empty list gets one blank sentence first, so there is a row to draw and a place for the
    // caret.
    if (GetSentCount() == 0 && store_ != nullptr) {
        store_->InsertSent(1, "", "", 0, 0, pane_->GetSentMode(), nullptr, 0, 0);
        ScrollTo(1, 1);
    }
    composed_ = -1;
    if (mode == 1) {
        ScrollTo(rows_[1].sentence == 0 ? 1 : rows_[1].sentence,
                 rows_[1].line < 1 ? 1 : rows_[1].line);
    }
    const int n = GetVisibleRows();
    if (last < 0 || last > n) {
        last = n;
    }
    ShowCaret(0);
    if (first <= 1) {
        PaintRow(0, reason);
    }
    for (int row = std::max(first, 1); row <= last; ++row) {
        PaintRow(row, reason);
    }
    // The row after the range is painted too, at most row n + 1: with 10 visible rows, last = 4
    // adds row 5 and last = 10 adds row 11. Row 0 is included when the range starts at the top.
    PaintRow(std::min(last + 1, n + 1), reason);
    ShowCaret(1);
}

void CeditNDispPair::RedrawSentences(int first, int last, int reason) {
    composed_ = -1;
    for (int row = 1; row <= GetVisibleRows(); ++row) {
        const int s = rows_[row].sentence;
        // Empty rows carry sentence 0 and are skipped even if first is 0 or less.
        if (s >= first && s <= last && s != 0) {
            PaintRow(row, reason);
        }
    }
}

// Updates the view after one sentence changed, painting as little as possible. The last argument
// has two meanings: 0 or 1 names the edited side and also moves the caret to offset, while other
// values are passed on as the paint reason.
void CeditNDispPair::RedrawSentence(int sentence, int offset, int sideOrReason) {
    const int before = digits_;
    ResetDigits();
    // A change in digit count, as from 99 to 100 sentences, affects all rows, so both this pane
    // and its partner are laid out and painted anew.
    if (digits_ != before) {
        Layout(0);
        pane_->RedrawRows(1, 1, -1, nreason::kAll);
        if (CeditNEditBase* partner = pane_->GetPartner()) {
            partner->RecalcLayout();
            partner->PaintRows(1, 1, -1, nreason::kAll);
        }
        return;
    }
    if (sideOrReason == 0 || sideOrReason == 1) {
        nstore::Position caret = caret_;
        caret.sentence = sentence;
        caret.offset = offset;
        caret.trail = 0;
        caret.side = nstore::SideOf(sideOrReason);
        SetCaret(caret);
        anchor_ = caret_;
    }
    const int lastRow = GetVisibleRows();
    const int firstRow = FirstRowOf(sentence);
    if (firstRow == 0) {
        ScrollTo(rows_[1].sentence, rows_[1].line);
        RepaintAll();
        return;
    }
    // The rows below the sentence move when its block grew or shrank, also
    // where the document ends above the pane's last row.
    const std::vector<NDispRow> oldRows(rows_.begin() + firstRow, rows_.begin() + lastRow + 1);
    ScrollTo(rows_[1].sentence, rows_[1].line);
    // If the caret had to be scrolled into view, ScrollToPos has already repainted everything.
    if (pane_->IsLead() && (sideOrReason == 0 || sideOrReason == 1) && EnsureCaretVisible() > 0) {
        return;
    }
    composed_ = -1;
    bool moved = false;
    for (int row = firstRow; row <= lastRow && !moved; ++row) {
        const NDispRow& was = oldRows[static_cast<size_t>(row - firstRow)];
        // Old and new tables are compared row by row from the sentence's first row. If its block
        // grows from 3 to 4 rows, the fourth row now belongs to it instead of the next sentence,
        // and everything from firstRow down is painted. Otherwise the sentence's own rows are
        // enough.
        moved = rows_[row].sentence != was.sentence || rows_[row].line != was.line;
    }
    if (moved) {
        pane_->PaintRows(0, firstRow, -1, nreason::kAll);
    } else {
        const int reason = sideOrReason == 0   ? nreason::kAll
                           : sideOrReason == 1 ? nreason::kTrans
                                               : sideOrReason;
        for (int row = firstRow; row <= lastRow && rows_[row].sentence == sentence; ++row) {
            PaintRow(row, reason);
        }
    }
    if (sideOrReason == 1) {
        for (int row = 0; row <= lastRow + 1; ++row) {
            PaintRow(row, nreason::kMarks);
        }
    }
    ShowCaret(1);
}
