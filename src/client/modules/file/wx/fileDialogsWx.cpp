#include "client/modules/file/wx/fileDialogsWx.h"

#include "client/modules/file/wx/fileCustomOpenDlg.h"
#include "client/modules/file/wx/filePropertyDlg.h"

bool CfileDialogsWx::RunFileDialog(const DcmdFileDialogRequest& request,
                                   DcmdFileDialogChoice* choice) {
    CfileCustomOpenDlg dialog(m_parent, m_app, request);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *choice = dialog.GetChoice();
    return true;
}

void CfileDialogsWx::ShowFileProperties(const DdataDocParamFileDetail& detail) {
    CfilePropertyDlg dialog(m_parent, detail);
    dialog.ShowModal();
}
