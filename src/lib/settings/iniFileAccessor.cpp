/*
 * Reads and changes settings in an INI file through short calls that use a remembered file and
 * section. The short overloads add section_ and forward to the full ones, which make a
 * plat::IniFile on fileName_ for the one call. Retargeting therefore takes effect with the next
 * call. Changes pass through Check, which reports a failure and hands the result back, while reads
 * fall back to a default without a report.
 */
#include "lib/settings/iniFileAccessor.h"

#include <string>
#include <utility>
#include <vector>

#include "lib/settings/settingsFailureLog.h"
#include "platform/iniFile.h"

namespace varnel {

namespace {

// Reports a failed change of the file and gives its result.
bool Check(bool ok, std::string_view what, const std::string& fileName, std::string_view section,
           std::string_view key) {
    // A failed write may read: settings write failed on "app.ini" [Main] "Width". Operations on a
    // whole section pass an empty key.
    if (!ok) {
        ReportSettingsFailure("settings " + std::string(what) + " failed on \"" + fileName +
                              "\" [" + std::string(section) + "] \"" + std::string(key) + "\"");
    }
    return ok;
}

}  // namespace

IniFileAccessor::IniFileAccessor(std::string fileName, std::string section)
    : fileName_(std::move(fileName)), section_(std::move(section)) {}

void IniFileAccessor::SetAccessorTarget(std::string fileName, std::string section) {
    fileName_ = std::move(fileName);
    section_ = std::move(section);
}

std::string IniFileAccessor::SetSection(std::string_view section) {
    // Returns the previous section, so a caller can switch for a few calls and then restore it.
    return std::exchange(section_, std::string(section));
}

int IniFileAccessor::GetInt() const {
    return 0;
}

int IniFileAccessor::GetInt(std::string_view key) const {
    return GetInt(section_, key, 0);
}

int IniFileAccessor::GetInt(std::string_view key, int defaultValue) const {
    return GetInt(section_, key, defaultValue);
}

int IniFileAccessor::GetInt(std::string_view section, std::string_view key,
                            int defaultValue) const {
    // The default stands in only when no number comes back; a stored 0 is returned as 0.
    return plat::IniFile(fileName_).GetInt(section, key).value_or(defaultValue);
}

std::string IniFileAccessor::GetString() const {
    return {};
}

std::string IniFileAccessor::GetString(std::string_view key) const {
    return GetString(section_, key, {});
}

// Two strings mean key and default here, not section and key; reading from another section takes
// all three arguments.
std::string IniFileAccessor::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetString(section_, key, defaultValue);
}

std::string IniFileAccessor::GetString(std::string_view section, std::string_view key,
                                       std::string_view defaultValue) const {
    std::optional<std::string> value = plat::IniFile(fileName_).GetString(section, key);
    // A key that is present but empty counts as missing and gives the default.
    return value && !value->empty() ? *value : std::string(defaultValue);
}

bool IniFileAccessor::WriteInt(std::string_view key, int value) {
    return WriteInt(section_, key, value);
}

bool IniFileAccessor::WriteInt(std::string_view section, std::string_view key, int value) {
    // Numbers are stored as decimal text, so a failed number write is reported by WriteString and
    // needs no check here.
    return WriteString(section, key, std::to_string(value));
}

bool IniFileAccessor::WriteString(std::string_view key, std::string_view value) {
    return WriteString(section_, key, value);
}

bool IniFileAccessor::WriteString(std::string_view section, std::string_view key,
                                  std::string_view value) {
    return Check(plat::IniFile(fileName_).WriteString(section, key, value), "write", fileName_,
                 section, key);
}

bool IniFileAccessor::WriteStrings(const std::vector<std::pair<std::string, std::string>>& values) {
    bool written = true;
    for (const auto& [key, value] : values) {
        // The write stands before written in the condition, so the remaining values are still
        // written after one fails. With the operands swapped, the first failure would skip the
        // rest.
        written = WriteString(section_, key, value) && written;
    }
    return written;
}

bool IniFileAccessor::CreateSection() {
    return CreateSection(section_);
}

bool IniFileAccessor::CreateSection(std::string_view section) {
    plat::IniFile file(fileName_);
    auto contents = file.GetSection(section);
    // A section that already has contents is a success and is left alone; only a missing or empty
    // one is written.
    if (contents && !contents->empty()) {
        return true;
    }
    return Check(file.WriteEmptySection(section), "create", fileName_, section, "");
}

bool IniFileAccessor::DeleteSection() {
    return DeleteSection(section_);
}

bool IniFileAccessor::DeleteSection(std::string_view section) {
    return Check(plat::IniFile(fileName_).DeleteSection(section), "delete", fileName_, section, "");
}

bool IniFileAccessor::DeleteValue(std::string_view key) {
    return DeleteValue(section_, key);
}

// Here two strings mean section and key, unlike in the two-string GetString and WriteString.
bool IniFileAccessor::DeleteValue(std::string_view section, std::string_view key) {
    return Check(plat::IniFile(fileName_).DeleteKey(section, key), "delete", fileName_, section,
                 key);
}

std::vector<std::string> IniFileAccessor::GetSectionNames() const {
    return plat::IniFile(fileName_).GetSectionNames();
}

std::vector<std::string> IniFileAccessor::GetKeyNames(std::string_view section) const {
    // An empty name selects the current section, which the other calls that take a section do not
    // do.
    return plat::IniFile(fileName_).GetKeyNames(section.empty() ? section_ : section);
}

}  // namespace varnel
