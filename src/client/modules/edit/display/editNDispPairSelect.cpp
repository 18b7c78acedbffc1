// Caret, selections, phrase selections and the text they cover.
#include <algorithm>
#include <cstring>
#include <tuple>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/pane/editNEditBase.h"

namespace {
constexpr int kMaxSelectedChars = 250;
}

// The old position is copied first because PlaceCaret overwrites caret_. The caret is hidden and
// shown again only if sentence, side, offset or trail differ, though PlaceCaret runs in any case.
void CeditNDispPair::SetCaret(const nstore::Position& caret) {
    const nstore::Position old = caret_;
    PlaceCaret(caret);
    const bool moved = old.sentence != caret.sentence || old.offset != caret.offset ||
                       old.trail != caret.trail || old.side != caret.side;
    if (moved) {
        ShowCaret(0);
        ShowCaret(1);
    }
}

// Terms belong to the caret's sentence, so only a change of sentence asks for a term update;
// moving within a sentence does not. The caret on screen is not touched here; SetCaret adds that.
void CeditNDispPair::PlaceCaret(const nstore::Position& caret) {
    const int before = caret_.sentence;
    caret_ = caret;
    if (before != caret_.sentence) {
        pane_->PostTermUpdate();
        pane_->UpdateStatusIfActive();
    }
}

// The base call has to come first: with flag 1 it moves caret_ to sentence 1, and anchor_ then
// copies that. It sets caret_ directly, so the term update in PlaceCaret does not run.
void CeditNDispPair::ResetState(int flags, int repaint) {
    CeditNDisplay::ResetState(flags, repaint);
    if (flags & 1) {
        anchor_ = caret_;
        zone_ = 0;
        SwitchImeForSide(0);
    }
    if (repaint != 0) {
        pane_->PaintRows(1, 1, -1, nreason::kAll);
    }
}

// Sorts the ends, derives the kind from their sentences and sides, and repaints old and new
// sentences together so that stale highlights go away. Ends that coincide, or a sentence of 0,
// give kind 0. The trail field takes no part in any comparison here.
void CeditNDispPair::SetSelection(const nstore::Position& startIn, const nstore::Position& endIn,
                                  int repaint) {
    nstore::Position start = startIn;
    nstore::Position end = endIn;
    const auto key = [](const nstore::Position& p) {
        return std::make_tuple(p.sentence, p.side, p.offset);
    };
    const auto order = [](const nstore::Position& p) {
        return std::make_tuple(p.sentence, p.offset);
    };
    if (start.sentence > end.sentence ||
        (start.sentence == end.sentence &&
         (start.side != end.side ? key(start) > key(end) : order(start) > order(end)))) {
        std::swap(start, end);
    }
    const int oldKind = selKind_;
    const nstore::Position oldStart = selStart_;
    const nstore::Position oldEnd = selEnd_;
    int kind = 0;
    if (start.sentence == 0 || end.sentence == 0 ||
        (start.sentence == end.sentence && start.side == end.side && start.offset == end.offset)) {
        kind = 0;
    } else if (start.side != end.side) {
        kind = nsel::kCrossSides;
    } else if (start.sentence == end.sentence) {
        kind = start.side == nstore::Side::kSource ? nsel::kSource : nsel::kTrans;
    } else {
        kind = start.side == nstore::Side::kSource ? nsel::kMultiSource : nsel::kMultiTrans;
    }
    if (kind == oldKind && key(start) == key(oldStart) && key(end) == key(oldEnd)) {
        return;
    }
    selKind_ = kind;
    selStart_ = kind == 0 ? nstore::Position{} : start;
    selEnd_ = kind == 0 ? nstore::Position{} : end;
    rangeAnchor_ = 0;
    if (repaint == 0) {
        return;
    }
    // Repaint the sentences between the old and the new ends.
    int first = std::min({start.sentence, end.sentence});
    int last = std::max({start.sentence, end.sentence});
    if (oldKind != 0) {
        first = std::min({first, oldStart.sentence, oldEnd.sentence});
        last = std::max({last, oldStart.sentence, oldEnd.sentence});
    }
    // A sentence of 0 in the new ends pulls first down to 0. If the old selection ran from 3 to 5,
    // first becomes 3 again and last is 5.
    if (first == 0) {
        first = std::max(oldStart.sentence, 1);
    }
    // The repaint narrows to one text column only when neither the old nor the new kind is a
    // multi, range or sentence one. When the selection is being cleared, the column is that of the
    // old start.
    const bool multi = ((kind | oldKind) & (nsel::kMulti | nsel::kRange | nsel::kSentence)) != 0;
    const int reason = multi ? nreason::kAll
                       : (kind != 0 ? start.side : oldStart.side) == nstore::Side::kSource
                           ? nreason::kSource
                           : nreason::kTrans;
    pane_->PaintRowsOfSentences(first, last, reason);
}

// Whole sentences are meant, so both offsets are 0. rangeAnchor_ is cleared here, so a caller that
// wants an anchor sentence has to set it after this call, not before.
void CeditNDispPair::SelectSentenceRange(int first, int last, int repaint) {
    if (first > last) {
        std::swap(first, last);
    }
    if (selKind_ == nsel::kRange && selStart_.sentence == first && selEnd_.sentence == last) {
        return;
    }
    const int oldKind = selKind_;
    const int oldFirst = selStart_.sentence;
    const int oldLast = selEnd_.sentence;
    selKind_ = nsel::kRange;
    selStart_ = nstore::Position{first, 0, 0, nstore::Side::kSource};
    selEnd_ = nstore::Position{last, 0, 0, nstore::Side::kSource};
    rangeAnchor_ = 0;
    if (repaint != 0) {
        // Sentences that leave the range need repainting as well: going from 2-6 to 4-8 paints 2
        // to 8.
        const int lo = oldKind != 0 && oldFirst > 0 ? std::min(first, oldFirst) : first;
        const int hi = oldKind != 0 ? std::max(last, oldLast) : last;
        pane_->PaintRowsOfSentences(
            lo, hi, oldKind == 0 || oldKind == nsel::kRange ? nreason::kGap : nreason::kAll);
    }
}

void CeditNDispPair::SelectSentence(int sentence, int repaint) {
    const int oldKind = selKind_;
    const int oldSentence = selStart_.sentence;
    selKind_ = nsel::kSentence;
    selStart_ = nstore::Position{sentence, 0, 0, nstore::Side::kSource};
    selEnd_ = nstore::Position{sentence, 0, 0, nstore::Side::kSource};
    rangeAnchor_ = 0;
    if (repaint != 0) {
        if (oldKind != 0 && oldSentence != sentence && oldSentence > 0) {
            pane_->PaintRowsOfSentences(oldSentence, oldSentence, nreason::kAll);
        }
        pane_->PaintRowsOfSentences(sentence, sentence, nreason::kMarks);
    }
}

void CeditNDispPair::RedrawMarks(int repaint) {
    if (repaint != 0) {
        pane_->PaintRows(0, 1, -1, nreason::kSourceMarks);
    }
}

// ResetState clears only the slot being set: 8 for the second record, 4 for the first, which drops
// the ordinary selection too. Both slots share phraseSentence_. An empty record ends here with the
// slot cleared and nothing repainted.
void CeditNDispPair::SetPhraseSelection(int sentence, const NPhraseSel& record, int index,
                                        int which) {
    ResetState(which == 1 ? 8 : 4, 0);
    if (record.srcCount + record.trnCount == 0) {
        return;
    }
    const int k = which == 1 ? 1 : 0;
    phraseSel_[k] = record;
    phraseSentence_ = sentence;
    // Translation ranges follow the source ranges, so r is the first range of the chosen side.
    // With no source ranges the translation is taken whatever the index is. selStart_ and selEnd_
    // cover that first range only; InRanges finds the others when the text is coloured.
    const bool trn = record.srcCount == 0 || index == 1 || index >= record.srcCount;
    const int r = trn ? record.srcCount : 0;
    const int side = trn ? 1 : 0;
    selStart_ = nstore::Position{sentence, record.ranges[r][0], 0, nstore::SideOf(side)};
    selEnd_ = nstore::Position{sentence, record.ranges[r][0] + record.ranges[r][1], 0,
                               nstore::SideOf(side)};
    if (k == 0) {
        selKind_ = nsel::kPhrase | (side == 0 ? nsel::kSource : nsel::kTrans);
        SetCaret(selStart_);
        anchor_ = caret_;
    } else {
        secondKind_ |= nsel::kSecondPhrase;
    }
    pane_->PaintRowsOfSentences(sentence, sentence, nreason::kText);
}

// The result points into sentText_, so it holds only until the next call. The extra byte is for
// the terminator, and the final resize drops the unused zeros behind the text.
const char* CeditNDispPair::GetSentText(int sentence, int side) {
    const int length = store_->GetTextLength(sentence, nstore::SideOf(side), pane_->GetSentMode());
    sentText_.assign(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
    const int n = store_->GetVisibleText(sentence, nstore::SideOf(side), sentText_.data(),
                                         static_cast<int>(sentText_.size()), pane_->GetSentMode());
    if (n < 0) {
        return nullptr;
    }
    sentText_.resize(std::strlen(sentText_.c_str()));
    return sentText_.c_str();
}

// Without a selection this takes the word at the caret. Selections over several sentences or both
// sides are refused with -1, as is one on a side other than the one asked for; 0x8000 asks for the
// caret's side. A copy cut short by a limit still returns 1.
int CeditNDispPair::GetSelectedText(char* buffer, int capacity, int sideFlags) {
    if (buffer == nullptr || capacity <= 0) {
        return -1;
    }
    buffer[0] = '\0';
    const int kind = selKind_ & ~nsel::kPhrase;
    const bool phrase = (selKind_ & nsel::kPhrase) != 0;
    if (!(kind == 0 || kind == nsel::kSource || kind == nsel::kTrans || phrase)) {
        return -1;
    }
    const nstore::Side side = sideFlags == 0x8000 ? caret_.side : nstore::SideOf(sideFlags);
    int sentence = caret_.sentence;
    int from = 0;
    int to = 0;
    const nstore::ListMode mode = pane_->GetSentMode();
    if (kind == 0 && !phrase) {
        from =
            store_->FindWordBound(sentence, side, caret_.offset, 0x8000,
                                  nstore::ListMode::kSentences, nstore::CharCount::kVisible, 0, 0);
        // The word ends where it ends from its start: a caret after its
        // closing punctuation (at the end of the text) leaves that out.
        to = store_->FindWordBound(sentence, side, from, 0, nstore::ListMode::kSentences,
                                   nstore::CharCount::kVisible, 0, 0);
    } else {
        if (selStart_.side != side) {
            return -1;
        }
        sentence = selStart_.sentence;
        from = selStart_.offset;
        to = selEnd_.offset;
    }
    const NSideView v = View(sentence, side);
    if (v.text == nullptr || v.attrs == nullptr || from < 0 || to <= from) {
        (void)mode;
        return -1;
    }
    const int startByte = NCharToByte(v, from, 0);
    const int endByte = to >= NVisibleLength(v, false) ? v.length : NCharToByte(v, to, 0);
    int out = 0;
    int chars = 0;
    for (int i = startByte; i < endByte && v.text[i] != '\0';) {
        const bool lead = (v.attrs[i] & 0xF000) == 0x1000 && v.text[i + 1] != '\0';
        const int n = lead ? 2 : 1;
        if ((v.attrs[i] & 0x0800) == 0) {
            i += n;
            continue;
        }
        // One byte stays free for the terminator: with capacity 5 and 3 bytes written, a two-byte
        // character stops the copy but a single byte still fits.
        if (chars == kMaxSelectedChars || out + n >= capacity) {
            break;
        }
        const bool blank = (v.attrs[i] & 0xF000) == 0x4000;
        for (int b = 0; b < n; ++b) {
            buffer[out++] = blank ? ' ' : v.text[i + b];
        }
        ++chars;
        i += n;
    }
    buffer[out] = '\0';
    return 1;
}

// The ends and the kind are read before the reset wipes them. The base ResetState is called
// directly and paints nothing, so only the sentences of the old selection are redrawn, with the
// given reason.
void CeditNDispPair::ClearSelectionAndRepaint(int reason) {
    const int first = selStart_.sentence;
    const int last = selEnd_.sentence;
    const int kind = selKind_;
    CeditNDisplay::ResetState(4, 0);
    if (kind != 0 && first > 0) {
        pane_->PaintRowsOfSentences(std::min(first, last), std::max(first, last), reason);
    }
}
