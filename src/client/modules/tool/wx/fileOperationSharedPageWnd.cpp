/*
 * Builds the two panels of the sharing tab and moves values between their controls and the page
 * objects behind them. The page holds the state: ShowData asks it for the values, enable flags and
 * texts, and ReadControls stores the controls back into it. User actions on the fields, radio
 * buttons and push buttons end in Changed(), so the page has to be given its new data before that
 * call. Both windows keep only a reference to their page, which must therefore outlive them.
 */
#include "client/modules/tool/wx/fileOperationSharedPageWnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/file/wx/fileSelectFolderDlg.h"
#include "client/modules/tool/fileop/fileOperationEditSharedPage.h"
#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "client/modules/tool/fileop/fileOperationStartSharedPage.h"
#include "client/modules/tool/wx/fileOperationAddAdminDlg.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

// The administrators as rows: user account and computer of each key, read
// from the page when a row is drawn.
class CfileOperationAdminList : public wxListCtrl {
  public:
    // With wxLC_VIRTUAL the control stores no row text and calls OnGetItemText for what it draws.
    // Single selection lets OnRemove work with one row index.
    CfileOperationAdminList(wxWindow* parent, const CfileOperationEditSharedPage& page)
        : wxListCtrl(parent, CfileOperationEditSharedPageWnd::kIdList, wxDefaultPosition,
                     wxSize(320, 110),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
          page_(page) {
        InsertColumn(0, WxLiteral("ユーザ"), wxLIST_FORMAT_LEFT, 158);
        InsertColumn(1, WxLiteral("所属"), wxLIST_FORMAT_LEFT, 158);
    }

    // Has to run after each change of the administrators, because a virtual list knows only the
    // row count it was last told. The explicit Refresh redraws the rows even when the count stayed
    // the same but the keys differ.
    void Refill() {
        SetItemCount(static_cast<long>(page_.GetAdmins().size()));
        Refresh();
    }

  private:
    wxString OnGetItemText(long item, long column) const override {
        const auto& admins = page_.GetAdmins();
        // The page's list may have become shorter since the last Refill. With two administrators
        // left, a request for item 2 gives an empty cell instead of reading past the end.
        if (item < 0 || static_cast<size_t>(item) >= admins.size()) {
            return {};
        }
        // The key is parsed anew for each cell drawn. A key that yields no name leaves its cell
        // blank, while the row stays and keeps its index.
        CadminInfoParser parser(admins[static_cast<size_t>(item)]);
        std::string text;
        const bool ok =
            column == 0 ? parser.ExtractUserAccount(&text) : parser.ExtractNetBiosName(&text);
        return ok ? WxFromSjis(text) : wxString();
    }

    const CfileOperationEditSharedPage& page_;
};

CfileOperationStartSharedPageWnd::CfileOperationStartSharedPageWnd(
    wxWindow* parent, CfileOperationStartSharedPage& page)
    : CfileOperationPageWnd(parent), page_(page) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, WxLiteral("共有を開始します")), 0, wxALL, 8);
    auto* target = new wxStaticBoxSizer(wxHORIZONTAL, this, WxLiteral("公開先"));
    wxWindow* box = target->GetStaticBox();
    folder_ = new wxTextCtrl(box, kIdFolder, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    auto* browse = new wxButton(box, kIdBrowse, WxLiteral("フォルダ選択(&O)..."));
    target->Add(new wxStaticText(box, wxID_ANY, WxLiteral("フォルダ(&J)：")), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 4);
    target->Add(folder_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    target->Add(browse, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(target, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    admin_ = new wxCheckBox(this, kIdAdmin, WxLiteral("管理者になる(&L)"));
    top->Add(admin_, 0, wxALL, 10);
    SetSizer(top);

    folder_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
    admin_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });
    platwx::BindAfterClick(*browse, browse->GetId(), [this] {
        // OnBrowse never looks at its event, so an empty one is enough here.
        wxCommandEvent event;
        OnBrowse(event);
    });
    page_.SetOwnerWindow(this);
    // ShowData uses folder_ and admin_, so it can run only after both have been created.
    ShowData();
}

void CfileOperationStartSharedPageWnd::ReadControls() {
    page_.m_strDstDirPath = SjisFromWx(folder_->GetValue());
    page_.m_bAdminLock = admin_->GetValue() ? 1 : 0;
}

void CfileOperationStartSharedPageWnd::ShowData() {
    // Rewriting an unchanged text would move the caret while the user types. ChangeValue, unlike
    // SetValue, sends no wxEVT_TEXT, so showing the data does not trigger Changed() again.
    if (SjisFromWx(folder_->GetValue()) != page_.m_strDstDirPath) {
        folder_->ChangeValue(WxFromSjis(page_.m_strDstDirPath));
    }
    admin_->SetValue(page_.m_bAdminLock != 0);
}

// Takes the typed folder first, so the selection dialog starts from what the field shows now. Any
// dialog result other than 1 leaves that folder in place.
void CfileOperationStartSharedPageWnd::OnBrowse(wxCommandEvent&) {
    ReadControls();
    std::string initial;
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    // The dialog starts from the local form of a network path. Without a manager, or when the path
    // has no local form, it gets the path as it was typed.
    if (mgr == nullptr || !mgr->UNC2LocalPath(page_.m_strDstDirPath, initial)) {
        initial = page_.m_strDstDirPath;
    }
    CfileSelectFolderDlg dialog(plat::Sjis("公開先のフォルダを選択して下さい"), initial, this);
    if (dialog.DoModal() != 1) {
        return;
    }
    // A folder on a network file system is named in its network form.
    std::string chosen = dialog.GetFolder();
    std::string unc;
    if (mgr != nullptr && mgr->Local2UNCPath(chosen, unc)) {
        chosen = unc;
    }
    page_.m_strDstDirPath = chosen;
    // The new folder must reach the text control before Changed(), which takes the controls'
    // values into the page. In the other order the old text would overwrite the choice.
    ShowData();
    Changed();
}

CfileOperationEditSharedPageWnd::CfileOperationEditSharedPageWnd(wxWindow* parent,
                                                                 CfileOperationEditSharedPage& page)
    : CfileOperationPageWnd(parent), page_(page) {
    auto* kind = new wxStaticBoxSizer(wxVERTICAL, this, WxLiteral("操作の種類"));
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens the group and stop_ joins it by being created next, so selecting one clears
    // the other. A radio button created between them would join the group too.
    change_ = new wxRadioButton(kind->GetStaticBox(), kIdChange, WxLiteral("管理者の変更(&M)"),
                                wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    stop_ = new wxRadioButton(kind->GetStaticBox(), kIdStop, WxLiteral("共有解除(&R)"));
    radios->Add(change_, 0, wxRIGHT, 16);
    radios->Add(stop_);
    kind->Add(radios, 0, wxALL, 4);
    reason_ = new wxStaticText(kind->GetStaticBox(), kIdReason, wxEmptyString);
    kind->Add(reason_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);

    auto* admins = new wxStaticBoxSizer(wxHORIZONTAL, this, WxLiteral("現在の管理者"));
    group_ = admins->GetStaticBox();
    // The list and the three buttons are children of the static box, so disabling the box in
    // ShowData makes them all unusable, whatever their own enable flags are.
    list_ = new CfileOperationAdminList(group_, page_);
    admins->Add(list_, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    become_ = new wxButton(group_, kIdBecome, WxLiteral("管理者になる(&B)"));
    add_ = new wxButton(group_, kIdAdd, WxLiteral("追加(&A)"));
    remove_ = new wxButton(group_, kIdRemove, WxLiteral("削除(&D)"));
    for (wxButton* button : {become_, add_, remove_}) {
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    }
    admins->Add(buttons, 0, wxALL, 4);
    readFailed_ = new wxStaticText(this, kIdReadFailed, WxFromSjis(page_.GetReadFailedText()));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(kind, 0, wxEXPAND | wxALL, 6);
    top->Add(admins, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    top->Add(readFailed_, 0, wxALL, 6);
    SetSizer(top);

    change_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Changed(); });
    stop_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Changed(); });
    become_->Bind(wxEVT_BUTTON, &CfileOperationEditSharedPageWnd::OnBecome, this);
    platwx::BindAfterClick(*add_, add_->GetId(), [this] {
        wxCommandEvent event;
        OnAdd(event);
    });
    remove_->Bind(wxEVT_BUTTON, &CfileOperationEditSharedPageWnd::OnRemove, this);
    // Selecting a row changes no value of the page, since OnRemove reads the selection from the
    // list itself. The controls are therefore only refreshed, without Changed().
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowData(); });
    page_.SetOwnerWindow(this);
    ShowData();
}

// Only stop_ is examined; whenever it is not set, the operation counts as changing the
// administrators. Edits of the administrator list are not collected here, because the buttons
// apply them to the page directly.
void CfileOperationEditSharedPageWnd::ReadControls() {
    page_.m_nOperationType = stop_->GetValue() ? CfileOperationEditSharedPage::kStopSharing
                                               : CfileOperationEditSharedPage::kChangeAdmins;
}

void CfileOperationEditSharedPageWnd::ShowData() {
    const bool changing = page_.m_nOperationType == CfileOperationEditSharedPage::kChangeAdmins;
    // SetValue on a radio button sends no wxEVT_RADIOBUTTON, so these two lines do not lead back
    // into Changed().
    change_->SetValue(changing);
    stop_->SetValue(!changing);
    change_->Enable(page_.IsChangeAdminsEnabled());
    reason_->SetLabel(WxFromSjis(page_.GetReasonText()));
    readFailed_->SetLabel(WxFromSjis(page_.GetReadFailedText()));
    // Refilled on every call, so an administrator added or removed in the page appears as soon as
    // the data is shown.
    list_->Refill();
    group_->Enable(page_.IsAdminListEnabled());
    list_->Enable(page_.IsAdminListEnabled());
    become_->Enable(page_.IsBecomeAdminEnabled());
    add_->Enable(page_.IsAddEnabled());
    remove_->Enable(page_.IsRemoveEnabled());
}

void CfileOperationEditSharedPageWnd::OnBecome(wxCommandEvent&) {
    page_.BecomeAdmin();
    Changed();
}

void CfileOperationEditSharedPageWnd::OnAdd(wxCommandEvent&) {
    CfileOperationAddAdminDlg dialog(this, MsgApiOrMainFrame(nullptr));
    if (dialog.ShowModal() == wxID_OK) {
        page_.AddAdmin(dialog.GetAdminKey());
    }
    // Also reached after a cancelled dialog, when the page's list is as before and the controls
    // are merely brought up to date.
    Changed();
}

void CfileOperationEditSharedPageWnd::OnRemove(wxCommandEvent&) {
    // Starting at -1 makes the search include row 0, and -1 comes back when nothing is selected.
    // Rows are drawn in the order of GetAdmins(), so the row number is also the index to remove.
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0) {
        page_.RemoveAdmin(static_cast<size_t>(row));
        // Otherwise the mark would pass to the next administrator: after removing row 1 of three,
        // the former row 2 stands at index 1. The list still has its old item count here, so the
        // row number is valid even for the last row.
        list_->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    Changed();
}
