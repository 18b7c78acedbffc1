// Registered messages of this process: a message is known by its name, and
// every module that registers the same name gets the same identifier, as the
// window system's registered messages work. The identifiers live in this
// process only: nothing here reaches another program, so a message whose
// parameters carry a pointer can never be handed in from outside.
//
// Identifiers lie in 0xC000-0xFFFF; names match without case over ASCII
// letters. Any thread may register or look up.
#pragma once

#include <string>
#include <string_view>

namespace plat {

inline constexpr unsigned kFirstRegisteredMessage = 0xC000;
inline constexpr unsigned kLastRegisteredMessage = 0xFFFF;

// The identifier of the name, registering it on first use; 0 for an empty
// name or when every identifier is taken.
unsigned RegisterMessage(std::string_view name);
// The name an identifier was registered with (as first given), "" when none.
std::string RegisteredMessageName(unsigned id);

}  // namespace plat
