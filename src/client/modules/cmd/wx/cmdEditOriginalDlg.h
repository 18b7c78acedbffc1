// Dialog 736 "オリジナル文": the sentence as it was read, read-only, with a
// button that sets it as the source.
#pragma once

#include <wx/dialog.h>

#include <string>

class CeditSetOriginalDlg : public wxDialog {
  public:
    CeditSetOriginalDlg(wxWindow* parent, const std::string& text);
};
