// The caution every way into the store gives for text it did not keep as it
// was (a file's conversion, a TMX's segments, a batch's sources): the
// characters written as the geta mark or as another character, each with
// what it became and the lines it stands on, so the user knows before
// anything is saved exactly what will not come back.
#pragma once

#include <cstddef>
#include <string>

namespace plat {
class CharChanges;
}

// Empty when nothing changed. lost counts every character written as the
// geta mark or "?" (bytes that were no character).
std::string ChangesCaution(size_t lost, const plat::CharChanges& changes);
