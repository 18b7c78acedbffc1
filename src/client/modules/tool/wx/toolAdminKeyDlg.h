// "管理者キーの確認": shows the user's own administrator key (empty when the
// shared-file service has none) and copies it to the clipboard; the dialog
// stays open until closed.
#pragma once

#include <wx/dialog.h>

#include "platform/clipboard.h"

class wxTextCtrl;

class CtoolAdminKeyDlg : public wxDialog {
  public:
    // Control ids.
    static constexpr int kIdKey = 6619;
    static constexpr int kIdCopy = 6620;

    // clipboard outlives the dialog.
    CtoolAdminKeyDlg(wxWindow* parent, plat::Clipboard& clipboard);

  private:
    void OnCopy(wxCommandEvent& event);

    plat::Clipboard& clipboard_;
    wxTextCtrl* key_ = nullptr;
};
