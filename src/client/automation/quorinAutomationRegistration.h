// "--regserver" and "--unregserver": the program's activation file on the
// session bus, for the bus name the install defaults' product key gives,
// written or removed before the toolkit starts (an installer may have no
// display).
#pragma once

#include <string>

// Writes (add) or removes the activation file of this program; 0, or an
// errno value with the reason in *error.
int UpdateAutomationRegistration(bool add, std::string* error);
