/*
 * Lets the user pick an existing bookmark category or describe a new one, then bookmarks the
 * sentences that contain the extracted terms. UpdateControls enables the half that belongs to the
 * chosen radio button and decides whether OK is available; it runs after every change of a radio
 * button or the name. OnOk gathers the controls into one choice, SetYougoBookmarks applies it to
 * the store, and the dialog closes only when that succeeds.
 */
#include "client/modules/tool/wx/toolYougoExtractBookmarkDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/bookmark/bookmarkCategoryEdit.h"
#include "client/modules/bookmark/wx/bookmarkCategoryControls.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/opt/wx/optColorButton.h"
#include "client/modules/tool/yougo/toolYougoBookmark.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kMaxName = 128;

}  // namespace

CtoolYougoExtractBookmarkDlg::CtoolYougoExtractBookmarkDlg(wxWindow* parent, CdataNBase& store,
                                                           const CyougoExtractRecordList& records,
                                                           std::function<void()> redraw)
    : platwx::Dialog(parent, plat::WxLiteral("ブックマーク")),
      store_(store),
      records_(records),
      redraw_(std::move(redraw)) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(
        new wxStaticText(this, wxID_ANY,
                         plat::WxLiteral("抽出した用語が存在する文に、ブックマークをつけます")),
        0, wxBOTTOM, Margin());
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("分類："));
    wxWindow* box = group->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    // wxRB_GROUP starts a group that fresh_, created later without the style, joins. A radio
    // button created between them would become part of the same group.
    existing_ = new wxRadioButton(box, kIdExisting, plat::WxLiteral("既存の項目(&E)："),
                                  wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    categories_ = new CbookmarkCategoryComboBox(box, kIdCategories);
    grid->Add(existing_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(categories_, 1, wxEXPAND);
    fresh_ = new wxRadioButton(box, kIdNew, plat::WxLiteral("新規作成(&M)："));
    grid->Add(fresh_, 0, wxALIGN_CENTER_VERTICAL);
    // Fills the second cell beside the radio button, so that the name label starts a new row in
    // the two-column grid.
    grid->AddSpacer(0);
    nameLabel_ = new wxStaticText(box, wxID_ANY, plat::WxLiteral("名称(&N)："));
    name_ = new wxTextCtrl(box, kIdName);
    name_->SetMaxLength(kMaxName);
    grid->Add(nameLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(name_, 1, wxEXPAND);
    colorLabel_ = new wxStaticText(box, wxID_ANY, plat::WxLiteral("色(&C)："));
    color_ = new CoptColorButton(box, kIdColor, 0);
    grid->Add(colorLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT);
    grid->Add(color_, 0);
    grid->AddGrowableCol(1);
    group->Add(grid, 1, wxEXPAND | wxALL, Gap());
    content->Add(group, 0, wxEXPAND);

    categories_->ShowCategories(CbookmarkCategoryEdit(store_).Rows());
    // The store's current category is used as a position in the list, so the rows must come in the
    // store's order. Without categories the selection stays at -1, which OnOk checks.
    if (categories_->GetCount() > 0) {
        categories_->SetSelection(static_cast<int>(store_.GetCurrentCategory()));
    }
    existing_->SetValue(true);
    SetContent(content,
               ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("追加(&A)")));
    CentreOnParent();
    // Setting the radio button from code sends no event, so the first state is set by hand. It
    // comes after SetContent because the OK button, made by ButtonRow, is looked up by its id.
    UpdateControls();

    existing_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
    fresh_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateControls(); });
    name_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateControls(); });
    Bind(wxEVT_BUTTON, &CtoolYougoExtractBookmarkDlg::OnOk, this, wxID_OK);
}

void CtoolYougoExtractBookmarkDlg::UpdateControls() {
    const bool fresh = fresh_->GetValue();
    categories_->Enable(!fresh);
    for (wxWindow* w : std::initializer_list<wxWindow*>{nameLabel_, name_, colorLabel_, color_}) {
        w->Enable(fresh);
    }
    if (wxWindow* ok = FindWindow(wxID_OK)) {
        // An existing category needs no further input, while a new one needs a name: with an empty
        // name field OK is disabled until the first character is typed.
        ok->Enable(!fresh || !name_->GetValue().empty());
    }
}

void CtoolYougoExtractBookmarkDlg::OnOk(wxCommandEvent&) {
    DyougoBookmarkChoice choice;
    // Both halves are filled in regardless of the radio buttons, and newCategory tells which one
    // counts.
    choice.newCategory = fresh_->GetValue();
    choice.existing = categories_->GetSelection();
    choice.name = plat::SjisFromWx(name_->GetValue());
    choice.color = color_->GetColor();
    // OK is also enabled when there is no existing category to select, so this case ends here with
    // the dialog still open.
    if (!choice.newCategory && choice.existing < 0) {
        return;
    }
    // Only kDone leaves the switch. The other results return with the dialog open, so the user can
    // choose differently, and neither redraws.
    switch (SetYougoBookmarks(store_, records_, choice)) {
        case EyougoBookmarkResult::kTooManyCategories:
            MsgApiOrMainFrame(nullptr).Display(kMsgStyleWarning, YougoTooManyCategoriesText());
            return;
        case EyougoBookmarkResult::kRefused:
            return;
        case EyougoBookmarkResult::kDone:
            break;
    }
    // The callback is optional. It runs after the bookmarks are set, so the redrawing sees them.
    if (redraw_) {
        redraw_();
    }
    EndModal(wxID_OK);
}
