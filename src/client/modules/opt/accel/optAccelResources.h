// The program's default keyboard shortcuts: the accelerator tables of the
// document windows of both directions (611, 612) and of the main window
// (610). Entries carry the virtual-key and no-highlight flags.
#pragma once

#include <span>

#include "client/seams/quorinOptionServices.h"

// The entries of the table in their order; empty for an unknown id.
std::span<const DquorinAccel> AccelResourceEntries(int resourceId);
