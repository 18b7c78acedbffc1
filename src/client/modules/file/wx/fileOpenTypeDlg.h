// "翻訳種別が判定できません": asks for the translation direction of a file
// whose direction cannot be told from the file itself.
#pragma once

#include <string>
#include "platform/wx/dialogWx.h"

class wxRadioButton;

class CfileOpenTypeDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdEj = 6000, kIdJe = 6001 };

    CfileOpenTypeDlg(wxWindow* parent, const std::string& path);
    // -1 none, 0 EJ, 1 JE.
    int GetDirection() const { return m_direction; }

  private:
    void OnOk(wxCommandEvent& event);

    wxRadioButton* m_ej = nullptr;
    wxRadioButton* m_je = nullptr;
    int m_direction = -1;
};
