// Filter lists of the file dialogs: pairs of a description and patterns,
// each followed by "|", and a final "|".
#pragma once

#include <string>

#include "client/seams/quorinCommandIds.h"

// direction: 0 EJ, 1 JE, -1 both (open only). edition: 0-4; cortexa drops
// the Word and RTF entries. Empty for an unknown command.
std::string BuildFileDialogFilter(int commandId, int direction, int edition, bool cortexa);
