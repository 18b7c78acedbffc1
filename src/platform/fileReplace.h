// Putting a finished file in place of another, as safely as
// ReplaceFileContents (fileSystem.h) writes one.
#pragma once

#include <string_view>

namespace plat {

// On the target's file system the source itself is renamed over the target
// (it is gone afterwards), elsewhere its bytes are copied and it stays. A
// new target gets the umask's permissions, an existing one keeps its own.
// Both are reached as ReplaceFileContents reaches its target (HoldFileOf);
// the source is a regular file. On failure the target is left as it was.
int ReplaceFileWithFile(std::string_view path, std::string_view source);

}  // namespace plat
