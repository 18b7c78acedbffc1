/*
 * Edits one category's name and colour, with the caller reading the result through the getters
 * after ShowModal returns wxID_OK. The controls hold the user's input, while name_ and color_ keep
 * the starting values until OnOk has accepted the name. The name is converted to Shift-JIS before
 * it is checked, so it is compared in the same encoding as others_.
 */
#include "client/modules/bookmark/wx/bookmarkCategoryEditDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/bookmark/bookmarkCategoryEdit.h"
#include "client/modules/bookmark/wx/bookmarkCategoryControls.h"
#include "client/modules/opt/wx/optColorButton.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Limits what the text control counts, not bytes: 128 kanji become 256 bytes in Shift-JIS.
constexpr int kMaxName = 128;

}  // namespace

CbookmarkCategoryEditDlg::CbookmarkCategoryEditDlg(wxWindow* parent, const std::string* name,
                                                   std::uint32_t color,
                                                   std::vector<std::string> otherNames)
    : platwx::Dialog(parent, plat::WxLiteral(name == nullptr ? "ブックマーク：分類の追加"
                                                             : "ブックマーク：分類の変更")),
      name_(name != nullptr ? *name : std::string()),
      color_(color),
      others_(std::move(otherNames)) {
    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("名称(&N)：")), 0,
              wxALIGN_CENTER_VERTICAL);
    nameEdit_ = new wxTextCtrl(this, kIdName, plat::WxFromSjis(name_), wxDefaultPosition,
                               wxSize(FromDIP(220), -1));
    nameEdit_->SetMaxLength(kMaxName);
    grid->Add(nameEdit_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("色(&C)：")), 0,
              wxALIGN_CENTER_VERTICAL);
    colorButton_ = new CoptColorButton(this, kIdColor, color);
    grid->Add(colorButton_, 0);
    wxStdDialogButtonSizer* buttons =
        ButtonRow(platwx::kButtonOk | platwx::kButtonCancel,
                  plat::WxLiteral(name == nullptr ? "作成(&M)" : "変更(&M)"));
    // Needed before UpdateOk below, which uses the button at once.
    ok_ = buttons->GetAffirmativeButton();
    SetContent(grid, buttons);
    CentreOnParent();
    // In add mode the field starts empty, so the button starts disabled.
    UpdateOk();
    // Typing goes to the name as soon as the window is there.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        // Lets the default dialog initialisation run as well; without it this handler would
        // replace it.
        event.Skip();
        nameEdit_->SetFocus();
        nameEdit_->SetInsertionPointEnd();
    });

    nameEdit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOk(); });
    Bind(wxEVT_BUTTON, &CbookmarkCategoryEditDlg::OnOk, this, wxID_OK);
}

void CbookmarkCategoryEditDlg::UpdateOk() {
    ok_->Enable(!nameEdit_->GetValue().empty());
}

void CbookmarkCategoryEditDlg::OnOk(wxCommandEvent&) {
    const std::string name = plat::SjisFromWx(nameEdit_->GetValue());
    // Checked again after the conversion, as the button's state reflects only the unconverted
    // text.
    if (name.empty()) {
        return;
    }
    // A duplicate keeps the dialog open and returns the focus to the name for correction.
    if (IsDuplicateCategoryName(name, others_)) {
        MsgApiOrMainFrame(nullptr).Display(kMsgStyleCaution, DuplicateCategoryNameText());
        nameEdit_->SetFocus();
        return;
    }
    // Stored only after both checks, so a refused name never reaches the getters.
    name_ = name;
    color_ = colorButton_->GetColor();
    EndModal(wxID_OK);
}
