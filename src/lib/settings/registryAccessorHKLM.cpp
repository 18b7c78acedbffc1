/*
 * Fixes the root to the local machine; all reading and writing is inherited.
 */
#include "lib/settings/registryAccessorHKLM.h"

#include <utility>

namespace varnel {

RegistryAccessorHKLM::RegistryAccessorHKLM(std::string base, std::string section)
    : RegistryAccessor(plat::SettingsRoot::kLocalMachine, std::move(base), std::move(section)) {}

}  // namespace varnel
