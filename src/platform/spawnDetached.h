// Starts a program that runs on its own: nothing waits for it, and its exit
// is collected so that it leaves no zombie behind.
#pragma once

#include <string>
#include <vector>

namespace plat {

// args[0] is the program: a path, or a name looked up in PATH. False when it
// could not be started.
bool SpawnDetached(std::vector<std::string> args);

}  // namespace plat
