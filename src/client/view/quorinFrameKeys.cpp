/*
 * Maps a key press to a command id, through the shortcut manager or a linear search of the
 * built-in list.
 */
#include "client/view/quorinFrameKeys.h"

#include "client/modules/opt/accel/optAccelData.h"
#include "client/modules/opt/accel/optAccelResources.h"

std::span<const DquorinAccel> QuorinFrameAccels() {
    return AccelResourceEntries(kAccelMenuEJ);
}

int TranslateFrameKey(const CquorinOptionServices* services, int direction, int flags, int key) {
    const int menu = direction == 1 ? kAccelMenuJE : kAccelMenuEJ;
    if (services != nullptr && services->IsAccelReady()) {
        return FindAccelCommand(services, menu, flags, key);
    }
    for (const DquorinAccel& accel : QuorinFrameAccels()) {
        // Only the table's flags are masked; the rest must match exactly, so an extra modifier
        // makes the entry miss.
        if ((accel.flags & ~kAccelNoHighlight) == flags && accel.key == key) {
            return accel.command;
        }
    }
    return 0;
}
