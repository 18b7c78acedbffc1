/*
 * Passes wait-cursor and status-text requests on to the platform's status object, which is looked
 * up anew on each call.
 */
#include "lib/segment/sjisProgress.h"

#include "platform/uiStatus.h"

void ShowWaitCursor(int16_t on) {
    if (plat::UiStatus* status = plat::GetUiStatus()) {
        status->WaitCursor(on != 0 ? +1 : -1);
    }
}

void SetStatusText(std::string_view text) {
    if (plat::UiStatus* status = plat::GetUiStatus()) {
        status->StatusText(text);
    }
}
