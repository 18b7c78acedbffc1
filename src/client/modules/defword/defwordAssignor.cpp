/*
 * Holds one process-wide pointer to the defined-word tables and forwards look-ups to it.
 * InstallTables sets the pointer; until then, and after it is set to null, look-ups answer with
 * empty tables, empty strings or false.
 */
#include "client/modules/defword/defwordAssignor.h"

#include "client/modules/defword/defwordMgr.h"

namespace {

// Returns a reference to the pointer itself, so InstallTables can assign through it.
const CdefwordTables*& Installed() {
    static const CdefwordTables* tables = nullptr;
    return tables;
}

}  // namespace

void CdefwordAssignor::InstallTables(const CdefwordTables* tables) {
    Installed() = tables;
    // The managers get the same pointer, null included, so both sides look up features in one set.
    CdefwordMgr::SetSemanticSource(tables);
}

const std::vector<DdefwordAssignElementData>& CdefwordAssignor::LoadWordTable(int direction) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<DdefwordAssignElementData> none;
    return Installed() != nullptr ? Installed()->WordTable(direction) : none;
}

const std::vector<DdefwordAssignMeaningData>& CdefwordAssignor::LoadSemanticTable(int direction) {
    static const std::vector<DdefwordAssignMeaningData> none;
    return Installed() != nullptr ? Installed()->SemanticTable(direction) : none;
}

bool CdefwordAssignor::HasWordTables() {
    return Installed() != nullptr && Installed()->HasWordTables();
}

std::string CdefwordAssignor::GetSemanticName(std::string_view code, int direction) {
    return Installed() != nullptr ? Installed()->GetSemanticName(code, direction) : std::string();
}

std::string CdefwordAssignor::GetSemanticCode(std::string_view name, int direction) {
    return Installed() != nullptr ? Installed()->GetSemanticCode(name, direction) : std::string();
}

std::string CdefwordAssignor::GetSemanticEngineValue(std::string_view code, int direction) {
    // This look-up takes the direction first, unlike the two above.
    return Installed() != nullptr ? Installed()->GetSemanticEngineValue(direction, code)
                                  : std::string();
}
