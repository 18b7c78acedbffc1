/*
 * Opens a group on the current user's store on construction and ends it on destruction, so the
 * object's scope bounds the transaction. Without a store both do nothing.
 */
#include "lib/settings/settingsWriteGroup.h"

#include <string>

#include "lib/settings/settingsFailureLog.h"
#include "platform/settingsStore.h"

namespace varnel {

namespace {

plat::SettingsStore* UserStore() {
    return plat::SettingsStore::ForRoot(plat::SettingsRoot::kCurrentUser);
}

}  // namespace

SettingsWriteGroup::SettingsWriteGroup() {
    if (plat::SettingsStore* store = UserStore()) {
        store->BeginGroup();
    }
}

SettingsWriteGroup::~SettingsWriteGroup() {
    plat::SettingsStore* store = UserStore();
    // A destructor has no result to return, so a failed commit shows only in the log.
    if (store != nullptr && store->EndGroup() != plat::StoreStatus::kOk) {
        ReportSettingsFailure("settings written together were not kept: " + store->LastError());
    }
}

}  // namespace varnel
