// Dialog 736 "オリジナル文": the sentence as it was read, read-only, with a
// button that sets it as the source.
#pragma once

#include <string>
#include "platform/wx/dialogWx.h"

class CeditSetOriginalDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdText = 6290 };

    CeditSetOriginalDlg(wxWindow* parent, const std::string& text);
};
