// The entry to the part-of-speech help of the English check (dialog 112):
// its contents button opens the page of the program's help.
#pragma once

#include <string>
#include "platform/wx/dialogWx.h"

class CgcPartOfSpeechDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdContents = 4014 };

    CgcPartOfSpeechDlg(wxWindow* parent, const std::string& helpFolder);

  private:
    std::string page_;
};
