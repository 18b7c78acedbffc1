// The Windows font faces the settings name, and the installed families that
// stand in for them on this system. The settings keep the names as written;
// the window layer asks this table which family to draw with.
#pragma once

#include <string>
#include <string_view>

// The family (UTF-8, as fontconfig names it) for a face name (Shift-JIS);
// a face the table does not know is its own family.
std::string MapFontFace(std::string_view face);
