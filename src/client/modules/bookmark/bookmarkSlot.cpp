#include "client/modules/bookmark/bookmarkSlot.h"

#include "client/modules/data/store/dataNBase.h"

bool HasBookmarkSlot(CdataNBase& store, int sentence, int slot) {
    if (slot < 0 || slot >= kBookmarkSlotCount || sentence < 1 || sentence > store.GetSentCount()) {
        return false;
    }
    return ((store.GetMarks(sentence, nstore::ListMode::kSentences) >> slot) & 1u) != 0;
}

int SetBookmarkSlot(CdataNBase& store, int sentence, int slot, int set) {
    if (slot < 0 || slot >= kBookmarkSlotCount || sentence < 1 || sentence > store.GetSentCount() ||
        static_cast<size_t>(slot) >= store.GetCategories().size()) {
        return -1;
    }
    // The pane shows only the current category's marks: the slot's category
    // stays current so the user sees the mark just set or cleared.
    const int current = static_cast<int>(store.GetCurrentCategory());
    store.SelectCategory(slot);
    const int rc = store.MarkRange(sentence, sentence, set);
    if (rc != 0) {
        store.SelectCategory(current);
    }
    return rc;
}
