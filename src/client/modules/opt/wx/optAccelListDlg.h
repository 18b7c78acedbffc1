// CoptAccelListDlg: "アクセラレータキーの一覧", every key of the key set
// being edited with the menu group and name of its command, and its output
// to an aligned text file or a comma-separated file. It changes nothing.
#pragma once

#include <functional>
#include <vector>

#include "client/modules/opt/accel/optAccelList.h"
#include "platform/wx/dialogWx.h"

class wxListCtrl;

class CoptAccelListDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdList = 6378,
        kIdTextOutput = 6568,
    };

    using Ask = std::function<int(const wxString& text, const wxString& caption, long style)>;

    CoptAccelListDlg(wxWindow* parent, const CoptAccelData& keys, const CoptAccelMenuData& menus,
                     Ask ask);

    wxListCtrl* List() const { return list_; }
    const std::vector<DoptAccelListRow>& Rows() const { return rows_; }

  private:
    void ResizeColumns();
    void OnTextOutput();

    wxListCtrl* list_ = nullptr;
    std::vector<DoptAccelListRow> rows_;
    Ask ask_;
};
