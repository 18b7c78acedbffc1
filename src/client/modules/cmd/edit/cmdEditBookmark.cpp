// Bookmarks: marking and unmarking the selection (36181, 36182), the next
// and previous marked sentence (36183, 36184), the slots (36229-36236),
// the category editor (36241) and the current category (36250-36280).
#include "client/modules/cmd/edit/cmdEdit.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinToolServices.h"

int CcmdEdit::execEditBookmark(int commandId) {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    switch (commandId) {
        case kCmdBookmarkSet:
        case kCmdBookmarkClear:
            // The mark is set with 1 and removed with 0; the pane's answer is not looked at, so
            // the command counts as done even if nothing was selected.
            pane->MarkSelection(commandId == kCmdBookmarkSet ? 1 : 0);
            return kCmdDone;
        default:
            // Here a value above 0 is success, with 1 asking for the next mark and 0 for the
            // previous one.
            return pane->GotoBookmark(commandId == kCmdBookmarkNext ? 1 : 0) > 0 ? kCmdDone
                                                                                 : kCmdFailed;
    }
}

int CcmdEdit::execEditBookmarkSlot(int index) {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    // The slot call reports success as 0, the reverse of the bookmark jump above.
    return pane->OnBookmarkSlot(index) == 0 ? kCmdDone : kCmdFailed;
}

int CcmdEdit::execEditBookmarkSwitch(int category) {
    CeditNEditBase* pane = GetPane();
    if (pane == nullptr) {
        return kCmdFailed;
    }
    CdataNBase* store = pane->GetStore();
    // Choosing the category that is already current is a success and costs no redraw.
    if (static_cast<int>(store->GetCurrentCategory()) == category) {
        return kCmdDone;
    }
    // For this call 0 is the failure; the rows are then left as they are, since the category was
    // not taken.
    if (store->SelectCategory(category) == 0) {
        return kCmdFailed;
    }
    // Redrawn only after the store has taken the category, so that the rows are painted from the
    // new state.
    pane->RedrawRows(1, 1, -1, nreason::kAll);
    return kCmdDone;
}

int CcmdEdit::execEditBookmarkCategory() {
    CeditNEditBase* pane = GetPane();
    CquorinToolServices* tools = Services().tools;
    if (pane == nullptr || tools == nullptr) {
        return kCmdFailed;
    }
    // A false answer from the editor skips the redraw but is still a finished command, not a
    // failed one.
    if (tools->EditBookmarkCategories(*pane->GetStore())) {
        pane->RedrawRows(1, 1, -1, nreason::kAll);
    }
    return kCmdDone;
}
