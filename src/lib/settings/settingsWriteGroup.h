// The settings written while one lives go to the user's settings store in
// one transaction (see plat::SettingsStore::BeginGroup): a close that saves
// dozens of values syncs the store once, where a sync for each held a
// program ended by a logout for seconds on a busy disk. A commit that fails
// at its end is reported through the settings failure log, as a failed
// write is.
#pragma once

namespace varnel {

class SettingsWriteGroup {
  public:
    SettingsWriteGroup();
    ~SettingsWriteGroup();
    SettingsWriteGroup(const SettingsWriteGroup&) = delete;
    SettingsWriteGroup& operator=(const SettingsWriteGroup&) = delete;
};

}  // namespace varnel
