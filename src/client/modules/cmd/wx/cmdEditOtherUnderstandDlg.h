// Dialog 735 "別解釈": the alternative translations in a list whose items
// are as tall as their word-wrapped text; the title counts the chosen one.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

class CeditOtherUnderstandList;

class CeditOtherUnderstandDlg : public wxDialog {
  public:
    CeditOtherUnderstandDlg(wxWindow* parent, const std::vector<std::string>& solutions);
    // The solution chosen; -1 when none.
    int GetChoice() const;

  private:
    void ShowPosition();

    CeditOtherUnderstandList* list_;
    int count_;
};
