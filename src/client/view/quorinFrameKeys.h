// Keys of a translation window: the window's own shortcuts, and the choice
// between them and the user's. Once the shortcut manager is ready, only the
// user's shortcuts of the window's menu apply (none when the user has none);
// before that, or without a manager, the window's own. Keys are Windows
// virtual-key codes with the kAccel* flags of client/modules/util/keyNames.h.
#pragma once

#include <span>

#include "client/seams/quorinOptionServices.h"

// The window's own shortcuts (the same for both directions); their flags
// carry the no-highlight bit, which key presses never have.
std::span<const DquorinAccel> QuorinFrameAccels();

// The command the key gives in a window of the direction (0 EJ, 1 JE); 0
// when none. services: the shortcut manager, null while there is none.
int TranslateFrameKey(const CquorinOptionServices* services, int direction, int flags, int key);
