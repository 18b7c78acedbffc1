/*
 * Edits a document's bookmark categories in a modal dialog. The edits go to edit_, built from the
 * store in the constructor, while the list control only shows its rows and supplies the selected
 * row number. Each successful add, change or delete alters edit_ first and then hands its rows to
 * the list again, so a list row number can serve as an index into edit_. The store and the
 * settings are handed to edit_.Apply when OK is pressed.
 */
#include "client/modules/tool/wx/bookmarkCategoryDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "client/modules/tool/wx/bookmarkCategoryControls.h"
#include "client/modules/tool/wx/bookmarkCategoryEditDlg.h"
#include "client/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "platform/wx/afterClickWx.h"

namespace {

// Decodes explicitly as UTF-8, because a plain wxString made from a char literal would go by the
// current locale.
wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CbookmarkCategoryDlg::CbookmarkCategoryDlg(wxWindow* parent, CdataNBase& store, CdataAppParam* app)
    : wxDialog(parent, wxID_ANY, U("ブックマーク：分類の編集")),
      store_(store),
      app_(app),
      edit_(store) {
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, U("分類一覧："));
    list_ = new CbookmarkCategoryList(group->GetStaticBox(), kIdList);
    group->Add(list_, 1, wxEXPAND | wxALL, 6);
    auto* side = new wxBoxSizer(wxVERTICAL);
    add_ = new wxButton(group->GetStaticBox(), kIdAdd, U("追加(&N)"));
    change_ = new wxButton(group->GetStaticBox(), kIdChange, U("変更(&E)"));
    delete_ = new wxButton(group->GetStaticBox(), kIdDelete, U("削除(&D)"));
    for (wxButton* b : {add_, change_, delete_}) {
        side->Add(b, 0, wxEXPAND | wxBOTTOM, 6);
    }
    group->Add(side, 0, wxALL, 6);
    wxButton* ok = nullptr;
    wxSizer* buttons = OkCancelRow(this, "OK", &ok);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    // The list is filled before UpdateButtons runs, which reads the selection from it.
    list_->ShowRows(edit_.Rows());
    list_->SetFocus();
    UpdateButtons();

    platwx::BindAfterClick(*this, kIdAdd, [this] { OnAdd(); });
    platwx::BindAfterClick(*this, kIdChange, [this] { OnChange(); });
    platwx::BindAfterClick(*this, kIdDelete, [this] { OnDelete(); });
    // Takes the place of wxDialog's own OK handling, which would end the dialog whatever Apply
    // returned.
    Bind(wxEVT_BUTTON, &CbookmarkCategoryDlg::OnOk, this, wxID_OK);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnChange(); });
}

void CbookmarkCategoryDlg::UpdateButtons() {
    const bool selected = list_->GetSelectedRow() >= 0;
    add_->Enable(edit_.CanAdd());
    change_->Enable(selected);
    delete_->Enable(selected);
}

// Passes -1 to OtherNames where OnChange passes its row, since a new category has no row yet.
void CbookmarkCategoryDlg::OnAdd() {
    if (!edit_.CanAdd()) {
        return;
    }
    CbookmarkCategoryEditDlg dialog(this, nullptr, 0, edit_.OtherNames(-1));
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    edit_.Add(dialog.GetCategoryName(), dialog.GetCategoryColor());
    list_->ShowRows(edit_.Rows());
    UpdateButtons();
}

// Activating a list item gets here without the button, so the row is checked again and not left to
// the button's state.
void CbookmarkCategoryDlg::OnChange() {
    const int row = list_->GetSelectedRow();
    if (!edit_.IsRow(row)) {
        return;
    }
    const DbookmarkCategoryRow& current = edit_.Rows()[row];
    CbookmarkCategoryEditDlg dialog(this, &current.name, current.color, edit_.OtherNames(row));
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    edit_.Change(row, dialog.GetCategoryName(), dialog.GetCategoryColor());
    list_->ShowRows(edit_.Rows());
}

// Hands over the selected row unchecked and relies on the result: on false the warning is shown
// and the list stays as it is.
void CbookmarkCategoryDlg::OnDelete() {
    if (!edit_.Delete(list_->GetSelectedRow())) {
        MsgApiOrMainFrame(nullptr).Display(kMsgStyleWarning,
                                           CbookmarkCategoryEdit::DeleteRefusal());
        return;
    }
    list_->ShowRows(edit_.Rows());
    UpdateButtons();
}

// When Apply returns 0 the dialog stays open with edit_ still in place, so the user can go on or
// cancel.
void CbookmarkCategoryDlg::OnOk(wxCommandEvent&) {
    if (edit_.Apply(store_, list_->GetSelectedRow(), app_) != 0) {
        EndModal(wxID_OK);
    }
}
