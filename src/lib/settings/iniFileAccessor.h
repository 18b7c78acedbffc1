// The accessor over one INI file, with the rules of the Windows profile
// functions (platform/iniFile.h). No handle is kept: a change by another
// program is seen at the next call. An INI file has no unnamed value, and an
// empty value reads as the caller's default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/settings/regIniAccessor.h"

namespace varnel {

class IniFileAccessor : public RegIniAccessor {
  public:
    IniFileAccessor() = default;
    IniFileAccessor(std::string fileName, std::string section);

    // Points the accessor at another file and section in one call.
    void SetAccessorTarget(std::string fileName, std::string section);
    const std::string& GetFileName() const { return fileName_; }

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

    // A section with keys is left alone; one without keys (or a missing one)
    // is written as an empty section.
    bool CreateSection() override;
    bool CreateSection(std::string_view section) override;
    bool DeleteSection() override;
    bool DeleteSection(std::string_view section) override;
    bool DeleteValue(std::string_view key) override;
    bool DeleteValue(std::string_view section, std::string_view key) override;

    // Every section name of the file, in file order.
    virtual std::vector<std::string> GetSectionNames() const;
    // Every key name of the section, in file order; an empty name means the
    // bound section.
    virtual std::vector<std::string> GetKeyNames(std::string_view section) const;

  private:
    std::string fileName_;
    std::string section_;
};

}  // namespace varnel
