/*
 * Builds the form for a new memory from the start values and checks the input when OK is pressed.
 * TransferDataFromWindow cleans the name through FileName, then the folder, and passes both with
 * the direction and the check box to create_. Its answer decides whether the dialog closes: a
 * false result leaves it open with what the user typed.
 */
#include "components/pellum400/wx/tmNewMemoryDialog.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

#include "components/pellum400/store/tmStore.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace pellum {

CtmNewMemoryDialog::CtmNewMemoryDialog(wxWindow* parent, const TmNewMemory& start, Create create)
    : platwx::Dialog(parent, plat::WxLiteral("翻訳メモリの新規作成")), create_(std::move(create)) {
    name_ = new wxTextCtrl(this, wxID_ANY, plat::WxFromSjis(start.name), wxDefaultPosition,
                           FromDIP(wxSize(240, -1)));
    direction_ = new wxChoice(this, wxID_ANY);
    direction_->Append(plat::WxLiteral("英日 (英語の原文)"));
    direction_->Append(plat::WxLiteral("日英 (日本語の原文)"));
    // Row 0 is English and row 1 Japanese; TransferDataFromWindow reads the rows back the same
    // way, so the order of the two Append calls matters. A start language other than Japanese
    // selects English.
    direction_->SetSelection(start.sourceLanguage == kTmLangJapanese ? 1 : 0);
    folder_ = new wxTextCtrl(this, wxID_ANY, plat::WxFromSjis(start.folder), wxDefaultPosition,
                             FromDIP(wxSize(320, -1)));
    auto* browse = new wxButton(this, wxID_ANY, plat::WxLiteral("参照(&B)..."));
    platwx::BindAfterClick(*browse, browse->GetId(), [this] { ChooseFolder(); });
    forRegistration_ =
        new wxCheckBox(this, wxID_ANY, plat::WxLiteral("新しい対訳をこの翻訳メモリに登録する(&R)"));
    forRegistration_->SetValue(start.forRegistration);

    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    folderRow->Add(folder_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    folderRow->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(2 * Gap(), Gap()));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("名前(&N):")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(name_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("方向(&D):")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(direction_, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("場所(&L):")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(folderRow, 1, wxEXPAND);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(grid, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(forRegistration_);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    name_->SetFocus();
}

// Trims blanks at both ends before the checks, so a name of blanks only counts as empty and " .a"
// is refused for its dot.
std::string CtmNewMemoryDialog::FileName(const wxString& typed) {
    wxString name = typed;
    name.Trim(true).Trim(false);
    // The name becomes the file's: no folder separator, no hidden or
    // relative name.
    if (name.empty() || name.Contains("/") || name.StartsWith(".") || name.Contains('\0')) {
        return {};
    }
    return plat::SjisFromWx(name);
}

// The toolkit calls this on OK and closes the dialog only if it returns true. Each refusal puts
// the focus on the field to correct.
bool CtmNewMemoryDialog::TransferDataFromWindow() {
    const std::string name = FileName(name_->GetValue());
    if (name.empty()) {
        wxMessageBox(
            plat::WxLiteral("翻訳メモリの名前を入力してください。名前はファイル名になるため、"
                            "「/」を含めたり「.」で始めたりはできません。"),
            GetTitle(), wxOK | wxICON_WARNING, this);
        name_->SetFocus();
        return false;
    }
    wxString folder = folder_->GetValue();
    folder.Trim(true).Trim(false);
    // "/data/tm//" becomes "/data/tm", while "/" alone stays, as it names the root folder.
    while (folder.size() > 1 && folder.EndsWith("/")) {
        folder.RemoveLast();
    }
    if (folder.empty()) {
        wxMessageBox(plat::WxLiteral("翻訳メモリを作る場所 (フォルダー) を入力してください。"),
                     GetTitle(), wxOK | wxICON_WARNING, this);
        folder_->SetFocus();
        return false;
    }
    const TmNewMemory memory{name, plat::SjisFromWx(folder),
                             direction_->GetSelection() == 1 ? kTmLangJapanese : kTmLangEnglish,
                             forRegistration_->GetValue()};
    // Without a create function the result is false and the dialog stays open.
    return create_ && create_(memory);
}

void CtmNewMemoryDialog::ChooseFolder() {
    wxDirDialog dialog(this, plat::WxLiteral("翻訳メモリを作る場所"), folder_->GetValue(),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // Cancel leaves the typed folder as it was.
    if (dialog.ShowModal() == wxID_OK) {
        folder_->SetValue(dialog.GetPath());
    }
}

}  // namespace pellum
