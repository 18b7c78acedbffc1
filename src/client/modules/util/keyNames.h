// Display texts of keyboard shortcuts, as the shortcut lists and menus show
// them ("Ctrl+Shift+F1").
#pragma once

#include <string>

// Modifier and kind flags of an accelerator entry.
inline constexpr int kAccelVirtualKey = 0x01;
inline constexpr int kAccelShift = 0x04;
inline constexpr int kAccelControl = 0x08;
inline constexpr int kAccelAlt = 0x10;

// The English name of a virtual-key code; "" for a code without one.
std::string GetVirtualKeyName(int virtualKey);

// "Ctrl", "Alt", "Shift" (as the flags say, in that order) and the key,
// joined with "+". The key is a virtual-key code when kAccelVirtualKey is set,
// else a character; key 1 adds nothing.
std::string FormatAccelText(int flags, int key);
