#include "client/wx/app/quorinMsgDisplayWx.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/wx/messageButtonsWx.h"

namespace {

long ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::YesNo:
            return wxYES_NO;
        case MsgButtons::YesNoCancel:
            return wxYES_NO | wxCANCEL;
        case MsgButtons::OkCancel:
            return wxOK | wxCANCEL;
        default:
            return wxOK;
    }
}

long DialogStyle(MsgLook look) {
    const long buttons = ButtonsOf(look.buttons);
    switch (look.icon) {
        case MsgIcon::Warning:
            return buttons | wxICON_WARNING;
        case MsgIcon::Error:
            return buttons | wxICON_ERROR;
        case MsgIcon::Question:
            return buttons | wxICON_QUESTION;
        default:
            return buttons | wxICON_INFORMATION;
    }
}

}  // namespace

CquorinMsgDisplayWx::CquorinMsgDisplayWx(wxWindow* parent, std::string caption)
    : parent_(parent), caption_(std::move(caption)) {}

int CquorinMsgDisplayWx::Show(const CmsgMessage& message) {
    const MsgLook look = MsgLookOf(message.style);
    if (look.bell) {
        wxBell();
        return kMsgAnswerOk;
    }
    if (look.buttons == MsgButtons::None) {
        auto* frame = dynamic_cast<wxFrame*>(parent_);
        if (frame != nullptr && frame->GetStatusBar() != nullptr) {
            frame->SetStatusText(wxString::FromUTF8(plat::Utf8FromSjis(message.text)), 0);
        }
        return kMsgAnswerOk;
    }
    // The trace says what the user was shown, for the one who reads it later.
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile("message box: %s\n", message.text);
    // What the box speaks of is drawn before it: a repaint the windows have
    // pending would wait until the box is answered (a run's end over the
    // translations it replaced).
    if (wxWindow* top = parent_ != nullptr ? wxGetTopLevelParent(parent_) : nullptr) {
        top->Update();
    }
    wxMessageDialog dialog(parent_, wxString::FromUTF8(plat::Utf8FromSjis(message.text)),
                           wxString::FromUTF8(caption_), DialogStyle(look));
    platwx::JapaneseButtons(dialog);
    const int answer = dialog.ShowModal();
    // Escape and the window's close answer as the box's Cancel, or its No.
    if (IsMsgCancellable(message.style) && answer != wxID_YES && answer != wxID_NO &&
        answer != wxID_OK) {
        return kMsgAnswerCancel;
    }
    if (IsMsgQuestion(message.style)) {
        return answer == wxID_YES ? kMsgAnswerYes : kMsgAnswerNo;
    }
    return kMsgAnswerOk;
}
