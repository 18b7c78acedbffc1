#include "client/wx/app/quorinMsgDisplayWx.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>

#include "platform/codePage.h"

CquorinMsgDisplayWx::CquorinMsgDisplayWx(wxWindow* parent, std::string caption)
    : parent_(parent), caption_(std::move(caption)) {}

int CquorinMsgDisplayWx::Show(const CmsgMessage& message) {
    // Progress and notes (style 0x100) go to the status line; a box for each
    // would stop the user at every step of a long operation.
    if (message.style == kMsgStyleInformation) {
        auto* frame = dynamic_cast<wxFrame*>(parent_);
        if (frame != nullptr && frame->GetStatusBar() != nullptr) {
            frame->SetStatusText(wxString::FromUTF8(plat::Utf8FromSjis(message.text)), 0);
        }
        return kMsgAnswerOk;
    }
    long style = wxOK | wxICON_INFORMATION;
    if (IsMsgQuestion(message.style)) {
        style = wxYES_NO | wxICON_QUESTION;
    } else if ((message.style & 0xFF00) == kMsgStyleWarning) {
        style = wxOK | wxICON_WARNING;
    } else if ((message.style & 0xFF00) == kMsgStyleError ||
               (message.style & 0xFF00) == (kMsgStyleError | 0x100)) {
        style = wxOK | wxICON_ERROR;
    }
    wxMessageDialog dialog(parent_, wxString::FromUTF8(plat::Utf8FromSjis(message.text)),
                           wxString::FromUTF8(caption_), style);
    int answer = dialog.ShowModal();
    if (IsMsgQuestion(message.style)) {
        return answer == wxID_YES ? kMsgAnswerYes : kMsgAnswerNo;
    }
    return kMsgAnswerOk;
}
