/*
 * Shows the memory names in a list and sizes the window so that its title fits. A double click
 * ends the dialog as OK does, and the caller reads the chosen row through Selection.
 */
#include "components/pellum400/wx/tmExportChoiceDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/wx/showSizeWx.h"
#include "platform/wx/sjisWxText.h"

namespace pellum {

namespace {

// Room the window manager takes from the title bar for its buttons.
constexpr int kTitleBarButtons = 96;

}  // namespace

CtmExportChoiceDialog::CtmExportChoiceDialog(wxWindow* parent, const wxArrayString& names)
    : platwx::Dialog(parent, plat::WxLiteral("TMXファイルへのエクスポート"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(-1, 160)), names,
                          wxLB_SINGLE);
    // With no names nothing is selected, and Selection gives wxNOT_FOUND.
    if (!names.empty()) {
        list_->SetSelection(0);
    }
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { EndModal(wxID_OK); });
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(
        new wxStaticText(this, wxID_ANY, plat::WxLiteral("エクスポートする翻訳メモリ(&M):")), 0,
        wxBOTTOM, Gap());
    content->Add(list_, 1, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    // The title is drawn in a bold font beside the window's own buttons.
    wxFont bold = GetFont().Bold();
    const int titleWidth = GetTextExtent(GetTitle()).x;
    int boldWidth = 0;
    GetTextExtent(GetTitle(), &boldWidth, nullptr, nullptr, nullptr, &bold);
    // The wider of the two measurements counts: 200 pixels plain and 220 bold give 316 at normal
    // scale. A window already wider than that keeps its width.
    const int width = std::max(titleWidth, boldWidth) + FromDIP(kTitleBarButtons);
    const wxSize size(std::max(GetSize().x, width), GetSize().y);
    SetMinSize(size);
    platwx::SetSizeBeforeShow(*this, size);
    CentreOnParent();
    list_->SetFocus();
}

}  // namespace pellum
