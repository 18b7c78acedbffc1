/*
 * Runs the edit commands' dialogs modally and turns their results into plain values: true for OK,
 * or the chosen index with -1 for a cancel. Either function given to the constructor may be empty;
 * then the dialogs have no parent, or the focus request does nothing.
 */
#include "client/modules/cmd/wx/cmdEditWxWindow.h"

#include "client/modules/cmd/wx/cmdEditOriginalDlg.h"
#include "client/modules/cmd/wx/cmdEditOtherUnderstandDlg.h"

bool CcmdEditWxWindow::ShowOriginalDialog(CquorinViewApi* view, const std::string& text) {
    CeditSetOriginalDlg dialog(WindowOf(view), text);
    return dialog.ShowModal() == wxID_OK;
}

int CcmdEditWxWindow::ShowOtherUnderstandDialog(CquorinViewApi* view,
                                                const std::vector<std::string>& solutions) {
    CeditOtherUnderstandDlg dialog(WindowOf(view), solutions);
    return dialog.ShowModal() == wxID_OK ? dialog.GetChoice() : -1;
}

void CcmdEditWxWindow::FocusView(CquorinViewApi* view) {
    if (focusView_) {
        focusView_(view);
    }
}
