/*
 * Shows a short notice with a button that opens a help page in the default browser. The path is
 * put together once, at construction, and stays in Shift-JIS until a click converts it.
 */
#include "client/modules/gramcheck/wx/gcPartOfSpeechDlg.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

// The folder and the file name are joined as they are, so helpFolder must end with a separator:
// "help/" gives "help/englishCheck.html".
CgcPartOfSpeechDlg::CgcPartOfSpeechDlg(wxWindow* parent, const std::string& helpFolder)
    : platwx::Dialog(parent, plat::WxLiteral("品詞")), page_(helpFolder + "englishCheck.html") {
    auto* text = new wxStaticText(
        this, wxID_ANY,
        plat::WxLiteral("英文チェックが使う品詞と文の構造の説明は、ヘルプの「英文チェック」の"
                        "ページにあります。"));
    text->Wrap(FromDIP(360));
    auto* contents = new wxButton(this, kIdContents, plat::WxLiteral("目次(&C)"));
    platwx::BindAfterClick(*contents, contents->GetId(), [this] {
        const wxString page = wxString::FromUTF8(plat::Utf8FromSjis(page_));
        // Looked up at each click; a missing page is named in a message and the dialog stays open.
        if (!wxFileName::FileExists(page)) {
            wxMessageBox(plat::WxLiteral("ヘルプが見つかりません。\n") + page,
                         plat::WxLiteral("品詞"), wxOK | wxICON_ERROR, this);
            return;
        }
        wxLaunchDefaultBrowser(wxFileName::FileNameToURL(page));
    });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(contents, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    buttons->AddStretchSpacer();
    buttons->Add(ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(text);
    SetContent(content, buttons);
    CentreOnScreen();
}
