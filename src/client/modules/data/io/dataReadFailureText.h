// What the user is told when a file could not be opened for reading: the
// system's error in the program's words (Shift-JIS), with what to do about it
// where the user can mend it.
#pragma once

#include <cstdint>
#include <string>

std::string ReadFailureText(int error);
// The same for a read bounded by limit (ReadWholeFileUpTo), size being the
// size it gave: EFBIG is a file too large, with its size and the bound.
std::string ReadFailureText(int error, uint64_t size, uint64_t limit);
