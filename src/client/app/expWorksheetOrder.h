// The order of the document windows: new windows collect behind the windows
// of their own kind (0 EJ, 1 JE, 2 web), so opening EJ, JE, EJ gives EJ, EJ,
// JE. The file commands activate windows by their place in this order.
#pragma once

#include <cstddef>
#include <vector>

// Where a window of newKind goes in a list of kinds: after the last window
// of the same kind, else at the end.
size_t WorksheetInsertPosition(const std::vector<int>& kinds, int newKind);

// The index of the last web window (kind 2); -1 when there is none.
int LastWebSheet(const std::vector<int>& kinds);

// Windows the program keeps out of sight (the web view's documents until
// they show a translation) are in the order but not listed: the Window
// menu, the next-window keys and the choice of the window to show never
// reach them. listed holds one flag per window.

// The window to show when the one at `gone` has left the order (listed
// holds the windows that stay): the nearest listed one before that place,
// else the first listed after it; -1 when none is listed.
int SheetAfterRemoval(const std::vector<bool>& listed, size_t gone);
