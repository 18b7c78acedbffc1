/*
 * Runs the category editor on a working copy: edit_ is built from the store, the three buttons
 * change only that copy, and OK applies it. After a successful change the list is filled again
 * from edit_.Rows(), so the selected row number can be used directly as an index into the copy.
 * Cancel needs no undoing, since the store is not written before OnOk.
 */
#include "client/modules/bookmark/wx/bookmarkCategoryDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "client/modules/bookmark/wx/bookmarkCategoryControls.h"
#include "client/modules/bookmark/wx/bookmarkCategoryEditDlg.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {}  // namespace

CbookmarkCategoryDlg::CbookmarkCategoryDlg(wxWindow* parent, CdataNBase& store, CdataAppParam* app)
    : platwx::Dialog(parent, plat::WxLiteral("ブックマーク：分類の編集")),
      store_(store),
      app_(app),
      edit_(store) {
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, plat::WxLiteral("分類一覧："));
    list_ = new CbookmarkCategoryList(group->GetStaticBox(), kIdList);
    group->Add(list_, 1, wxEXPAND | wxALL, Gap());
    auto* side = new wxBoxSizer(wxVERTICAL);
    add_ = new wxButton(group->GetStaticBox(), kIdAdd, plat::WxLiteral("追加(&N)"));
    change_ = new wxButton(group->GetStaticBox(), kIdChange, plat::WxLiteral("変更(&E)"));
    delete_ = new wxButton(group->GetStaticBox(), kIdDelete, plat::WxLiteral("削除(&D)"));
    for (wxButton* b : {add_, change_, delete_}) {
        side->Add(b, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    group->Add(side, 0, wxALL, Gap());
    SetContent(group, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    CentreOnParent();
    list_->ShowRows(edit_.Rows());
    list_->SetFocus();
    // Sets the first button states by hand, as the selection events are bound only further down.
    UpdateButtons();

    platwx::BindAfterClick(*this, kIdAdd, [this] { OnAdd(); });
    platwx::BindAfterClick(*this, kIdChange, [this] { OnChange(); });
    platwx::BindAfterClick(*this, kIdDelete, [this] { OnDelete(); });
    Bind(wxEVT_BUTTON, &CbookmarkCategoryDlg::OnOk, this, wxID_OK);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnChange(); });
}

// Adding depends on the copy alone, changing and deleting on the selection. Both can change
// independently, so this runs after rows are added or deleted and on each selection event.
void CbookmarkCategoryDlg::UpdateButtons() {
    const bool selected = list_->GetSelectedRow() >= 0;
    add_->Enable(edit_.CanAdd());
    change_->Enable(selected);
    delete_->Enable(selected);
}

void CbookmarkCategoryDlg::OnAdd() {
    if (!edit_.CanAdd()) {
        return;
    }
    // A null name puts the dialog in add mode, and -1 stands for a category that has no row yet.
    CbookmarkCategoryEditDlg dialog(this, nullptr, 0, edit_.OtherNames(-1));
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    edit_.Add(dialog.GetCategoryName(), dialog.GetCategoryColor());
    list_->ShowRows(edit_.Rows());
    UpdateButtons();
}

// Reached from the button and from activating a row, so the row is checked here rather than left
// to the button's state; -1 means nothing is selected.
void CbookmarkCategoryDlg::OnChange() {
    const int row = list_->GetSelectedRow();
    if (!edit_.IsRow(row)) {
        return;
    }
    const DbookmarkCategoryRow& current = edit_.Rows()[row];
    // The dialog copies the name and colour, so the row in edit_ stays as it was unless OK is
    // pressed.
    CbookmarkCategoryEditDlg dialog(this, &current.name, current.color, edit_.OtherNames(row));
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    edit_.Change(row, dialog.GetCategoryName(), dialog.GetCategoryColor());
    list_->ShowRows(edit_.Rows());
}

void CbookmarkCategoryDlg::OnDelete() {
    // A refused deletion leaves the list as it is and only shows the reason.
    if (!edit_.Delete(list_->GetSelectedRow())) {
        MsgApiOrMainFrame(nullptr).Display(kMsgStyleWarning,
                                           CbookmarkCategoryEdit::DeleteRefusal());
        return;
    }
    list_->ShowRows(edit_.Rows());
    // Deleting the last row leaves no selection, which has to disable the change and delete
    // buttons.
    UpdateButtons();
}

void CbookmarkCategoryDlg::OnOk(wxCommandEvent&) {
    // A result of 0 keeps the dialog open with the edited copy intact. The selected row is passed
    // along and may be -1.
    if (edit_.Apply(store_, list_->GetSelectedRow(), app_) != 0) {
        EndModal(wxID_OK);
    }
}
