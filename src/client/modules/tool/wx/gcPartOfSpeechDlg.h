// The entry to the part-of-speech help of the English check (dialog 112):
// its contents button opens the page of the program's help.
#pragma once

#include <wx/dialog.h>

#include <string>

class CgcPartOfSpeechDlg : public wxDialog {
  public:
    CgcPartOfSpeechDlg(wxWindow* parent, const std::string& helpFolder);

  private:
    std::string page_;
};
