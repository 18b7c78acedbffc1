// A registry accessor on the machine root, which is read-only: the document
// parameters read machine-wide keys with it.
#pragma once

#include <string>

#include "lib/settings/registryAccessor.h"

namespace varnel {

class RegistryAccessorHKLM : public RegistryAccessor {
  public:
    RegistryAccessorHKLM(std::string base, std::string section);
};

}  // namespace varnel
