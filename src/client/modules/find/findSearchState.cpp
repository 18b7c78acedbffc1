/*
 * Gives access to each direction's flags and strings, which live in the tables of the data module,
 * and moves them to and from the settings.
 */
#include "client/modules/find/findSearchState.h"

#include <array>
#include <memory>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/tables/dataFindHistory.h"
#include "client/modules/edit/pane/editNEditBase.h"

uint16_t& CfindSearchState::Flags(int direction) {
    return FindFlagsTable(direction);
}

std::vector<std::string>& CfindSearchState::Strings(int direction) {
    return FindHistoryTable(direction);
}

void CfindSearchState::SetFindHistory(int direction, CeditNEditBase* pane,
                                      const std::vector<std::string>& strings) {
    Strings(direction) = strings;
    // The pane keeps its own list, so a later search from another document leaves this one as it
    // is.
    if (pane != nullptr) {
        pane->GetFindState().strings = strings;
    }
}

void CfindSearchState::Load(CdataAppParam& app, int direction) {
    // LoadFindHistory takes a place for a window placement; what it puts there is dropped on
    // return.
    std::unique_ptr<WINDOWPLACEMENT> placement;
    Strings(direction).clear();
    app.LoadFindHistory(direction == 1 ? 1 : 0, &Strings(direction), &Flags(direction), &placement);
}

void CfindSearchState::Save(CdataAppParam& app, int direction) {
    app.SaveFindHistory(direction == 1 ? 1 : 0, Strings(direction), Flags(direction), nullptr);
}
