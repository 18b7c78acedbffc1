// What the user is told when a file could not be opened for reading: the
// system's error in the program's words (Shift-JIS), with what to do about it
// where the user can mend it.
#pragma once

#include <string>

std::string ReadFailureText(int error);
