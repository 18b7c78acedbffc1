// Parts of speech between the registration dialog's list and the user
// dictionaries: a dictionary stores the glossing engine's analysis code of
// a word's part of speech (0 none said), the list names parts of speech as
// translators know them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code stored for a name of the list (Shift-JIS); 0 for a name the
// engine has no code for (不定, particles and prepositions).
std::int16_t TdicPosCodeOfName(std::string_view name);
// The name (Shift-JIS) shown for a stored code; empty for 0 and codes
// without a name.
std::string TdicPosNameOfCode(std::int16_t code);
