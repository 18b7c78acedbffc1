// A key press as the shortcut tables name it: a Windows virtual-key code
// with the kAccel* flags of client/modules/util/keyNames.h.
#pragma once

class wxKeyEvent;

// false for a key the tables cannot name (a lone modifier, a key with no
// virtual-key code).
bool WindowsKeyOf(const wxKeyEvent& event, int* flags, int* key);
