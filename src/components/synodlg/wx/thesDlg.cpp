/*
 * Builds the thesaurus dialog and runs it for Cthes. The edit box alone holds the result: picks in
 * the list are copied into it, and GetWord reads it back when the dialog ends with OK.
 */
#include "components/synodlg/wx/thesDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CthesDlg::CthesDlg(wxWindow* parent, const std::string& word,
                   const std::vector<std::string>& candidates)
    : platwx::Dialog(parent, plat::WxLiteral("類語辞書"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    word_ = new wxTextCtrl(this, wxID_ANY, plat::WxFromSjis(word));
    list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(280, 200)));
    for (const std::string& candidate : candidates) {
        list_->Append(plat::WxFromSjis(candidate));
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("語(&W):")), 0, wxBOTTOM, Gap());
    content->Add(word_, 0, wxEXPAND | wxBOTTOM, Margin());
    // The list's label also tells the user when there are no candidates.
    content->Add(
        new wxStaticText(
            this, wxID_ANY,
            plat::WxLiteral(candidates.empty() ? "類語(&L): 見つかりませんでした" : "類語(&L):")),
        0, wxBOTTOM, Gap());
    content->Add(list_, 1, wxEXPAND);
    SetContent(content,
               ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("置換(&R)")));

    // The list selects its first word by itself when the focus comes to it
    // by Tab; only a word the user picks with a key or the mouse goes to the
    // box, and the list shows no pick the box does not hold.
    auto picking = [this](wxEvent& event) {
        // Set before the list handles the key or click, so the selection event that follows
        // already sees it. It stays set for the life of the dialog.
        userPicks_ = true;
        // Without Skip the list would not get the key or click and could select nothing.
        event.Skip();
    };
    list_->Bind(wxEVT_KEY_DOWN, picking);
    list_->Bind(wxEVT_LEFT_DOWN, picking);
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) {
        if (userPicks_) {
            // ChangeValue, unlike SetValue, sends no text event.
            word_->ChangeValue(event.GetString());
        } else {
            list_->SetSelection(wxNOT_FOUND);
        }
    });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        // Copied before the dialog ends, because the caller takes the word from the box.
        word_->ChangeValue(event.GetString());
        EndModal(wxID_OK);
    });
    // The word starts focused and selected, so typing replaces it at once.
    word_->SetFocus();
    word_->SelectAll();
}

std::string CthesDlg::GetWord() const {
    return plat::SjisFromWx(word_->GetValue());
}

std::optional<std::string> CthesWxChooser::Choose(const void* owner, const std::string& word,
                                                  const std::vector<std::string>& candidates) {
    // Without a windowOf_ function the dialog gets a null parent.
    CthesDlg dialog(windowOf_ ? windowOf_(owner) : nullptr, word, candidates);
    if (dialog.ShowModal() != wxID_OK) {
        // Cancel gives nullopt, while OK on an emptied box gives an empty string; Cthes treats
        // both as no choice.
        return std::nullopt;
    }
    return dialog.GetWord();
}
