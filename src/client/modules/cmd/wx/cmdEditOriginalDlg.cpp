/*
 * Shows a text in a read-only, word-wrapped box that takes the extra room when the window grows.
 * The caller learns the answer from the modal result.
 */
#include "client/modules/cmd/wx/cmdEditOriginalDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CeditSetOriginalDlg::CeditSetOriginalDlg(wxWindow* parent, const std::string& text)
    : platwx::Dialog(parent, plat::WxLiteral("オリジナル文"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* edit =
        new wxTextCtrl(this, kIdText, plat::WxFromSjis(text), wxDefaultPosition,
                       FromDIP(wxSize(420, 160)), wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    wxStdDialogButtonSizer* buttons =
        ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("原文にセット(&S)"));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(edit, 1, wxEXPAND);
    SetContent(content, buttons);
    // The affirmative button has the focus instead of the text box, so the keyboard acts on it at
    // once.
    buttons->GetAffirmativeButton()->SetFocus();
}
