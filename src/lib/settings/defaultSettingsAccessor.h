// The INI accessor the settings object starts from: made on
// "DefaultSettings.ini" beside the program and re-pointed (SetAccessorTarget)
// at the install defaults file before anything is read. It also finds the
// base key of the user's settings in section [RegistryKey].
#pragma once

#include <string>

#include "lib/settings/iniFileAccessor.h"

namespace varnel {

class DefaultSettingsAccessor : public IniFileAccessor {
  public:
    DefaultSettingsAccessor();

    // "Software\\<Company>\\<Product>" from keys "Company" and "Product" of
    // section [RegistryKey] of the bound file; "" unless both are set.
    std::string ReadRegistryKey() const;
};

}  // namespace varnel
