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
