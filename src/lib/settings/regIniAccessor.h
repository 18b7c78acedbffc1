// Named integer and string values grouped in sections, behind one interface
// over two stores: INI files and the settings stores that stand in for the
// registry. A section is an INI section or a key below a base key. Strings
// are Shift-JIS byte strings. Reads fall back to the caller's default on any
// failure; writes, creates and deletes answer false. The forms that take a
// section name act on it for that call only and never rebind the accessor.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnel {

class RegIniAccessor {
  public:
    // Binds the accessor to a section; returns the section bound before.
    virtual std::string SetSection(std::string_view section) = 0;

    // The unnamed value of the bound section, 0 when absent.
    virtual int GetInt() const = 0;
    virtual int GetInt(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual int GetInt(std::string_view section, std::string_view key, int defaultValue) const = 0;

    // The unnamed value of the bound section, "" when absent.
    virtual std::string GetString() const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual std::string GetString(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const = 0;

    virtual bool WriteInt(std::string_view key, int value) = 0;
    virtual bool WriteInt(std::string_view section, std::string_view key, int value) = 0;
    virtual bool WriteString(std::string_view key, std::string_view value) = 0;
    virtual bool WriteString(std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // Several strings of the bound section (key, value) written together:
    // a store that has transactions writes and syncs them once.
    virtual bool WriteStrings(const std::vector<std::pair<std::string, std::string>>& values) = 0;

    // True when the section exists afterwards.
    virtual bool CreateSection() = 0;
    virtual bool CreateSection(std::string_view section) = 0;
    // True when the section was deleted.
    virtual bool DeleteSection() = 0;
    virtual bool DeleteSection(std::string_view section) = 0;
    // True when the key was removed.
    virtual bool DeleteValue(std::string_view key) = 0;
    virtual bool DeleteValue(std::string_view section, std::string_view key) = 0;

    virtual ~RegIniAccessor() = default;
};

}  // namespace varnel
