// Splitting the caret's sentence in two and joining it with a neighbour:
// every other sentence keeps both its sides, so no pair after the edit
// slips against its partner.

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"

int CeditNEditBase::EditSide(int operation) {
    CdataNBase* store = GetStore();
    const nstore::Position caret = Caret();
    const int sentence = caret.sentence;
    const nstore::Side side = caret.side;
    if (store == nullptr || sentence < 1 || sentence > store->GetSentCount()) {
        return -1;
    }
    if (operation == kSideBreak) {
        BeginUpdate();
        const short rc = store->SplitSentence(
            {.sentence = sentence, .offset = caret.CaretOffset(), .side = side});
        EndUpdate();
        if (rc != 0) {
            return -1;
        }
        store->SetModified();
        SetDocModified();
        SetCaretPos({.sentence = sentence + 1, .side = side});
        RedrawRows(1, 1, -1, nreason::kAll);
        // A split at the end adds a row below the last one shown.
        EnsureCaretVisible();
        return 0;
    }
    if (operation != kSideJoinAbove && operation != kSideJoinBelow) {
        return -1;
    }
    // The sentence that joins the one before it.
    const int joined = operation == kSideJoinAbove ? sentence : sentence + 1;
    if (joined < 2 || joined > store->GetSentCount()) {
        Bell();
        return -1;
    }
    // The join places the caret where the joined text begins.
    if (store->JoinSent(joined, side, nstore::ListMode::kSentences) != 0) {
        return -1;
    }
    SetDocModified();
    RedrawRows(1, 1, -1, nreason::kAll);
    return 0;
}
