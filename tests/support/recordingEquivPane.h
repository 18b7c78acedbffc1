// The equivalents pane as the commands and the document view see it: it
// records what it is told and answers the choice the test sets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/modules/cmd/edit/cmdEquivPaneApi.h"
#include "components/mtbridge/mtBridgeDataWordList.h"
#include "components/mtbridge/mtBridgeParam.h"

// Stands in for the pane in both directions: what it is told becomes a short line in calls, and
// what it is asked is answered from public fields the test sets beforehand. The questions leave no
// line in calls. Lists are recorded by their size alone, so two lists of equal length read the
// same.
class RecordingEquivPane : public CcmdEquivPaneApi {
  public:
    bool IsVisible() override { return true; }
    void SetWordList(const CmtBridgeDataWordList& list, bool, bool, int, bool) override {
        calls.push_back("words " + std::to_string(list.GetCount()));
    }
    void SetHinshiList(const CmtBridgeDataWordList& list, bool, bool) override {
        calls.push_back("parts " + std::to_string(list.GetCount()));
    }
    void ClearList() override { calls.push_back("clear"); }
    void ShowBar() override { calls.push_back("show"); }
    void ClearYougoSearchResult() override { calls.push_back("clear terms"); }
    void SetYougoSearchResult(const CmtBridgeParam& guess, const CmtBridgeParam&, bool) override {
        // Counts the equivalents of the first parameter only; three of them give "terms 3".
        calls.push_back("terms " + std::to_string(guess.GetEquivArray().size()));
    }
    bool GetSelectedYougoSearchResult(DcmdTermHit* hit) override {
        // Without a choice hit is left untouched. A choice is not used up by reading it, so the
        // same one is answered until the test changes chosen.
        if (!chosen) {
            return false;
        }
        *hit = *chosen;
        return true;
    }
    void TrackPopupMenu(CeditNEditBase*, const std::vector<DcmdMenuItem>& items, int,
                        int) override {
        // Holds the latest menu only, while calls gains a line for each one shown.
        menu = items;
        calls.push_back("menu");
    }
    int GetNextEquivIndex() override { return nextEquiv; }
    bool EquivIsCanLearn() override { return equivCanLearn; }
    int GetNextHinshiIndex() override { return nextHinshi; }
    bool HinshiIsCanLearn() override { return hinshiCanLearn; }

    std::optional<DcmdTermHit> chosen;
    std::vector<std::string> calls;
    std::vector<DcmdMenuItem> menu;
    // What the user chose in the pane.
    int nextEquiv = -1;
    bool equivCanLearn = false;
    int nextHinshi = -1;
    bool hinshiCanLearn = false;
};
