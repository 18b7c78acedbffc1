// Dialog 735 "別解釈": the alternative translations in a list whose items
// are as tall as their word-wrapped text; the title counts the chosen one.
#pragma once

#include <string>
#include <vector>
#include "platform/wx/dialogWx.h"

class CeditOtherUnderstandList;

class CeditOtherUnderstandDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdList = 6015, kIdListLabel = 6016 };

    CeditOtherUnderstandDlg(wxWindow* parent, const std::vector<std::string>& solutions);
    // The solution chosen; -1 when none.
    int GetChoice() const;

  private:
    void ShowPosition();

    CeditOtherUnderstandList* list_;
    int count_;
};
