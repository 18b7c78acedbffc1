/*
 * Writes the user's shortcut keys into the item texts in place, through a temporary adapter that
 * lives until the update call ends.
 */
#include "client/view/quorinContextMenuKeys.h"

#include "client/modules/opt/accel/optAccelMenuApi.h"
#include "client/seams/quorinOptionServices.h"
#include "client/view/quorinMenuItemsAccel.h"

void AddQuorinMenuKeys(const CquorinOptionServices* services, std::vector<DeditMenuItem>& items) {
    if (services == nullptr || !services->IsAccelReady()) {
        return;
    }
    services->UpdateMenuKeyText(QuorinMenuItemsAccel(items).get(), true);
}
