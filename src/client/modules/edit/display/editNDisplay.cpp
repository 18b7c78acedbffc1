/*
 * Keeps the caret, selection, phrase records and column metrics of a pane, and tells which
 * selection state a character has. The setters here only store values and leave repainting to
 * derived classes. ExtendSelectionToCaret goes through the virtual SetSelection, so an override
 * can sort and classify the ends. GetCharSelectState then reads the stored kinds, ends and phrase
 * ranges, and its text test needs the ends already in order.
 */
#include "client/modules/edit/display/editNDisplay.h"

#include <tuple>

CeditNDisplay::CeditNDisplay() {
    metric_[kDispAttr] = 1;
    metric_[kDispNum] = 1;
}

void CeditNDisplay::SetMetric(int index, int value) {
    if (index >= 0 && index < kMetrics) {
        metric_[index] = value;
    }
}

void CeditNDisplay::SetCaret(const nstore::Position& caret) {
    caret_ = caret;
}

// The flags combine: 1 puts the caret on sentence 1, 2 or 4 drops the selection, 4 also empties
// the first phrase record and 8 the second. Since the kPhrase bit is part of selKind_, flag 2
// alone stops the first phrase from being highlighted though its record stays.
void CeditNDisplay::ResetState(int flags, int /*repaint*/) {
    if (flags & 1) {
        caret_ = nstore::Position{.sentence = 1};
    }
    if (flags & 6) {
        selKind_ = 0;
        selStart_ = selEnd_ = nstore::Position{};
        rangeAnchor_ = 0;
    }
    if (flags & 4) {
        phraseSel_[0] = NPhraseSel{};
    }
    if (flags & 8) {
        secondKind_ = 0;
        phraseSel_[1] = NPhraseSel{};
    }
}

int CeditNDisplay::GetSelection(nstore::Position* start, nstore::Position* end) const {
    if (start != nullptr) {
        *start = selStart_;
    }
    if (end != nullptr) {
        *end = selEnd_;
    }
    return selKind_;
}

void CeditNDisplay::SetSelection(const nstore::Position& start, const nstore::Position& end,
                                 int /*repaint*/) {
    selStart_ = start;
    selEnd_ = end;
}

void CeditNDisplay::ExtendSelectionToCaret(int repaint) {
    SetSelection(anchor_, caret_, repaint);
}

int CeditNDisplay::GetPhraseSelection(int* sentence, NPhraseSel* record, int which) const {
    const int k = which == 1 ? 1 : 0;
    if (sentence != nullptr) {
        *sentence = phraseSentence_;
    }
    if (record != nullptr) {
        *record = phraseSel_[k];
    }
    return phraseSel_[k].srcCount + phraseSel_[k].trnCount;
}

bool CeditNDisplay::InRanges(const NPhraseSel& sel, int side, int offset) {
    const int first = side == 0 ? 0 : sel.srcCount;
    const int count = side == 0 ? sel.srcCount : sel.trnCount;
    for (int k = first; k < first + count && k < kMaxRanges; ++k) {
        if (offset >= sel.ranges[k][0] && offset < sel.ranges[k][0] + sel.ranges[k][1]) {
            return true;
        }
    }
    return false;
}

bool CeditNDisplay::InTextSelection(int sentence, int side, int offset) const {
    const int kind = selKind_ & ~nsel::kPhrase;
    if (kind != nsel::kSource && kind != nsel::kTrans && kind != nsel::kMultiSource &&
        kind != nsel::kMultiTrans && kind != nsel::kCrossSides) {
        return false;
    }
    if (kind != nsel::kCrossSides && side != nstore::SideIndex(selStart_.side)) {
        return false;
    }
    // Ends are kept in order; a selection over both sides orders by
    // sentence, then side, then offset.
    const auto key = [&](const nstore::Position& p) {
        return std::make_tuple(p.sentence,
                               kind == nsel::kCrossSides ? nstore::SideIndex(p.side) : 0, p.offset);
    };
    const auto at = std::make_tuple(sentence, kind == nsel::kCrossSides ? side : 0, offset);
    // The end is exclusive: from offset 2 to 5 in one sentence, 2, 3 and 4 are inside. Comparing
    // the sentence first makes the sentences between the ends count in full.
    return key(selStart_) <= at && at < key(selEnd_);
}

// The order of the tests is a priority: a character in the second phrase gives 3 even if it is
// also in the first. While a phrase selection is active, the range and text tests are not reached.
int CeditNDisplay::GetCharSelectState(int sentence, int side, int offset) const {
    if ((secondKind_ & nsel::kSecondPhrase) && sentence == phraseSentence_ &&
        InRanges(phraseSel_[1], side, offset)) {
        return 3;
    }
    if (selKind_ & nsel::kPhrase) {
        return sentence == phraseSentence_ && InRanges(phraseSel_[0], side, offset) ? 2 : 0;
    }
    if (selKind_ == nsel::kRange) {
        return sentence == rangeAnchor_ && rangeAnchor_ != 0 ? 2 : 0;
    }
    return InTextSelection(sentence, side, offset) ? 1 : 0;
}
