// What the user is told when a file could not be saved: the system's error in
// the program's words (Shift-JIS), with what to do about it where the user
// can mend it. Shared by the program and the components that save files
// the user names (a memory's TMX export).
#pragma once

#include <string>
#include <string_view>

namespace plat {

std::string SaveFailureText(int error);
// What a failed save's message says: the file and, where the system gave a
// reason (error not 0), SaveFailureText below it.
std::string SaveFailurePlace(std::string_view path, int error);

}  // namespace plat
