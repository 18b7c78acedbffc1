/*
 * Carries out the shared operations of an editor pane by checking the pane's state and passing the
 * work to the display, painter and store. Create must come first: it connects view, host and
 * store, then builds the display that layout, caret and selection calls work on. Painting goes
 * through PaintRows, PaintRowsOfSentences or RedrawSentence, which do nothing on this pane while
 * it is suspended or hidden. Two panes of a view point to each other; some changes reach the
 * partner from the leading pane alone, others from either one. Terminology updates pass through a
 * lock count that holds a request back until the last lock goes.
 */
#include "client/modules/edit/pane/editNEditBase.h"

#include <algorithm>
#include <utility>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "components/msgdesk/msgDisplay.h"

CeditNEditBase::CeditNEditBase() = default;

// The host is called here, so it must outlive the pane.
CeditNEditBase::~CeditNEditBase() {
    if (host_ != nullptr) {
        host_->SetCompositionWindow(-1, -1, 0);
    }
    // The display was given this pane in Init, so it goes while the pane's other members still
    // exist.
    display_.reset();
}

// The order matters: the painter's Init needs the store's colour table, and SetPaneRect needs the
// painter's line height and a display to lay out. A failing step returns at once and leaves the
// earlier ones in place.
short CeditNEditBase::Create(CeditNViewApi* view, CeditNPaneHost* host, int kind,
                             CdataNBase* shared, int margin, const char* systemFolder,
                             const char* workFolder) {
    if (view == nullptr || host == nullptr) {
        return -1;
    }
    view_ = view;
    host_ = host;
    kind_ = kind;
    // A margin below 2 is raised to 2, so 0 becomes 2 while 5 stays 5.
    margin_ = std::max(margin, 2);
    if (shared == nullptr) {
        ownedStore_ = std::make_unique<CdataNBase>();
        // Init gets 0x100 or 0 here, the direction bit alone, without the pane position and state
        // bits in kind.
        const short rc = ownedStore_->Init(this, static_cast<uint16_t>(kind & kEnglishToJapanese),
                                           systemFolder, workFolder, 1);
        if (rc < 0) {
            return rc;
        }
        // store_ is set after Init has succeeded, so a failed store of the pane's own is never
        // reachable through GetStore. A shared store is borrowed and must outlive its use here.
        store_ = ownedStore_.get();
    } else {
        store_ = shared;
    }
    int width = 0;
    int height = 0;
    view_->GetClientSize(&width, &height);
    short rc = painter_.Init(host_, &store_->GetColorTable());
    if (rc < 0) {
        return rc;
    }
    display_ = std::make_unique<CeditNDispPair>();
    rc = display_->Init(this);
    if (rc < 0) {
        return rc;
    }
    display_->ResetDigits();
    painter_.SetScrollInfo(0, -1);
    timerRunning_ = false;
    lastX_ = lastY_ = -1;
    SetPaneRect(0, 0, width, height, 0);
    return 0;
}

// Mode 3 hides the upper pane and mode 1 the lower one; mode 2 hides neither. Without a store the
// pane counts as hidden, which also keeps the paint methods from running before Create has set
// one.
bool CeditNEditBase::IsHidden() const {
    if (store_ == nullptr) {
        return true;
    }
    const int mode = store_->GetDisplayMode();
    return ((kind_ & kUpperPane) && mode == 3) || ((kind_ & kLowerPane) && mode == 1);
}

// ---- layout

void CeditNEditBase::SetPaneRect(int x, int y, int width, int height, int move) {
    rect_[0] = x;
    rect_[1] = y;
    rect_[2] = width;
    rect_[3] = height;
    (void)move;  // the window moves itself to GetPaneRect
    // The text area excludes the scroll bar, while rect_ keeps the full width that GetPaneRect
    // reports to the window.
    clientWidth_ = width - host_->ScrollBarWidth();
    clientHeight_ = height;
    // The line height is taken as at least 1 so that the division below cannot be by zero.
    const int h = std::max(painter_.GetLineHeight(), 1);
    // Counts whole rows between the two margins. With height 400, margin 2 and line height 20 this
    // is 397 / 20 = 19. A collapsed pane of height 0 gives a numerator of -3, and a negative
    // quotient ends as 0 rows.
    const int rows = (height - 2 * margin_ + 1) / h;
    visibleRows_ = rows > 0 ? rows : 0;
    if (display_ != nullptr) {
        display_->Layout(0);
        // Scrolls to the sentence and line the display reports as its top, so a resize need not
        // lose the reader's place. Both numbers start at 1, hence the lower bounds.
        display_->ScrollTo(std::max(display_->GetTopSentence(), 1),
                           std::max(display_->GetRows()[1].line, 1));
    }
}

// Derives this pane's share of the view from the display mode and hands it to SetPaneRect. Without
// a store it lays out as in mode 1. A pane without the lower flag is treated as the upper one.
void CeditNEditBase::UpdatePaneLayout(int move) {
    int width = 0;
    int height = 0;
    view_->GetClientSize(&width, &height);
    const int gap = barThickness_;
    const int mode = store_ != nullptr ? store_->GetDisplayMode() : 1;
    const bool upper = (kind_ & kLowerPane) == 0;
    int top = 0;
    int paneHeight = 0;
    if (mode == 2) {
        // The wanted height is limited here and not in upperHeight_, so it survives a small
        // window. In a view 500 high with a gap of 6, a wanted 200 gives the upper pane 200 and
        // the lower one 294 from y 206; the initial 10000 is cut to 494 and leaves the lower pane
        // 0.
        const int upperHeight = std::max(std::min(upperHeight_, height - gap), 0);
        top = upper ? 0 : upperHeight + gap;
        paneHeight = upper ? upperHeight : height - upperHeight - gap;
    } else if (mode == 3) {
        top = upper ? 0 : gap;
        paneHeight = upper ? 0 : height - gap;
    } else {
        // The closed lower pane is put at the view's bottom edge with height 0; the upper one
        // takes everything but the bar.
        top = upper ? 0 : height;
        paneHeight = upper ? height - gap : 0;
    }
    SetPaneRect(0, top, width, std::max(paneHeight, 0), move);
}

// Both panes of a view split its height at the same place.
void CeditNEditBase::SetUpperHeight(int height) {
    upperHeight_ = height;
    UpdatePaneLayout(1);
    if (partner_ != nullptr) {
        // The partner's field is set directly: calling its SetUpperHeight would come back to this
        // pane and recurse without end.
        partner_->upperHeight_ = height;
        partner_->UpdatePaneLayout(1);
    }
}

CeditNEditBase::PaneRect CeditNEditBase::GetPaneRect() const {
    return {rect_[0], rect_[1], rect_[2], rect_[3]};
}

void CeditNEditBase::RecalcLayout() {
    display_->Layout(0);
    if (IsLead() && partner_ != nullptr) {
        partner_->display_->Layout(0);
    }
}

// ---- caret, selection and text

void CeditNEditBase::PlaceCaret(const nstore::Position& at, nstore::ListMode mode, Anchor anchor) {
    if (display_ == nullptr || at.sentence < 1 || at.offset < 0 || at.trail < 0) {
        return;
    }
    nstore::Position caret = at;
    // An element index is converted only when this pane counts in sentences; in the other
    // combinations the number is passed on unchanged.
    if (mode == nstore::ListMode::kElements && GetSentMode() == nstore::ListMode::kSentences) {
        int isSentence = 0;
        caret.sentence = store_->IndexToSentNo(at.sentence, &isSentence);
    }
    display_->SetCaret(caret);
    if (anchor == Anchor::kMove) {
        // The anchor is read back from the display, so it matches the caret that SetCaret really
        // stored.
        display_->SetAnchor(display_->GetCaret());
    }
}

nstore::Position CeditNEditBase::Caret() {
    if (display_ == nullptr) {
        return {};
    }
    return display_->GetCaret();
}

nstore::Selection CeditNEditBase::GetSelection() {
    if (display_ == nullptr) {
        return {};
    }
    nstore::Position s;
    nstore::Position e;
    const int kind = display_->GetSelection(&s, &e);
    return {kind, s.BeforeTrail(), e.BeforeTrail()};
}

int CeditNEditBase::GetSelectionKind() {
    return display_ != nullptr ? display_->GetSelectionKind() : 0;
}

// Answers 0 for no selection or a plain sentence range, 2 when the multi bit is set, 3 for text
// within the source of a single sentence, and 1 for the rest. The range test is an equality, so a
// range that also has the multi bit gives 2. Needs a display.
int CeditNEditBase::GetSelectionType() {
    nstore::Position s;
    nstore::Position e;
    const int kind = display_->GetSelection(&s, &e);
    if (kind == 0 || kind == nsel::kRange) {
        return 0;
    }
    if (kind & nsel::kMulti) {
        return 2;
    }
    if (s.sentence == e.sentence && s.side == nstore::Side::kSource &&
        e.side == nstore::Side::kSource) {
        return 3;
    }
    return 1;
}

// Check kind before using the numbers: with kind 0 there is no selection for them to describe, as
// GotoBookmark does before falling back to the caret's sentence.
CeditNEditBase::SentRange CeditNEditBase::GetSelSentRange(nstore::ListMode mode) {
    nstore::Position s;
    nstore::Position e;
    SentRange range;
    range.kind = display_->GetSelection(&s, &e);
    range.first = s.sentence;
    range.last = e.sentence;
    if (mode == nstore::ListMode::kElements && GetSentMode() == nstore::ListMode::kSentences) {
        range.first = store_->SentNoToIndex(range.first);
        range.last = store_->SentNoToIndex(range.last);
    }
    return range;
}

// caretPlacement 1 puts the caret at the selection's start and 2 at its end, both scrolling it
// into view. 3 leaves the caret alone and repaints the rows; other values do neither.
void CeditNEditBase::SetSelection(const nstore::Position& start, const nstore::Position& end,
                                  int caretPlacement) {
    display_->SetSelection(start, end, 1);
    if (caretPlacement == 1 || caretPlacement == 2) {
        nstore::Position s;
        nstore::Position e;
        // The ends are read back so that the caret lands on the selection as the display holds it,
        // not as the caller passed it.
        display_->GetSelection(&s, &e);
        display_->SetCaret(caretPlacement == 1 ? s : e);
        EnsureCaretVisible();
    } else if (caretPlacement == 3) {
        RedrawRows(1, 1, -1, nreason::kAll);
    }
}

void CeditNEditBase::SelectSentences(int first, int last, int repaint) {
    display_->SelectSentenceRange(first, last, repaint);
}

void CeditNEditBase::SelectAll(std::optional<nstore::Side> side) {
    const int count = display_->GetSentCount();
    if (count <= 0) {
        return;
    }
    const nstore::ListMode mode = GetSentMode();
    if (side.has_value()) {
        // The end offset is the visible length of the last sentence on the chosen side. With three
        // sentences and a last source of 12, the source selection runs from sentence 1 offset 0 to
        // sentence 3 offset 12. Placement 3 avoids scrolling to the end.
        const int end =
            store_->GetVisibleLength(count, *side, mode, nstore::CharCount::kVisible, 0);
        SetSelection(nstore::Position{1, 0, 0, *side}, nstore::Position{count, end, 0, *side}, 3);
    } else {
        const int end = store_->GetVisibleLength(count, nstore::Side::kTarget, mode,
                                                 nstore::CharCount::kVisible, 0);
        SetSelection(nstore::Position{1, 0, 0, nstore::Side::kSource},
                     nstore::Position{count, end, 0, nstore::Side::kTarget}, 3);
    }
}

void CeditNEditBase::ExtendSelectionToCaret(int repaint) {
    display_->ExtendSelectionToCaret(repaint);
}

void CeditNEditBase::ClearSelection(int repaint) {
    if (display_ == nullptr) {
        return;
    }
    display_->ResetState(12, repaint);
    if (IsLead() && partner_ != nullptr) {
        partner_->display_->ResetState(12, repaint);
    }
}

void CeditNEditBase::ClearPairSelection(int repaint) {
    if (display_ == nullptr) {
        return;
    }
    display_->ResetState(4, repaint);
    if (IsLead() && partner_ != nullptr) {
        partner_->display_->ResetState(4, repaint);
    }
}

void CeditNEditBase::ResetCaretAndSelection() {
    if (display_ != nullptr) {
        display_->ResetState(7, 1);
    }
}

const char* CeditNEditBase::GetSentText(int sentence, int side) {
    return display_ != nullptr ? display_->GetSentText(sentence, side) : nullptr;
}

int CeditNEditBase::GetSelectedText(char* buffer, int capacity, std::optional<nstore::Side> side) {
    // The display names the side by its number, the caret's side by 0x8000.
    return display_ != nullptr ? display_->GetSelectedText(buffer, capacity,
                                                           side ? nstore::SideIndex(*side) : 0x8000)
                               : -1;
}

CeditNEditBase::Hit CeditNEditBase::HitTest(int x, int y) {
    NDispHit hit;
    const int code = display_->HitTest(x, y, &hit);
    // An answer with 0x8000 leaves the trailing character out.
    nstore::Position at = (code & 0x8000) == 0 ? hit.pos : hit.pos.BeforeTrail();
    // The trailing part is folded into the offset before it is cleared, so callers get a plain
    // caret place with trail 0.
    at.offset = at.CaretOffset();
    at.trail = 0;
    return {code, at};
}

int CeditNEditBase::PosToPoint(const nstore::Position& at, int* x, int* y) {
    return display_->PosToPoint(at.BeforeTrail(), x, y);
}

void CeditNEditBase::SetPhraseSelection(int sentence, const NPhraseSel& record, int index,
                                        int which) {
    // The record goes to both panes, whichever of them received the call. When the partner leads,
    // it scrolls to its caret; this pane scrolls too only while Ctrl is held.
    display_->SetPhraseSelection(sentence, record, index, which);
    if (partner_ != nullptr) {
        partner_->display_->SetPhraseSelection(sentence, record, index, which);
        if (partner_->IsLead()) {
            partner_->EnsureCaretVisible();
            if (host_->IsCtrlDown()) {
                EnsureCaretVisible();
            }
        }
    }
}

int CeditNEditBase::GetCaretSentence() const {
    return display_ != nullptr ? display_->GetCaret().sentence : 0;
}

// ---- scrolling and repainting

int CeditNEditBase::EnsureCaretVisible() {
    return display_ != nullptr ? display_->EnsureCaretVisible() : 0;
}

void CeditNEditBase::ScrollToSentence(int sentence) {
    display_->ScrollToSentence(sentence);
}

std::optional<CeditNEditBase::PhraseSelection> CeditNEditBase::GetPhraseSelection(int which) const {
    PhraseSelection selection;
    if (display_ == nullptr ||
        display_->GetPhraseSelection(&selection.sentence, &selection.record, which) <= 0) {
        return std::nullopt;
    }
    return selection;
}

bool CeditNEditBase::HasPhraseSelection(int which) const {
    return GetPhraseSelection(which).has_value();
}

std::optional<int> CeditNEditBase::PhraseSelectionStartAt(const nstore::Position& at,
                                                          int which) const {
    const std::optional<PhraseSelection> selection = GetPhraseSelection(which);
    if (!selection.has_value() || selection->sentence != at.sentence) {
        return std::nullopt;
    }
    const NPhraseSel& record = selection->record;
    const bool source = at.side == nstore::Side::kSource;
    // Source ranges come first in the record and translation ranges follow. With srcCount 2 and
    // trnCount 1, a source place is compared with ranges 0 and 1, a translation place with range
    // 2. The kMaxRanges test bounds the index whatever the counts say.
    const int first = source ? 0 : record.srcCount;
    const int count = source ? record.srcCount : record.trnCount;
    for (int r = first; r < first + count && r < kMaxRanges; ++r) {
        // Each range is a start and a length, with the end excluded: start 4 and length 3 hold
        // offsets 4 to 6 and answer 4, while offset 7 is outside.
        if (at.offset >= record.ranges[r][0] &&
            at.offset < record.ranges[r][0] + record.ranges[r][1]) {
            return record.ranges[r][0];
        }
    }
    return std::nullopt;
}

void CeditNEditBase::SetSelectionAnchor(int sentence) {
    if (display_ != nullptr) {
        display_->SetRangeAnchor(sentence);
    }
}

int CeditNEditBase::GetSourceLeft() const {
    return display_ != nullptr ? display_->GetSourceLeft() : 0;
}

void CeditNEditBase::ResetImeSide() {
    if (display_ != nullptr) {
        display_->ResetImeSide();
    }
}

void CeditNEditBase::RedrawMarks(int repaint) {
    if (display_ != nullptr) {
        display_->RedrawMarks(repaint);
    }
}

void CeditNEditBase::MarkSentences(int, int, int) {}

void CeditNEditBase::MarkSelection(int) {}

int CeditNEditBase::GetBookmarkIndex(int) {
    return 0;
}

int CeditNEditBase::OnBookmarkSlot(int) {
    return -1;
}

bool CeditNEditBase::EditBookmarkCategories() {
    return false;
}

int CeditNEditBase::GotoBookmark(int direction) {
    CdataNBase* store = GetStore();
    if (store == nullptr) {
        return -1;
    }
    auto [kind, first, last] = GetSelSentRange(nstore::ListMode::kSentences);
    if (kind == 0) {
        first = last = GetCaretSentence();
    }
    const int count = store->GetSentCount();
    const int step = direction > 0 ? 1 : -1;
    // The search leaves from the selection's far edge in the chosen direction, so its own
    // sentences are skipped. For sentences 3 to 5 it begins at 6 going forward and at 2 going
    // back. It stops at the document's ends without wrapping round.
    for (int s = (step > 0 ? last : first) + step; s >= 1 && s <= count; s += step) {
        if (store->HasCurrentMark(s, nstore::ListMode::kSentences) > 0) {
            ShowSentence(s);
            return s;
        }
    }
    return -1;
}

void CeditNEditBase::ShowSentence(int sentence) {
    ScrollToSentence(sentence);
    SetCaretPos({.sentence = sentence});
}

int CeditNEditBase::GetTopSentence() const {
    return display_ != nullptr ? display_->GetTopSentence() : 0;
}

// Suspension is one bit, not a count: a single EndUpdate ends it however often BeginUpdate ran.
// DeferPainting uses the same bit.
void CeditNEditBase::BeginUpdate() {
    kind_ |= kSuspended;
    painter_.PlaceCaret(0, 0, 0);
    if (IsLead() && partner_ != nullptr) {
        partner_->kind_ |= kSuspended;
    }
}

void CeditNEditBase::EndUpdate() {
    // The bits must be cleared before RedrawRows, since PaintRows returns early while they are
    // set.
    kind_ &= ~kSuspended;
    if (IsLead() && partner_ != nullptr) {
        partner_->kind_ &= ~kSuspended;
    }
    RedrawRows(1, 1, -1, nreason::kAll);
}

// Unlike BeginUpdate, this reaches the partner from either pane and paints nothing when the bit is
// cleared; ShowDeferred does that.
void CeditNEditBase::DeferPainting(bool defer) {
    for (CeditNEditBase* pane : {this, partner_}) {
        if (pane != nullptr) {
            pane->kind_ = defer ? pane->kind_ | kSuspended : pane->kind_ & ~kSuspended;
        }
    }
}

// Call DeferPainting(false) first: with the bit still set, the PaintRows calls here would do
// nothing.
void CeditNEditBase::ShowDeferred() {
    // Scrolling to the caret paints the pane already.
    if (EnsureCaretVisible() == 0) {
        PaintRows(1, 1, -1, nreason::kAll);
    }
    if (partner_ != nullptr) {
        partner_->PaintRows(1, 1, -1, nreason::kAll);
    }
}

void CeditNEditBase::PaintRows(int mode, int first, int last, int reason) {
    if ((kind_ & kSuspended) || IsHidden() || display_ == nullptr) {
        return;
    }
    const CeditNPaintScope scope(painter_);
    display_->RedrawRows(mode, first, last, reason);
    // The scroll bar is set after the redraw, from the display's current top sentence. An empty
    // document is reported as one sentence at position 1.
    painter_.SetScrollInfo(std::max(display_->GetSentCount(), 1),
                           std::max(display_->GetTopSentence(), 1));
}

// Leaves the scroll bar untouched, unlike PaintRows, so it suits changes of appearance that move
// no sentence.
void CeditNEditBase::PaintRowsOfSentences(int first, int last, int reason) {
    if ((kind_ & kSuspended) || IsHidden() || display_ == nullptr) {
        return;
    }
    const CeditNPaintScope scope(painter_);
    display_->RedrawSentences(first, last, reason);
}

void CeditNEditBase::RedrawRows(int mode, int first, int last, int reason) {
    PaintRows(mode, first, last, reason);
    if (IsLead() && partner_ != nullptr) {
        // The partner is repainted in full whatever rows were asked for, and even when this pane
        // is itself hidden or suspended. Its own PaintRows decides whether it may paint.
        partner_->PaintRows(1, 1, -1, nreason::kAll);
    }
}

void CeditNEditBase::RedrawSentence(int sentence, int offset, int side, int /*flag*/) {
    // The conditions guard this pane's part alone; an early return would also skip the partner's
    // repaint below.
    if (!(kind_ & kSuspended) && !IsHidden() && display_ != nullptr) {
        const CeditNPaintScope scope(painter_);
        display_->RedrawSentence(sentence, offset, side);
        painter_.SetScrollInfo(std::max(display_->GetSentCount(), 1),
                               std::max(display_->GetTopSentence(), 1));
    }
    if (IsLead() && partner_ != nullptr) {
        partner_->PaintRows(1, 1, -1, nreason::kAll);
    }
}

void CeditNEditBase::RedrawSentenceRows(int sentence) {
    PaintRowsOfSentences(sentence, sentence, nreason::kAll);
    if (partner_ != nullptr) {
        partner_->PaintRowsOfSentences(sentence, sentence, nreason::kAll);
    }
}

void CeditNEditBase::SetHighlightSent(int sentence) {
    if (highlight_ != 0 && partner_ != nullptr) {
        partner_->highlight_ = 0;
    }
    highlight_ = sentence;
    // While a sentence range is selected the new highlight is stored without a repaint.
    if (display_->GetSelectionKind() != nsel::kRange) {
        RedrawSentenceRows(sentence);
    }
}

void CeditNEditBase::ClearHighlightSent(int repaint) {
    // The old number is kept for the repaint, which has to come after the field is cleared so that
    // the row is drawn without its highlight.
    const int old = highlight_;
    highlight_ = 0;
    if (IsLead() && partner_ != nullptr) {
        partner_->highlight_ = 0;
    }
    if (old != 0 && repaint == 1 && display_ != nullptr &&
        display_->GetSelectionKind() != nsel::kRange) {
        RedrawSentenceRows(old);
    }
}

void CeditNEditBase::ResetColors() {
    store_->GetColorTable().ClearAssigned(1);
    display_->ResetDigits();
    if (partner_ != nullptr) {
        partner_->display_->ResetDigits();
    }
}

int CeditNEditBase::GetColorSlot(uint16_t attributeCode) {
    return store_ != nullptr ? store_->GetColorTable().GetColorSlot(attributeCode) : 0;
}

// ---- what the store and the settings object ask

void CeditNEditBase::SetDocModified() {
    view_->SetDocModified(true);
}

void CeditNEditBase::ClearDocModified() {
    view_->SetDocModified(false);
}

void CeditNEditBase::ClearTermHighlight() {
    if (display_ != nullptr && !display_->GetTermList().empty()) {
        display_->ClearTermList();
        RedrawSentenceRows(GetCaretSentence());
    }
}

void CeditNEditBase::SetFonts(const LOGFONT& japanese, const LOGFONT& european) {
    // Any non-zero result ends the change here, with neither layout nor repaint.
    if (painter_.SetFonts(japanese, european, kCondenseLines) != 0) {
        return;
    }
    // Runs before the repaint because the visible row count depends on the new line height.
    UpdatePaneLayout(0);
    RedrawRows(1, 1, -1, nreason::kAll);
}

CeditNColorTable& CeditNEditBase::GetColorTable() {
    return store_->GetColorTable();
}

void CeditNEditBase::SetDisplaySwitches(const int switches[5]) {
    for (int k = 0; k < 5; ++k) {
        display_->SetMetric(CeditNDisplay::kDispAttr + k, switches[k]);
    }
    // One layout follows after all five switches are set, so no layout sees a half-changed set.
    display_->Layout(0);
}

void CeditNEditBase::PostTermUpdate() {
    if (view_ == nullptr) {
        return;
    }
    if (termLock_ > 0) {
        // Requests made under a lock collapse into this one flag, so however many arrive, one
        // update is posted later.
        termUpdateHeld_ = true;
        return;
    }
    display_->ClearTermList();
    view_->PostTermUpdate();
}

void CeditNEditBase::UnlockTermUpdate() {
    // With two locks, the first unlock goes from 2 to 1 and leaves the held request alone; the
    // second reaches 0 and posts it. The exchange clears the flag before posting, so the same
    // request is not posted again by a later unlock.
    if (--termLock_ <= 0 && std::exchange(termUpdateHeld_, false)) {
        PostTermUpdate();
    }
}

// Pair this with UnlockTermUpdateLinked under the same partner; changing the partner in between
// would leave the two counts unbalanced.
void CeditNEditBase::LockTermUpdateLinked() {
    LockTermUpdate();
    if (partner_ != nullptr) {
        partner_->LockTermUpdate();
    }
}

void CeditNEditBase::UnlockTermUpdateLinked() {
    UnlockTermUpdate();
    if (partner_ != nullptr) {
        partner_->UnlockTermUpdate();
    }
}

void CeditNEditBase::OnTermUpdate() {
    // Panes can share a store, so just the one the store names as its pane goes on. A call under a
    // lock is dropped here without being marked as held.
    if (termLock_ > 0 || store_ == nullptr || store_->GetPane() != this) {
        return;
    }
    if (view_ == nullptr || !view_->IsTermLiveUpdate()) {
        ClearTermHighlight();
        return;
    }
    ShowTerms(0);
}

void CeditNEditBase::ShowTerms(int) {}

void CeditNEditBase::UpdateStatusIfActive() {
    if (statusLock_ <= 0 && view_ != nullptr && view_->IsActivePane(this)) {
        view_->UpdateReverseGuidance();
    }
}

int CeditNEditBase::ShowProgress(const std::string& title, const std::string& text, int range,
                                 int position) {
    // An empty text is the signal to close the progress display, and the answer is then 1.
    // Otherwise the view's own result is passed back.
    if (text.empty()) {
        view_->CloseProgress();
        return 1;
    }
    return view_->ShowProgress(title, text, range, position);
}

void CeditNEditBase::Bell() const {
    if (store_ != nullptr) {
        store_->ShowMessage(kMsgStyleBell, 0);
    }
}
