/*
 * Holds the registered pointer, which is not owned and starts null.
 */
#include "platform/uiStatus.h"

namespace plat {
namespace {

UiStatus* g_status = nullptr;

}  // namespace

void SetUiStatus(UiStatus* status) {
    g_status = status;
}

UiStatus* GetUiStatus() {
    return g_status;
}

}  // namespace plat
