#include "components/synodlg/wx/thesDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CthesDlg::CthesDlg(wxWindow* parent, const std::string& word,
                   const std::vector<std::string>& candidates)
    : wxDialog(parent, wxID_ANY, plat::WxLiteral("類語辞書"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    word_ = new wxTextCtrl(this, wxID_ANY, plat::WxFromSjis(word));
    list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(280, 200));
    for (const std::string& candidate : candidates) {
        list_->Append(plat::WxFromSjis(candidate));
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("語(&W):")), 0,
             wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(word_, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY,
                              plat::WxLiteral(candidates.empty() ? "類語(&L): 見つかりませんでした"
                                                                 : "類語(&L):")),
             0, wxLEFT | wxRIGHT, 8);
    top->Add(list_, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* replace = new wxButton(this, wxID_OK, plat::WxLiteral("置換(&R)"));
    replace->SetDefault();
    buttons->Add(replace);
    buttons->Add(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")), 0, wxLEFT, 4);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);

    list_->Bind(wxEVT_LISTBOX,
                [this](wxCommandEvent& event) { word_->ChangeValue(event.GetString()); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        word_->ChangeValue(event.GetString());
        EndModal(wxID_OK);
    });
    word_->SetFocus();
    word_->SelectAll();
}

std::string CthesDlg::GetWord() const {
    return plat::SjisFromWx(word_->GetValue());
}

std::optional<std::string> CthesWxChooser::Choose(const void* owner, const std::string& word,
                                                  const std::vector<std::string>& candidates) {
    CthesDlg dialog(windowOf_ ? windowOf_(owner) : nullptr, word, candidates);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetWord();
}
