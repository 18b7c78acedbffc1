// Translation assignment from the shipped word table: each word whose
// headword the table has takes the first row's translation and semantic
// code (the built-in empty code when the semantic table lacks it). Runs on a
// worker; the caller loads both tables of the direction before it starts.
#pragma once

#include "client/modules/defword/dataDefinedWordList.h"
#include "client/modules/defword/defwordRunControl.h"

// direction: 0 EJ, 1 JE. 0 done, 1 stopped by the user (list then
// partly assigned: the caller discards it).
int AssignFromWordTable(CdataDefinedWordList& list, int direction, CdefwordRunControl& control);
