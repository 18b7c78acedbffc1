// The defined-word tools' two tables of each direction, read from the
// direction's system folder: the word table proposes a translation and a
// semantic code for a headword, the semantic table names each semantic
// feature with the value the engine takes. Each table is read once, on first
// use, and kept; a missing or unreadable file gives an empty word table and a
// semantic table with only its built-in "自動" row.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/defword/defwordSemanticSource.h"

// One row of the word table: headword, translation, semantic code.
struct DdefwordAssignElementData {
    std::string headword;
    std::string translation;
    std::string semanticCode;
};

// One row of the semantic table: code, engine value, display name.
struct DdefwordAssignMeaningData {
    std::string code;
    std::string engineValue;
    std::string displayName;
};

// The three fields of a table line: the first two end at a TAB each; the
// third is the rest with TABs trimmed from both ends (further columns stay in
// it). False for a line that has no three non-empty fields, or whose third
// field's first TAB is its last character.
bool SplitDefwordTableLine(std::string_view line, std::array<std::string, 3>* fields);

class CdefwordTables : public CdefwordSemanticSource {
  public:
    // systemFolders: the system folder of each direction (0 EJ, 1 JE), each
    // ending with a separator; the tables are in its "data/" folder.
    explicit CdefwordTables(std::array<std::string, 2> systemFolders);

    // The tables of a direction (0 EJ, 1 JE), read on the first call.
    const std::vector<DdefwordAssignElementData>& WordTable(int direction) const;
    const std::vector<DdefwordAssignMeaningData>& SemanticTable(int direction) const;
    // Whether both directions' word tables exist as files.
    bool HasWordTables() const;

    // The display name of the first row with the code; the built-in row's
    // name ("自動") when no row has it.
    std::string GetSemanticName(std::string_view code, int direction) const;
    // The code of the first row with the display name; the built-in row's
    // empty code when no row has it.
    std::string GetSemanticCode(std::string_view name, int direction) const;
    // The engine value of the first row with the code; empty when none.
    std::string GetSemanticEngineValue(int direction, std::string_view code) const override;

    std::string WordTablePath(int direction) const;
    std::string SemanticTablePath(int direction) const;

  private:
    std::array<std::string, 2> folders_;
    mutable std::mutex mutex_;
    mutable std::array<std::unique_ptr<std::vector<DdefwordAssignElementData>>, 2> words_;
    mutable std::array<std::unique_ptr<std::vector<DdefwordAssignMeaningData>>, 2> meanings_;
};
