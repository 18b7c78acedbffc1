// One settings section of the user: its user-store accessor, opened once on
// the section below the registry base, and its settings-file twin, pointed at
// a file only while the section is imported or exported.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/settings/iniFileAccessor.h"
#include "lib/settings/regIniAccessor.h"

class CdataSettingsSection {
  public:
    explicit CdataSettingsSection(std::string_view name) : m_name(name) {}

    void Bind(std::unique_ptr<varnel::RegIniAccessor> store) { m_store = std::move(store); }
    const std::string& GetName() const { return m_name; }

    // The accessor a loader or saver uses: the settings file when a name is
    // given, else the user store; either way bound to section. Null when no
    // file is named and the store was never opened.
    varnel::RegIniAccessor* Use(const char* fileName, std::string_view section) {
        varnel::RegIniAccessor* accessor = nullptr;
        if (fileName != nullptr && fileName[0] != '\0') {
            m_file.SetAccessorTarget(fileName, "");
            accessor = &m_file;
        } else {
            accessor = m_store.get();
        }
        if (accessor != nullptr) {
            accessor->SetSection(section);
        }
        return accessor;
    }
    varnel::RegIniAccessor* Use(const char* fileName) { return Use(fileName, m_name); }

    varnel::RegIniAccessor* Store() { return m_store.get(); }

  private:
    std::unique_ptr<varnel::RegIniAccessor> m_store;
    varnel::IniFileAccessor m_file;
    std::string m_name;
};

// A count read from a store or a settings file, kept inside 0..cap; a value
// outside is traced with the key that held it.
int ClampSettingsCount(int count, int cap, std::string_view key);
