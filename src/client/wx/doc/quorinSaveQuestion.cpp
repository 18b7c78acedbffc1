/*
 * Asks through a modal message box whether changes are to be saved, and turns the button pressed
 * into the answer for the caller.
 */
#include "client/wx/doc/quorinSaveQuestion.h"

#include <wx/msgdlg.h>

#include "platform/codePage.h"

EquorinSaveAnswer AskSaveChangesWx(wxWindow* parent, const wxString& caption,
                                   const std::string& title) {
    const wxString name = wxString::FromUTF8(plat::Utf8FromSjis(title));
    wxMessageDialog dialog(parent,
                           wxString::Format(wxString::FromUTF8("%s への変更を保存しますか?"), name),
                           caption, wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_QUESTION);
    dialog.SetExtendedMessage(
        wxString::FromUTF8("保存しないと、最後に保存してからの変更は失われます。"));
    dialog.SetYesNoCancelLabels(wxString::FromUTF8("保存(&S)"),
                                wxString::FromUTF8("保存しない(&N)"),
                                wxString::FromUTF8("キャンセル"));
    switch (dialog.ShowModal()) {
        case wxID_YES:
            return EquorinSaveAnswer::kYes;
        case wxID_NO:
            return EquorinSaveAnswer::kNo;
        // Every result other than the two explicit buttons ends up here, so an unexpected one is
        // never taken as leave to discard the changes.
        default:
            return EquorinSaveAnswer::kCancel;
    }
}
