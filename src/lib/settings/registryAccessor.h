// The accessor over one key of the settings stores that stand in for the
// registry (platform/settingsStore.h). A section is a key (or a relative path
// of keys) below the base key; the key path is base and section joined with
// "\\". Only 32-bit integers are read as integers and only strings as
// strings; an empty string reads as "". Deleting a section deletes every key
// below it. The store is opened for every call, so another program's change is
// seen at the next one.
#pragma once

#include <string>
#include <string_view>

#include "lib/settings/regIniAccessor.h"
#include "platform/settingsStore.h"

namespace varnel {

class RegistryAccessor : public RegIniAccessor {
  public:
    RegistryAccessor() = default;
    RegistryAccessor(plat::SettingsRoot root, std::string base, std::string section);

    // Sets root, base and section at once. The root name is compared exactly:
    // "HKCR"/"HKEY_CLASSES_ROOT", "HKCU"/"HKEY_CURRENT_USER",
    // "HKLM"/"HKEY_LOCAL_MACHINE", "HKEY_USERS", "HKEY_CURRENT_CONFIG". Any
    // other name leaves the accessor without a root. True when the root has a
    // store (the user and machine roots; the others stay inert).
    bool Open(std::string_view rootName, std::string_view base, std::string_view section);

    std::string SetSection(std::string_view section) override;

    int GetInt() const override;
    int GetInt(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const override;

    std::string GetString() const override;
    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const override;

    bool WriteInt(std::string_view key, int value) override;
    bool WriteInt(std::string_view section, std::string_view key, int value) override;
    bool WriteString(std::string_view key, std::string_view value) override;
    bool WriteString(std::string_view section, std::string_view key,
                     std::string_view value) override;
    bool WriteStrings(const std::vector<std::pair<std::string, std::string>>& values) override;

    bool CreateSection() override;
    bool CreateSection(std::string_view section) override;
    bool DeleteSection() override;
    bool DeleteSection(std::string_view section) override;
    bool DeleteValue(std::string_view key) override;
    bool DeleteValue(std::string_view section, std::string_view key) override;

    const std::string& GetKeyPath() const { return keyPath_; }

  private:
    std::string PathOf(std::string_view section) const;
    // The value, or nothing when it is absent, of another type or unreadable.
    bool Read(std::string_view keyPath, std::string_view key, plat::SettingsValueType type,
              plat::SettingsValue* value) const;
    bool Store(std::string_view keyPath, std::string_view key, const plat::SettingsValue& value);
    // Reports a failed change and gives its result.
    bool Check(plat::StoreStatus status, std::string_view what, std::string_view keyPath,
               std::string_view key) const;

    plat::SettingsRoot root_ = plat::SettingsRoot::kNone;
    std::string base_;
    std::string section_;
    std::string keyPath_;
};

}  // namespace varnel
