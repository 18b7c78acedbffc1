// The eight bookmark slots of the Bookmark menu: slot n is the mark bit of
// category n, set or cleared on one sentence; category n becomes current,
// as the pane shows the marks of the current category only.
#pragma once

class CdataNBase;

inline constexpr int kBookmarkSlotCount = 8;

// Whether the sentence carries the slot's mark.
bool HasBookmarkSlot(CdataNBase& store, int sentence, int slot);

// Sets (set != 0) or clears the slot's mark on the sentence and makes the
// slot's category current. 0 when done; -1 when the slot is not one of the
// eight, the store has no category for it, or the sentence does not exist;
// the store's failure otherwise, with the current category unchanged.
int SetBookmarkSlot(CdataNBase& store, int sentence, int slot, int set);
