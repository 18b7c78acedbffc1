// The one undo step of the store and the structural edits that record it.
#include <algorithm>
#include <cstring>
#include <string>

#include "client/modules/data/io/dataNIoApi.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "components/msgdesk/msgDisplay.h"

// Keeps one undo step as bits in undoKind_ plus copies of the elements it replaced: 1 for typing,
// 2 for a deletion, 8 for an insertion or replacement and 32 for a join. A structural edit commits
// the working copy, saves the affected elements, notes the changed range and sets its bit once the
// change is in. Undo swaps the saved elements back, after handing the present state to the redo
// side. A deletion and what was typed or inserted after it can share the step, so bit 2 may stand
// beside another. Element indexes count from 1.
int CdataNBase::GetUndoType() const {
    return pane_ != nullptr ? undoKind_ : 0;
}

// For edits that make the old history meaningless. Undo calls ForgetStep alone, since the redo it
// has just prepared must outlive the step.
void CdataNBase::ClearUndo() {
    ForgetStep();
    ForgetRedo();
}

// Clears everything the step recorded, the caret and changed range included, so callers set those
// fields after this call and read what they still need before it.
void CdataNBase::ForgetStep() {
    undoKind_ = 0;
    for (auto* l : {rangeList_.get(), insertList_.get(), typingList_.get()}) {
        if (l != nullptr) {
            l->Reset(0);
        }
    }
    rangeFirst_ = rangeLast_ = insertFirst_ = insertLast_ = -1;
    caret_ = {1, 0, 0, nstore::Side::kSource};
    caretMode_ = nstore::ListMode::kElements;
    typingIndex_ = -1;
    typingCount_ = -1;
    // A value of -1 means no change noted: NoteChange then starts a fresh range, and KeepForRedo
    // declines to keep anything.
    changedHead_ = -1;
    changedTail_ = -1;
}

// Replaces the contents of list with copies of elements first to last. The list is emptied before
// the indexes are checked, so its former contents are gone even when the call fails.
short CdataNBase::CopyToList(int first, int last, CdataNSentList* list) {
    if (list_ == nullptr || list == nullptr) {
        return -1;
    }
    short rc = list->Reset(0);
    if (rc != 0) {
        return rc;
    }
    // A last below first is raised to it, so at least one element is copied; a caller with an
    // empty range must not come here.
    last = std::max(first, last);
    if (!list_->Header().IsValidIndex(first) || !list_->Header().IsValidIndex(last)) {
        return -1;
    }
    int memoBytes = 0;
    nstore::BySide<int> bytes;
    // First pass: add up the memo and text sizes so that Reserve can get the room in one go before
    // any copying.
    for (int i = first; i <= last; ++i) {
        if (const char* memo = GetMemo(i, nstore::ListMode::kElements)) {
            memoBytes += static_cast<int>(std::strlen(memo));
        }
        for (const nstore::Side side : nstore::kBothSides) {
            bytes[side] += ViewAt(i, side, false).length;
        }
    }
    rc = list->Reserve(last - first + 1, memoBytes, bytes[nstore::Side::kSource],
                       bytes[nstore::Side::kTarget]);
    // Each element as the store shows it, the working copy's changes included.
    for (int i = first; i <= last && rc == 0; ++i) {
        // Only the element held in the working copy is put together from its views; the others are
        // copied straight from the list.
        if (!current_->IsLoaded() || current_->GetIndex() != i) {
            rc = list->InsertCopy(list->GetCount(), *list_, i);
            continue;
        }
        const NSideView src = ViewAt(i, nstore::Side::kSource);
        const NSideView trn = ViewAt(i, nstore::Side::kTarget);
        rc = list->Insert(list->GetCount(), nstore::ListMode::kElements,
                          static_cast<uint16_t>(GetStatus(i, nstore::ListMode::kElements)),
                          static_cast<uint16_t>(GetOptionCode(i, nstore::ListMode::kElements)),
                          GetBlobOffset(i, nstore::ListMode::kElements),
                          GetMemo(i, nstore::ListMode::kElements), src.text, src.attrs, src.phrases,
                          trn.text, trn.attrs, trn.phrases,
                          GetMarks(i, nstore::ListMode::kElements));
    }
    return rc;
}

// Inserts the saved elements behind element `after`. The list is emptied in any case, even after a
// failure, so it serves for one restore only.
short CdataNBase::InsertFromList(int after, CdataNSentList* list) {
    if (list_ == nullptr || list == nullptr) {
        return -1;
    }
    // The working copy is tied to an element index, which the insertions would shift.
    current_->Unload();
    // Room is reserved first, so that a lack of it shows before the first element goes in.
    short rc = list_->ReserveFor(*list);
    for (int k = 1; k <= list->GetCount() && rc == 0; ++k) {
        // With after = 2 and three saved elements, the insertions go behind 2, 3 and 4, and the
        // elements become 3, 4 and 5 in their saved order.
        rc = list_->InsertCopy(after + k - 1, *list, k);
    }
    list->Reset(0);
    return rc;
}

// Moves the elements over by swapping lists, so the other store is left with this one's empty
// list. Both must be of the same kind. The other store commits first, so that its pending edit
// comes along.
short CdataNBase::TakeElementsOf(CdataNBase& other) {
    if (list_ == nullptr || other.list_ == nullptr || list_->GetCount() != 0 ||
        list_->GetKind() != other.list_->GetKind()) {
        return -1;
    }
    if (const short rc = other.CommitCurrent(); rc != 0) {
        return rc;
    }
    current_->Unload();
    list_->Swap(*other.list_);
    return 0;
}

// Leaves the emptied text in the working copy; DeleteRange commits once more after its last
// sentence for this reason.
short CdataNBase::EmptySide(int address, nstore::Side side, nstore::ListMode mode) {
    const short rc = BeginEdit({.sentence = address, .side = side}, mode, 0);
    return rc != 0 ? rc : current_->SetSideText(side, "", 0);
}

// Works in three ways. Within one side of one sentence it deletes characters, end.offset excluded.
// Over several sentences on one side it empties that side of each and ignores the offsets. From
// one side to the other it removes the elements whole.
short CdataNBase::DeleteRange(const nstore::Position& start, const nstore::Position& end,
                              nstore::ListMode mode) {
    if (pane_ == nullptr || list_ == nullptr) {
        return -1;
    }
    // The caret goes back to the start of the deletion, before any trailing
    // character.
    const nstore::Position from{std::max(start.sentence, 1), start.offset, 0, start.side};
    const int startIndex = IndexOfAddress(from.sentence, mode);
    const bool withinOneSide = from.sentence == end.sentence && from.side == end.side;
    // Every refusal comes before the document is touched: a refused
    // deletion leaves the undo record and the redo as they were.
    if (startIndex == 0 || end.sentence < from.sentence ||
        (withinOneSide && end.offset < from.offset)) {
        return -1;
    }
    SetModified();
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    // Must come before caret_, the range and the noted change are set, because it resets them all.
    ClearUndo();
    if (withinOneSide) {
        NoteChange(startIndex, startIndex);
        caret_ = from;
        caretMode_ = mode;
        // The whole element is saved, not just the deleted characters; Undo exchanges it as a
        // unit.
        rc = CopyToList(startIndex, startIndex, rangeList_.get());
        if (rc == 0) {
            rc = DeleteChars(from, end.offset - from.offset, mode, 1);
        }
        if (rc != 0) {
            ClearUndo();
            return rc;
        }
        rangeFirst_ = rangeLast_ = startIndex;
        deleteVariant_ = 0;
        undoKind_ = 2;
        pane_->ClearSelection(1);
        pane_->RedrawSentence(from.sentence, from.offset, nstore::SideIndex(from.side), 0);
        return 0;
    }
    caret_ = {.sentence = from.sentence, .side = from.side};
    caretMode_ = mode;
    const int lastAddress =
        mode == nstore::ListMode::kSentences ? GetSentCount() : GetElementCount();
    rangeFirst_ = startIndex;
    // An end at or past the last address takes everything up to the end of the list, including
    // elements behind the last sentence that have no sentence address.
    rangeLast_ =
        end.sentence >= lastAddress ? list_->GetCount() : IndexOfAddress(end.sentence, mode);
    NoteChange(rangeFirst_, rangeLast_);
    rc = CopyToList(rangeFirst_, rangeLast_, rangeList_.get());
    if (rc != 0) {
        ClearUndo();
        return rc;
    }
    pane_->BeginUpdate();
    if (from.side == end.side) {
        // Variant 0 tells Undo that the elements still stand, emptied, and must be removed before
        // the saved ones return.
        deleteVariant_ = 0;
        for (int a = from.sentence; a <= std::min(end.sentence, lastAddress) && rc == 0; ++a) {
            rc = EmptySide(a, from.side, mode);
        }
        if (rc == 0) {
            rc = CommitCurrent();
        }
        if (rc != 0) {
            pane_->EndUpdate();
            return rc;
        }
    } else {
        deleteVariant_ = 1;
        // Removed from the last one down, so that the indexes still to be visited do not shift.
        for (int i = rangeLast_; i >= rangeFirst_; --i) {
            list_->Remove(i, nstore::ListMode::kElements);
        }
        // The document is not left without a sentence. Variant 2 records the blank one added here,
        // which Undo removes again; with variant 1 there is nothing to remove.
        if (GetSentCount() == 0) {
            rc = InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 0, 0);
            if (rc != 0) {
                pane_->EndUpdate();
                return rc;
            }
            deleteVariant_ = 2;
        }
    }
    pane_->ClearSelection(0);
    const int count = mode == nstore::ListMode::kSentences ? GetSentCount() : GetElementCount();
    // The caret sentence is the one the step edits now, so that typing there
    // joins the deletion's step instead of forgetting it.
    const nstore::Position caret{.sentence = std::min(from.sentence, count),
                                 .side = from.side == end.side ? from.side : nstore::Side::kSource};
    pane_->SetCaretPos(caret, mode);
    pane_->EnsureCaretVisible();
    pane_->EndUpdate();
    // Set before LoadSent, so the deletion can be undone even if loading the caret sentence fails.
    undoKind_ = 2;
    rc = LoadSent(caret, mode);
    if (rc == 0) {
        TakeTypingSnapshot(IndexOfAddress(caret.sentence, mode), 0, caret.side);
    }
    return rc;
}

// Inserts text in one of two ways: formats -1, 3 and 0xFFFF go into the addressed sentence itself,
// the others are split by io_ into new elements. The result is recorded as an insertion, on top of
// a deletion still pending in the step.
short CdataNBase::InsertDocument(const nstore::Position& at, const char* text, int length,
                                 int format, nstore::ListMode mode, int segmentOption) {
    if (pane_ == nullptr || list_ == nullptr || text == nullptr || length < 0) {
        return -1;
    }
    const int address = at.sentence;
    const nstore::Side side = at.side;
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    // Source text may reach 1024: 1000 visible characters plus 24 bytes pass, plus 25 are refused.
    // The incoming text is counted in bytes up to its first null.
    if (side == nstore::Side::kSource &&
        GetVisibleLength(index, nstore::Side::kSource, nstore::ListMode::kElements,
                         nstore::CharCount::kVisible, 0) +
                static_cast<int>(strnlen(text, length)) >=
            1025) {
        ShowMessage(kMsgStyleCaution, 42100, 1024);
        return -1;
    }
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    // 0xFFFF is -1 seen as an unsigned 16-bit value, so both spellings are accepted.
    if (format == -1 || format == 3 || format == 0xFFFF) {
        // The sentence as it stands joins the undo record once the text is
        // in: a refused insertion leaves the step before it to Undo.
        CdataNSentList before;
        rc = before.Create(1);
        if (rc == 0) {
            rc = CopyToList(index, index, &before);
        }
        // The refusal counter tells a refusal, which keeps the undo record, from another failure,
        // after which the record is cleared.
        const unsigned refusals = current_->GetRefusals();
        if (rc == 0) {
            rc = InsertText(at, text, length, mode, 0);
            if (rc != 0 && current_->GetRefusals() != refusals) {
                return rc;
            }
        }
        if (rc != 0) {
            ClearUndo();
            return rc;
        }
        NoteChange(index, index);
        insertList_->Swap(before);
        insertFirst_ = insertLast_ = index;
        caret_ = at.BeforeTrail();
        caretMode_ = mode;
        // The saved sentence already covers the inserted text, so the typing bit is dropped; bit 2
        // stays for a deletion that came before.
        undoKind_ &= ~1;
        pane_->RedrawSentence(address, 0, nstore::SideIndex(side), 0);
        pane_->EnsureCaretVisible();
    } else {
        if (io_ == nullptr) {
            return -1;
        }
        caret_ = at.BeforeTrail();
        caretMode_ = mode;
        // A sentence with visible text on either side stays, and the new elements go behind it; a
        // blank one is replaced by them.
        const bool hasText = NVisibleLength(ViewAt(index, nstore::Side::kSource), true) > 0 ||
                             NVisibleLength(ViewAt(index, nstore::Side::kTarget), true) > 0;
        if (hasText) {
            // Last below first notes an empty range. For index 3 of 10 elements, head is 3 and
            // tail is 7; after two are inserted the count is 12, and what lies between is elements
            // 4 to 5.
            NoteChange(index + 1, index);
            insertFirst_ = index + 1;
            insertList_->Reset(0);
        } else {
            NoteChange(index, index);
            rc = CopyToList(index, index, insertList_.get());
            if (rc == 0) {
                rc = list_->Remove(index, nstore::ListMode::kElements);
            }
            if (rc != 0) {
                ClearUndo();
                return rc;
            }
            insertFirst_ = index;
        }
        int inserted = 0;
        if (format == 0 || format == 1) {
            inserted = io_->LoadLines(text, length, insertFirst_ - 1, nstore::SideIndex(side));
        } else if (format == 2) {
            inserted = io_->ImportPairs(text, length, insertFirst_ - 1);
        } else {
            inserted = io_->LoadText(text, length, insertFirst_ - 1, segmentOption);
        }
        if (inserted <= 0) {
            // The blank element was already removed, so it is put back before the failure is
            // reported.
            if (!hasText) {
                InsertFromList(insertFirst_ - 1, insertList_.get());
            }
            ClearUndo();
            // Nothing inserted counts as a failure too and becomes -1; a negative result is passed
            // on as it is.
            return inserted < 0 ? static_cast<short>(inserted) : -1;
        }
        insertLast_ = insertFirst_ + inserted - 1;
        int isSentence = 0;
        const int lastNo = mode == nstore::ListMode::kSentences
                               ? IndexToSentNo(insertLast_, &isSentence)
                               : insertLast_;
        pane_->SetCaretPos({.sentence = lastNo,
                            .offset = GetVisibleLength(insertLast_, nstore::Side::kSource,
                                                       nstore::ListMode::kElements,
                                                       nstore::CharCount::kVisible, 0)},
                           mode);
        if (pane_->EnsureCaretVisible() == 0) {
            RedrawAll();
        }
    }
    pane_->SetDocModified();
    // Added to the bits rather than assigned, so that text put in place of a deleted selection is
    // undone together with the deletion.
    undoKind_ |= 8;
    return 0;
}

// Joins the addressed sentence to the one before it; the first address has none and is refused. In
// sentence mode the two may have other elements between them, and these belong to the saved and
// joined range.
short CdataNBase::JoinSent(int address, nstore::Side side, nstore::ListMode mode) {
    if (pane_ == nullptr || list_ == nullptr) {
        return -1;
    }
    const int index = IndexOfAddress(address, mode);
    const int prev = address > 1 ? IndexOfAddress(address - 1, mode) : 0;
    if (index == 0 || prev == 0) {
        return -1;
    }
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    // A refused join changes nothing, the undo record included.
    if (RefuseJoin(prev, index)) {
        return -1;
    }
    SetModified();
    ClearUndo();
    caret_ = {.sentence = address, .side = side};
    caretMode_ = mode;
    insertFirst_ = prev;
    insertLast_ = index;
    NoteChange(prev, index);
    rc = CopyToList(insertFirst_, insertLast_, insertList_.get());
    if (rc == 0) {
        rc = current_->Load({.sentence = index, .side = side}, nstore::ListMode::kElements);
    }
    if (rc == 0) {
        // In element mode the status is put back after the tag phrases are removed, so that their
        // removal does not change it.
        const uint16_t status = current_->GetStatus();
        current_->RemoveTagPhrases(0);
        if (mode == nstore::ListMode::kElements) {
            current_->SetStatus(status, 0);
        }
        // JoinRange works on the stored elements, so the removal of the tags has to be committed
        // first.
        rc = current_->Commit();
    }
    if (rc != 0) {
        ClearUndo();
        return rc;
    }
    // Measured before the join to find the seam afterwards: if the joined part had 8 visible
    // characters and the merged text has 20, the caret goes to offset 12.
    const int noted = NVisibleLength(ViewAt(index, side), false);
    pane_->BeginUpdate();
    rc = JoinRange(insertFirst_, insertLast_);
    if (rc != 0) {
        // Put the saved elements back so that a refused join changes nothing.
        PutBack(insertFirst_, insertLast_, insertList_.get());
        pane_->EndUpdate();
        ClearUndo();
        return rc;
    }
    const int merged = NVisibleLength(ViewAt(insertFirst_, side), false);
    pane_->SetCaretPos({.sentence = address - 1, .offset = merged - noted, .side = side}, mode);
    pane_->EnsureCaretVisible();
    pane_->EndUpdate();
    // A join leaves one element where several stood; kind 32 makes Undo remove only insertFirst_
    // before it restores them all.
    undoKind_ = 32;
    return 0;
}

// Exchanges elements first to last for the saved ones, whose number may differ, and empties the
// list. Callers check list_ beforehand.
short CdataNBase::PutBack(int first, int last, CdataNSentList* list) {
    current_->Unload();
    for (int i = last; i >= first; --i) {
        list_->Remove(i, nstore::ListMode::kElements);
    }
    return InsertFromList(first - 1, list);
}

// Runs any change confined to sentences first to last and records it as a single replacement step.
// The change may alter the number of elements, but must leave those behind `last` alone, because
// the changed range is worked out from the element count.
short CdataNBase::ChangeAsOneStep(int first, int last, const nstore::Position& caret,
                                  const std::function<short()>& change) {
    if (pane_ == nullptr || list_ == nullptr) {
        return -1;
    }
    const int firstIndex = IndexOfAddress(first, nstore::ListMode::kSentences);
    const int lastIndex = IndexOfAddress(last, nstore::ListMode::kSentences);
    // Also catches an unknown last address, whose index 0 is below any valid first one.
    if (firstIndex == 0 || lastIndex < firstIndex) {
        return -1;
    }
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    // The copy is kept in a local list, so that the existing undo record survives until the change
    // is known to have touched the document.
    CdataNSentList before;
    rc = before.Create(1);
    if (rc == 0) {
        rc = CopyToList(firstIndex, lastIndex, &before);
    }
    if (rc != 0) {
        return rc;
    }
    const int countBefore = list_->GetCount();
    // An unchanged counter after a failure shows that the change refused without altering
    // anything.
    const uint32_t changesBefore = changeCount_;
    rc = change();
    if (rc != 0 && changeCount_ == changesBefore) {
        // Refused before it touched the document: nothing to put back, and
        // the undo record and the redo stay.
        return rc;
    }
    if (rc == 0) {
        rc = CommitCurrent();
    }
    ClearUndo();
    // The elements after `last` stay; what lies before them is the change's.
    const int changedLast = lastIndex + list_->GetCount() - countBefore;
    if (rc != 0) {
        PutBack(firstIndex, changedLast, &before);
        pane_->RedrawRows(1, 1, -1, nreason::kAll);
        return rc;
    }
    insertList_->Swap(before);
    insertFirst_ = firstIndex;
    insertLast_ = changedLast;
    // Noted after the change, because the tail is counted from the present end of the list, and
    // after ClearUndo, which would wipe it.
    NoteChange(firstIndex, insertLast_);
    caret_ = caret.BeforeTrail();
    caretMode_ = nstore::ListMode::kSentences;
    undoKind_ = 8;
    return 0;
}

short CdataNBase::SplitSentence(const nstore::Position& at) {
    const int index = IndexOfAddress(at.sentence, nstore::ListMode::kSentences);
    if (index == 0 || at.offset < 0) {
        return -1;
    }
    // A negative result of CharToByte is taken as the start of the text.
    const int byte =
        std::max(CharToByte(at.sentence, at.side, at.offset, nstore::ListMode::kSentences, 0), 0);
    return ChangeAsOneStep(at.sentence, at.sentence, at,
                           [&]() { return SplitSent(index, byte, at.side, 0); });
}

// Puts back the element as it was when the typing snapshot was taken. The caret comes from the
// working copy if one is loaded, which must be read before Unload, and otherwise from the
// snapshot.
void CdataNBase::UndoTyping() {
    int address = 0;
    nstore::ListMode mode = nstore::ListMode::kSentences;
    int offset = typingOffset_;
    nstore::Side side = typingSide_;
    if (current_->IsLoaded()) {
        address = current_->GetNumber();
        mode = current_->GetMode();
        offset = current_->GetCaretOffset();
        side = current_->GetCaretSide();
    }
    current_->Unload();
    // If the element count has changed since the snapshot, typingIndex_ may name another element,
    // so nothing is replaced.
    if (typingIndex_ > 0 && typingCount_ == list_->GetCount() && typingList_->GetCount() == 1) {
        list_->Remove(typingIndex_, nstore::ListMode::kElements);
        InsertFromList(typingIndex_ - 1, typingList_.get());
        // No working copy gave an address, so the element index is turned into a sentence number
        // to match the default mode.
        if (address == 0) {
            int isSentence = 0;
            address = IndexToSentNo(typingIndex_, &isSentence);
        }
    }
    // The sentence's text changed behind the pane: its rows are wrapped and
    // painted again, text and all, not only their marks.
    pane_->RedrawRows(1, 1, -1, nreason::kAll);
    if (address > 0) {
        const int index = IndexOfAddress(address, mode);
        // The restored text may differ under the same offset. If it falls on the second byte of a
        // two-byte character, the caret moves on by one so as not to split it.
        if (index > 0 && offset > 0) {
            const NSideView v = ViewAt(index, side);
            const int byte = NCharToByte(v, offset, 3);
            if (byte < v.length && (v.attrs[byte] & nattr::kClassMask) == nattr::kTrail) {
                ++offset;
            }
        }
        pane_->SetCaretPos({.sentence = address, .offset = offset, .side = side}, mode);
    }
    pane_->ClearSelection(0);
    pane_->RedrawRows(1, 1, -1, nreason::kAll);
    pane_->EnsureCaretVisible();
    // Only the typing bit goes; Undo still sees bit 2 and then restores the deletion that the
    // typing followed.
    undoKind_ &= ~1;
}

// Takes back the insertion, join or typing first and the deletion under it second, the reverse of
// the order in which they were made.
short CdataNBase::Undo() {
    if (pane_ == nullptr || list_ == nullptr) {
        return -1;
    }
    if (undoKind_ == 0) {
        ShowMessage(kMsgStyleEditError, 40064);
        return -1;
    }
    pane_->SetFocus();
    // What the step changed, as it stands before the undo, goes to Redo.
    const int head = changedHead_;
    // Both values are read into locals because ForgetStep resets the fields before the redo range
    // is worked out.
    const int tail = changedTail_;
    const bool redoable = KeepForRedo(head, tail);
    short rc = 0;
    // The deletion bit is masked out here and handled by itself further down.
    const int kind = undoKind_ & ~2;
    if (kind == 8 || kind == 32) {
        pane_->BeginUpdate();
        rc = PutBack(insertFirst_, kind == 8 ? insertLast_ : insertFirst_, insertList_.get());
        pane_->SetCaretPos(caret_, caretMode_);
        pane_->EnsureCaretVisible();
        pane_->EndUpdate();
        undoKind_ &= ~(kind);
    } else if (kind & 1) {
        UndoTyping();
    }
    if (undoKind_ & 2) {
        pane_->BeginUpdate();
        current_->Unload();
        if (deleteVariant_ == 0) {
            for (int i = rangeLast_; i >= rangeFirst_; --i) {
                list_->Remove(i, nstore::ListMode::kElements);
            }
        } else if (deleteVariant_ == 2) {
            list_->Remove(1, nstore::ListMode::kSentences);
        }
        const short r = InsertFromList(rangeFirst_ - 1, rangeList_.get());
        // The first failure is the one reported; the saved range is put back regardless.
        if (rc == 0) {
            rc = r;
        }
        pane_->SetCaretPos(caret_, caretMode_);
        pane_->EnsureCaretVisible();
        pane_->EndUpdate();
        CommitCurrent();
    }
    ForgetStep();
    if (redoable && rc == 0) {
        redoElements_ = list_->GetCount();
        redoFirst_ = head + 1;
        // After the undo of that split, head is 3, tail is 6 and the count is 10 again, so redo
        // will replace one element, number 4, with the two that were kept.
        redoCount_ = redoElements_ - head - tail;
        if (redoCount_ < 0) {
            ForgetRedo();
        }
    } else {
        // A failed undo leaves the list in a state the kept elements may not fit, so redo is
        // dropped.
        ForgetRedo();
    }
    pane_->ClearHighlightSent(0);
    ShowMessage(kMsgStyleStatus, 40060);
    return rc;
}
