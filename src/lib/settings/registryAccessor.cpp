/*
 * Carries reads and changes of settings to the plat::SettingsStore of the accessor's root. The
 * forms without a section name hand the bound section_ to the forms with one, which build the key
 * path through PathOf. Reads then go through Read, and changes end in Check, which turns the
 * store's status into a bool and logs failures. The store is looked up by root_ in every
 * operation, so an accessor whose root has no store still answers: reads give the default, changes
 * give false. keyPath_ serves GetKeyPath alone and must be rebuilt whenever base_ or section_
 * changes.
 */
#include "lib/settings/registryAccessor.h"

#include <string>
#include <utility>
#include <vector>

#include "lib/settings/settingsFailureLog.h"
#include "platform/pathUtil.h"

namespace varnel {

namespace {

using plat::SettingsRoot;
using plat::SettingsStore;
using plat::SettingsValue;
using plat::SettingsValueType;
using plat::StoreStatus;

SettingsRoot RootOfName(std::string_view name) {
    if (name == "HKCR" || name == "HKEY_CLASSES_ROOT") {
        return SettingsRoot::kClassesRoot;
    }
    if (name == "HKCU" || name == "HKEY_CURRENT_USER") {
        return SettingsRoot::kCurrentUser;
    }
    if (name == "HKLM" || name == "HKEY_LOCAL_MACHINE") {
        return SettingsRoot::kLocalMachine;
    }
    if (name == "HKEY_USERS") {
        return SettingsRoot::kUsers;
    }
    if (name == "HKEY_CURRENT_CONFIG") {
        return SettingsRoot::kCurrentConfig;
    }
    return SettingsRoot::kNone;
}

}  // namespace

// keyPath_ is built from base_ and section_, so the class must declare both before it: members are
// initialised in declaration order, not in the order written here. PathOf is given section_ and
// not the parameter, which has been moved from by then.
RegistryAccessor::RegistryAccessor(SettingsRoot root, std::string base, std::string section)
    : root_(root),
      base_(std::move(base)),
      section_(std::move(section)),
      keyPath_(PathOf(section_)) {}

bool RegistryAccessor::Open(std::string_view rootName, std::string_view base,
                            std::string_view section) {
    // PathOf reads base_, so the new base must be in place before the path is built. The members
    // are changed even when the answer is false; the accessor does not go back to its former
    // target.
    base_ = base;
    section_ = section;
    keyPath_ = PathOf(section_);
    root_ = RootOfName(rootName);
    return SettingsStore::ForRoot(root_) != nullptr;
}

std::string RegistryAccessor::SetSection(std::string_view section) {
    // The new name is copied before section_ changes, so a view of the bound section itself may be
    // passed in.
    std::string previous = std::exchange(section_, std::string(section));
    keyPath_ = PathOf(section_);
    return previous;
}

std::string RegistryAccessor::PathOf(std::string_view section) const {
    return CombineKeyPath(base_, section);
}

// The type is checked after the store has been asked, so *value may hold something even when the
// answer is false. Callers must use it only on true.
bool RegistryAccessor::Read(std::string_view keyPath, std::string_view key, SettingsValueType type,
                            SettingsValue* value) const {
    SettingsStore* store = SettingsStore::ForRoot(root_);
    if (store == nullptr) {
        return false;
    }
    StoreStatus status = store->GetValue(keyPath, key, value);
    // An absent value or one of another type is an ordinary reason for the default and is not
    // logged; a store that cannot be read is.
    if (status == StoreStatus::kUnreadable) {
        ReportSettingsFailure("settings read failed: " + store->LastError());
    }
    return status == StoreStatus::kOk && value->type == type;
}

// Takes the status of a change already tried. A failed write of key "K" under "A\B" is logged as:
// settings write failed on "A\B" "K": followed by the reason.
bool RegistryAccessor::Check(StoreStatus status, std::string_view what, std::string_view keyPath,
                             std::string_view key) const {
    if (status == StoreStatus::kOk) {
        return true;
    }
    // An absent key or value gives false without a log line, since nothing went wrong in the
    // store.
    if (status != StoreStatus::kAbsent) {
        SettingsStore* store = SettingsStore::ForRoot(root_);
        std::string text = "settings " + std::string(what) + " failed on \"" +
                           std::string(keyPath) + "\" \"" + std::string(key) + "\": ";
        // Callers pass kWriteFailed when the root has no store, so here the pointer can be null
        // and the reason has to be made up locally.
        text += store ? store->LastError() : std::string("no settings store for this root");
        ReportSettingsFailure(text);
    }
    return false;
}

bool RegistryAccessor::Store(std::string_view keyPath, std::string_view key,
                             const SettingsValue& value) {
    SettingsStore* store = SettingsStore::ForRoot(root_);
    return Check(store ? store->SetValue(keyPath, key, value) : StoreStatus::kWriteFailed, "write",
                 keyPath, key);
}

// The short forms go through the virtual form with a section, so a subclass that overrides that
// one changes these as well.
int RegistryAccessor::GetInt() const {
    return GetInt(section_, "", 0);
}

int RegistryAccessor::GetInt(std::string_view key) const {
    return GetInt(section_, key, 0);
}

int RegistryAccessor::GetInt(std::string_view key, int defaultValue) const {
    return GetInt(section_, key, defaultValue);
}

int RegistryAccessor::GetInt(std::string_view section, std::string_view key,
                             int defaultValue) const {
    SettingsValue value;
    // There is no conversion between types: a value stored as the string "5" read with default 7
    // gives 7.
    return Read(PathOf(section), key, SettingsValueType::kInt32, &value) ? value.number
                                                                         : defaultValue;
}

std::string RegistryAccessor::GetString() const {
    return GetString(section_, "", "");
}

std::string RegistryAccessor::GetString(std::string_view key) const {
    return GetString(section_, key, "");
}

std::string RegistryAccessor::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetString(section_, key, defaultValue);
}

std::string RegistryAccessor::GetString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const {
    SettingsValue value;
    return Read(PathOf(section), key, SettingsValueType::kString, &value)
               ? value.bytes
               : std::string(defaultValue);
}

bool RegistryAccessor::WriteInt(std::string_view key, int value) {
    return WriteInt(section_, key, value);
}

bool RegistryAccessor::WriteInt(std::string_view section, std::string_view key, int value) {
    SettingsValue stored;
    stored.type = SettingsValueType::kInt32;
    stored.number = value;
    return Store(PathOf(section), key, stored);
}

bool RegistryAccessor::WriteString(std::string_view key, std::string_view value) {
    return WriteString(section_, key, value);
}

bool RegistryAccessor::WriteString(std::string_view section, std::string_view key,
                                   std::string_view value) {
    SettingsValue stored;
    stored.type = SettingsValueType::kString;
    stored.bytes = value;
    return Store(PathOf(section), key, stored);
}

// The list is converted first and handed over in a single SetValues call, so one status answers
// for the whole batch.
bool RegistryAccessor::WriteStrings(
    const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<std::pair<std::string, SettingsValue>> stored;
    stored.reserve(values.size());
    for (const auto& [key, value] : values) {
        SettingsValue one;
        one.type = SettingsValueType::kString;
        one.bytes = value;
        stored.emplace_back(key, std::move(one));
    }
    const std::string keyPath = PathOf(section_);
    SettingsStore* store = SettingsStore::ForRoot(root_);
    // A failure names only the first key, standing for the batch. An empty list still reaches the
    // store, and front() must not be called on it.
    return Check(store ? store->SetValues(keyPath, stored) : StoreStatus::kWriteFailed, "write",
                 keyPath, values.empty() ? std::string_view() : values.front().first);
}

bool RegistryAccessor::CreateSection() {
    return CreateSection(section_);
}

bool RegistryAccessor::CreateSection(std::string_view section) {
    std::string keyPath = PathOf(section);
    SettingsStore* store = SettingsStore::ForRoot(root_);
    return Check(store ? store->CreateKey(keyPath) : StoreStatus::kWriteFailed, "create", keyPath,
                 "");
}

bool RegistryAccessor::DeleteSection() {
    return DeleteSection(section_);
}

// The accessor stays bound to a section it deletes: section_ and keyPath_ keep their values, and
// later calls without a section name still aim at that key.
bool RegistryAccessor::DeleteSection(std::string_view section) {
    std::string keyPath = PathOf(section);
    SettingsStore* store = SettingsStore::ForRoot(root_);
    return Check(store ? store->DeleteKey(keyPath) : StoreStatus::kWriteFailed, "delete", keyPath,
                 "");
}

bool RegistryAccessor::DeleteValue(std::string_view key) {
    return DeleteValue(section_, key);
}

bool RegistryAccessor::DeleteValue(std::string_view section, std::string_view key) {
    std::string keyPath = PathOf(section);
    SettingsStore* store = SettingsStore::ForRoot(root_);
    // False covers both an absent value and a failed delete; only the log tells them apart, as
    // Check reports just the second.
    return Check(store ? store->DeleteValue(keyPath, key) : StoreStatus::kWriteFailed, "delete",
                 keyPath, key);
}

}  // namespace varnel
