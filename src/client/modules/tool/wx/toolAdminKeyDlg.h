// "管理者キーの確認": shows the user's own administrator key (empty when the
// shared-file service has none) and copies it to the clipboard; the dialog
// stays open until closed.
#pragma once

#include "platform/clipboard.h"
#include "platform/wx/dialogWx.h"

class wxTextCtrl;

class CtoolAdminKeyDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdKey = 6619, kIdCopy = 6620 };

    // clipboard outlives the dialog.
    CtoolAdminKeyDlg(wxWindow* parent, plat::Clipboard& clipboard);

  private:
    void OnCopy(wxCommandEvent& event);

    plat::Clipboard& clipboard_;
    wxTextCtrl* key_ = nullptr;
};
