#include "client/modules/bookmark/bookmarkSlot.h"

#include "client/modules/data/store/dataNBase.h"

bool HasBookmarkSlot(CdataNBase& store, int sentence, int slot) {
    if (slot < 0 || slot >= kBookmarkSlotCount || sentence < 1 || sentence > store.GetSentCount()) {
        return false;
    }
    return ((store.GetMarks(sentence, 1) >> slot) & 1u) != 0;
}

int SetBookmarkSlot(CdataNBase& store, int sentence, int slot, int set) {
    if (slot < 0 || slot >= kBookmarkSlotCount || sentence < 1 || sentence > store.GetSentCount() ||
        static_cast<size_t>(slot) >= store.GetCategories().size()) {
        return -1;
    }
    // The store marks with its current category: the slot's category is
    // current for the one change and the user's choice comes back after.
    const int current = static_cast<int>(store.GetCurrentCategory());
    store.SelectCategory(slot);
    const int rc = store.MarkRange(sentence, sentence, set);
    store.SelectCategory(current);
    return rc;
}
