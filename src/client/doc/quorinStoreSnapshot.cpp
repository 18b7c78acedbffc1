/*
 * Keeps a copy of a store's elements and its modified flag, then brings both back by emptying the
 * store and inserting the copy, so Restore needs an earlier Take that returned 0.
 */
#include "client/doc/quorinStoreSnapshot.h"

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNPaneApi.h"

short CquorinStoreSnapshot::Take(CdataNBase& store) {
    short rc = elements_.Create(1);
    if (rc == 0) {
        rc = store.CommitCurrent();
    }
    const int count = store.GetElementCount();
    if (rc == 0 && count > 0) {
        rc = store.CopyToList(1, count, &elements_);
    }
    // Read after the commit, so the flag is kept as the commit left it.
    modified_ = store.IsModified();
    return rc;
}

void CquorinStoreSnapshot::Empty(CdataNBase& store) {
    CdataNSentList* list = store.GetList();
    if (list == nullptr) {
        return;
    }
    store.GetCurrent()->Unload();
    // Goes from the last element down, so a removal does not renumber those still to go.
    for (int i = list->GetCount(); i >= 1; --i) {
        list->Remove(i, nstore::ListMode::kElements);
    }
    store.ClearUndo();
}

short CquorinStoreSnapshot::Restore(CdataNBase& store) {
    if (store.GetList() == nullptr) {
        return -1;
    }
    Empty(store);
    const short rc = store.InsertFromList(0, &elements_);
    store.ClearUndo();
    // Set after the insertion, so the flag ends as Take saw it.
    if (modified_) {
        store.SetModified();
    } else {
        store.ResetModified();
    }
    if (CdataNPaneApi* pane = store.GetPane()) {
        pane->ResetCaretAndSelection();
        pane->RedrawRows(0, 1, -1, nreason::kMarks);
    }
    return rc;
}
