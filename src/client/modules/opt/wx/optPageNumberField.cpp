/*
 * Checks a number field's text against a range and, on refusal, reports the reason through the
 * page's ask callback and sends the user back to the field.
 */
#include "client/modules/opt/wx/optPageNumberField.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "client/modules/opt/sheet/optPageNumber.h"
#include "platform/wx/messageButtonsWx.h"

int AskByMessageBox(const wxString& text, const wxString& caption, long style) {
    return platwx::MessageBox(text, caption, style);
}

void TellByMessageBox(const CoptPageAsk& ask, const wxString& text) {
    const wxString caption = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
    ask(text, caption, wxOK | wxICON_EXCLAMATION);
}

bool CheckNumberField(wxWindow* field, wxTextEntry* entry, int low, int high,
                      const CoptPageAsk& ask, int* value) {
    const EoptNumberCheck check =
        CheckNumberText(entry->GetValue().utf8_string(), low, high, value);
    if (check == EoptNumberCheck::kValid) {
        return true;
    }
    TellByMessageBox(ask, wxString::FromUTF8(NumberCheckMessage(check, low, high)));
    // Comes after the message, so that the focus ends up in the field once the box is closed and
    // typing replaces the refused text.
    field->SetFocus();
    entry->SelectAll();
    return false;
}
