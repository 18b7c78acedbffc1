/*
 * Shows every box through ShowDefwordMessage, which finds an owner, converts the text and gives
 * the buttons Japanese labels.
 */
#include "client/modules/defword/wx/defwordMessages.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "platform/codePage.h"
#include "platform/wx/messageButtonsWx.h"
#include "platform/wx/sjisWxText.h"

int ShowDefwordMessage(wxWindow* owner, const std::string& text, long style) {
    if (owner == nullptr) {
        owner = wxGetActiveWindow();
    }
    // No window may be active, for example while another application is in front; the top window
    // then serves as owner.
    if (owner == nullptr && wxTheApp != nullptr) {
        owner = wxTheApp->GetTopWindow();
    }
    wxMessageDialog dialog(owner, plat::WxFromSjis(text), plat::WxLiteral("定義語"), style);
    platwx::JapaneseButtons(dialog);
    return dialog.ShowModal();
}

void ShowDefwordLimitMessage(wxWindow* owner) {
    ShowDefwordMessage(owner, plat::Sjis("定義語の登録は256件までです。\nこれ以上登録できません。"),
                       wxOK | wxICON_WARNING);
}

bool AskDefwordOverwrite(wxWindow* owner, const std::string& headword) {
    const std::string text = "\"" + headword + "\"" +
                             plat::Sjis(" は、すでに登録されています。\n内容を上書きしますか？");
    // Closing the box without choosing Yes keeps the registered word.
    return ShowDefwordMessage(owner, text, wxYES_NO | wxICON_INFORMATION) == wxID_YES;
}
