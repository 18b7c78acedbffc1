// "管理者の追加": asks for another user's administrator key. "追加" is
// enabled while the key is not empty and ends the dialog with wxID_OK only
// for a key of valid form (the shared-file service's rule); another key gets
// the message and the dialog stays open.
#pragma once

#include <string>
#include "platform/wx/dialogWx.h"

class CmsgApi;
class wxButton;
class wxTextCtrl;

class CfileOperationAddAdminDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdKey = 6616, kIdIcon = 6680 };

    CfileOperationAddAdminDlg(wxWindow* parent, CmsgApi& messages);

    // The key as typed (Shift-JIS).
    std::string GetAdminKey() const { return key_; }

  private:
    void OnKeyChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    CmsgApi& messages_;
    wxTextCtrl* edit_ = nullptr;
    wxButton* add_ = nullptr;
    std::string key_;
};
