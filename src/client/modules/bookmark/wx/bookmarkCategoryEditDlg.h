// "ブックマーク：分類の追加" / "ブックマーク：分類の変更": the name and colour
// of one bookmark category; a name another category has is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>
#include "platform/wx/dialogWx.h"

class CoptColorButton;
class wxButton;
class wxTextCtrl;

class CbookmarkCategoryEditDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdName = 6638, kIdColor = 6650 };

    // Add mode without a name. Texts are Shift-JIS.
    CbookmarkCategoryEditDlg(wxWindow* parent, const std::string* name, std::uint32_t color,
                             std::vector<std::string> otherNames);

    const std::string& GetCategoryName() const { return name_; }
    std::uint32_t GetCategoryColor() const { return color_; }

  private:
    void OnOk(wxCommandEvent& event);
    void UpdateOk();

    std::string name_;
    std::uint32_t color_;
    std::vector<std::string> others_;
    wxTextCtrl* nameEdit_ = nullptr;
    CoptColorButton* colorButton_ = nullptr;
    wxButton* ok_ = nullptr;
};
