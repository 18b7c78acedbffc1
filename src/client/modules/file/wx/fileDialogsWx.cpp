/*
 * Builds each dialog on the stack, over the main window, for the length of one modal run. The two
 * methods that ask something copy the answers into the caller's struct only after OK, so a false
 * return means the user did not confirm and the struct is untouched.
 */
#include "client/modules/file/wx/fileDialogsWx.h"

#include "client/modules/file/wx/fileCustomOpenDlg.h"
#include "client/modules/file/wx/filePreOpenTypeDlg.h"
#include "client/modules/file/wx/filePropertyDlg.h"
#include "platform/pathUtil.h"
#include "platform/wx/sjisWxText.h"

bool CfileDialogsWx::RunFileDialog(const DcmdFileDialogRequest& request,
                                   DcmdFileDialogChoice* choice) {
    CfileCustomOpenDlg dialog(m_parent, m_app, request, m_scripts);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *choice = dialog.GetChoice();
    return true;
}

bool CfileDialogsWx::RunPreOpenDialog(const DcmdPreOpenRequest& request,
                                      DcmdPreOpenChoice* choice) {
    CfilePreOpenTypeDlg dialog(m_parent, m_app, request.direction, request.codePage, m_scripts);
    // Both switches must be set before ShowModal, because that is where the dialog enables or
    // disables its controls from them.
    dialog.SetEncodingSwitch(request.encodingSwitch);
    dialog.SetDirectionSwitch(request.directionSwitch);
    // Asked at a start for a document reopened for its backup too: the
    // title says which file the answer is for.
    if (!request.path.empty()) {
        std::string folder;
        std::string name;
        SplitPathDirName(request.path, folder, name);
        dialog.SetTitle(dialog.GetTitle() + " - " + plat::WxFromSjis(name));
    }
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    // The code page and the eight-bit flag are worked out in the dialog's OK handler, so they are
    // read only once ShowModal has returned wxID_OK.
    choice->direction = dialog.GetDirection();
    choice->codePage = dialog.GetCodePage();
    choice->eightBit = dialog.GetEightBit();
    return true;
}

void CfileDialogsWx::ShowFileProperties(const DdataDocParamFileDetail& detail) {
    CfilePropertyDlg dialog(m_parent, detail);
    dialog.ShowModal();
}
