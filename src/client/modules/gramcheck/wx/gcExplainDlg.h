// The explanation of a finding (dialog 110), in the lines the review laid out.
#pragma once

#include <string>
#include <vector>
#include "platform/wx/dialogWx.h"

class CgcExplainDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdText = 3000 };

    CgcExplainDlg(wxWindow* parent, const std::vector<std::string>& lines);
};
