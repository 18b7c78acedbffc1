#include "platform/wx/messageButtonsWx.h"

#include <wx/msgdlg.h>

namespace platwx {

void JapaneseButtons(wxMessageDialog& dialog) {
    const wxString yes = wxString::FromUTF8("はい(&Y)");
    const wxString no = wxString::FromUTF8("いいえ(&N)");
    const wxString cancel = wxString::FromUTF8("キャンセル");
    const wxString ok = wxString::FromUTF8("OK");
    // Each setter only takes labels for buttons the style has.
    const long style = dialog.GetMessageDialogStyle();
    if ((style & wxYES_NO) != 0) {
        if ((style & wxCANCEL) != 0) {
            dialog.SetYesNoCancelLabels(yes, no, cancel);
        } else {
            dialog.SetYesNoLabels(yes, no);
        }
    } else if ((style & wxCANCEL) != 0) {
        dialog.SetOKCancelLabels(ok, cancel);
    } else {
        dialog.SetOKLabel(ok);
    }
}

}  // namespace platwx
