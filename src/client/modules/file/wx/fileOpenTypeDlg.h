// "翻訳種別が判定できません": asks for the translation direction of a file
// whose direction cannot be told from the file itself.
#pragma once

#include <wx/dialog.h>

#include <string>

class wxRadioButton;

class CfileOpenTypeDlg : public wxDialog {
  public:
    CfileOpenTypeDlg(wxWindow* parent, const std::string& path);
    // -1 none, 0 EJ, 1 JE.
    int GetDirection() const { return m_direction; }

  private:
    void OnOk(wxCommandEvent& event);

    wxRadioButton* m_ej = nullptr;
    wxRadioButton* m_je = nullptr;
    int m_direction = -1;
};
