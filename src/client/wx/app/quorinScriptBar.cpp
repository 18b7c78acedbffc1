/*
 * A panel that names the running script and lets the user stop it. The button and a plain Escape
 * both call the callback given to the constructor, which must not be empty, and SetScript rewrites
 * the text.
 */
#include "client/wx/app/quorinScriptBar.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/codePage.h"
#include "platform/pathUtil.h"
#include "platform/wx/sjisWxText.h"

CquorinScriptBar::CquorinScriptBar(wxWindow* parent, std::function<void()> stop)
    : wxPanel(parent, wxID_ANY), stop_(std::move(stop)) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    text_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxST_ELLIPSIZE_MIDDLE);
    // The text takes all the width the button leaves, and a longer one is shortened in the middle.
    row->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(8));
    auto* button = new wxButton(this, wxID_ANY, plat::WxLiteral("スクリプトの中止"));
    row->Add(button, 0, wxALL, FromDIP(4));
    SetSizer(row);
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { stop_(); });
    // The hook sees a key before the focused child does, so Escape works with the focus on the
    // button too.
    Bind(wxEVT_CHAR_HOOK, &CquorinScriptBar::OnCharHook, this);
}

void CquorinScriptBar::SetScript(const std::string& scriptPath, bool step) {
    // The status line has the whole path.
    std::string folder;
    std::string name;
    SplitPathDirName(scriptPath, folder, name);
    // A path without a file name leaves just the general word for a script.
    const std::string script =
        name.empty() ? plat::Sjis("スクリプト") : plat::Sjis("スクリプト ") + name + " ";
    text_->SetLabel(plat::WxFromSjis(
        script + (step ? plat::Sjis("の sed 処理を実行中です。") : plat::Sjis("を実行中です。"))));
    Layout();
}

void CquorinScriptBar::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        stop_();
        return;
    }
    // Other keys, and Escape with a modifier, go on to their usual handling; without Skip they
    // would be swallowed here.
    event.Skip();
}
