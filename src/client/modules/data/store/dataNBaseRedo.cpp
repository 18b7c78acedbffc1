// Redo: what the last undo took back is kept until the document changes
// again, and put back as a step that can itself be undone.
#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "components/msgdesk/msgDisplay.h"

void CdataNBase::NoteChange(int first, int last) {
    ForgetRedo();
    if (list_ == nullptr) {
        return;
    }
    const int head = first - 1;
    const int tail = list_->GetCount() - std::max(last, head);
    changedHead_ = changedHead_ < 0 ? head : std::min(changedHead_, head);
    changedTail_ = changedTail_ < 0 ? tail : std::min(changedTail_, tail);
}

void CdataNBase::ForgetRedo() {
    if (redoFirst_ > 0 && redoList_ != nullptr) {
        redoList_->Reset(0);
    }
    redoFirst_ = -1;
    redoCount_ = 0;
    redoElements_ = 0;
}

bool CdataNBase::KeepForRedo(int head, int tail) {
    ForgetRedo();
    const int last = list_->GetCount() - tail;
    if (head < 0 || tail < 0 || last < head || redoList_ == nullptr) {
        return false;
    }
    const short rc =
        last > head ? CopyToList(head + 1, last, redoList_.get()) : redoList_->Reset(0);
    if (rc != 0) {
        redoList_->Reset(0);
        return false;
    }
    redoCaretMode_ = pane_->GetSentMode();
    redoCaret_ = pane_->Caret();
    return true;
}

bool CdataNBase::CanRedo() const {
    return pane_ != nullptr && redoFirst_ > 0;
}

short CdataNBase::Redo() {
    if (pane_ == nullptr || list_ == nullptr) {
        return -1;
    }
    // An edit the store was not told of may have moved the elements.
    if (redoFirst_ <= 0 || list_->GetCount() != redoElements_) {
        ForgetRedo();
        ShowMessage(kMsgStyleEditError, 40069);
        return -1;
    }
    pane_->SetFocus();
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    current_->Unload();
    const int first = redoFirst_;
    const int count = redoCount_;
    const nstore::ListMode mode = pane_->GetSentMode();
    const nstore::Position caret = pane_->Caret();
    // What the undo gave back is saved as an insertion step replaces it, so
    // that undoing the redo gives it back again.
    ForgetStep();
    rc =
        count > 0 ? CopyToList(first, first + count - 1, insertList_.get()) : insertList_->Reset(0);
    if (rc != 0) {
        ClearUndo();
        return rc;
    }
    const int restored = redoList_->GetCount();
    changedHead_ = first - 1;
    changedTail_ = list_->GetCount() - (first + count - 1);
    SetModified();
    pane_->BeginUpdate();
    for (int i = first + count - 1; i >= first; --i) {
        list_->Remove(i, nstore::ListMode::kElements);
    }
    rc = InsertFromList(first - 1, redoList_.get());
    redoFirst_ = -1;
    pane_->ClearSelection(0);
    pane_->SetCaretPos(redoCaret_.BeforeTrail(), redoCaretMode_);
    pane_->RedrawRows(1, 1, -1, nreason::kAll);
    pane_->EnsureCaretVisible();
    pane_->EndUpdate();
    if (rc != 0) {
        ClearUndo();
        return rc;
    }
    insertFirst_ = first;
    insertLast_ = first + restored - 1;
    caret_ = caret.BeforeTrail();
    caretMode_ = mode;
    undoKind_ = 8;
    ShowMessage(kMsgStyleStatus, 40068);
    return 0;
}
