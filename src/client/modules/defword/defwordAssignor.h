// The defined-word tools' shared view of the tables: the process's one set of
// defined-word tables, installed at start-up, and the look-ups the dialogs,
// extraction and assignment use. Directions are 0 EJ and 1 JE throughout.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/modules/defword/defwordTables.h"

class CdefwordAssignor {
  public:
    // Makes tables the process's tables (and the defined-word managers'
    // semantic source); null takes them away. The caller keeps them alive.
    static void InstallTables(const CdefwordTables* tables);

    // The tables of a direction, read on first use; empty without tables.
    static const std::vector<DdefwordAssignElementData>& LoadWordTable(int direction);
    static const std::vector<DdefwordAssignMeaningData>& LoadSemanticTable(int direction);
    static bool HasWordTables();
    static std::string GetSemanticName(std::string_view code, int direction);
    static std::string GetSemanticCode(std::string_view name, int direction);
    static std::string GetSemanticEngineValue(std::string_view code, int direction);
};
