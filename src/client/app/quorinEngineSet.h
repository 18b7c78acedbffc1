// The engine-set table the engine manager starts from: a row count and one
// row per engine ({direction, engine name, server file below the system
// folder}), read from the program's string table (first 600, or 605 in
// multi-server mode).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeManage.h"

// The program's string table entry, null when there is none.
using QuorinStringLoader = std::function<std::optional<std::string>(int id)>;

// The program's own entries 600 to 607.
std::optional<std::string> LoadEngineSetString(int id);

// Builds the rows; false for a missing entry or a row without its two
// separators (the rows built so far stay in rows). Server files use "/".
bool LoadEngineSet(bool multiServer, const QuorinStringLoader& load, std::vector<DengineSet>* rows);
