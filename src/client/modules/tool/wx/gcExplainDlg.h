// The explanation of a finding (dialog 110), in the lines the review laid out.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

class CgcExplainDlg : public wxDialog {
  public:
    CgcExplainDlg(wxWindow* parent, const std::vector<std::string>& lines);
};
