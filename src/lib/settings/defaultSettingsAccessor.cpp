/*
 * Binds an INI accessor to the default settings file and builds the user's registry key path from
 * it.
 */
#include "lib/settings/defaultSettingsAccessor.h"

#include "lib/settings/makeSettingsFilePath.h"
#include "platform/pathUtil.h"

namespace varnel {

DefaultSettingsAccessor::DefaultSettingsAccessor()
    : IniFileAccessor(MakeSettingsFilePath(""), "") {}

std::string DefaultSettingsAccessor::ReadRegistryKey() const {
    // The section is named outright, so the result does not depend on the accessor's current
    // section.
    std::string company = GetString("RegistryKey", "Company", "");
    std::string product = GetString("RegistryKey", "Product", "");
    if (company.empty() || product.empty()) {
        return {};
    }
    return CombineKeyPath("Software", company, product);
}

}  // namespace varnel
