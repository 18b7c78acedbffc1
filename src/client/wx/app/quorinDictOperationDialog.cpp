/*
 * Flips the page's direction for the dialog, so 0 goes in as 1 and 1 as 0, and touches result only
 * after an OK.
 */
#include "client/wx/app/quorinDictOperationDialog.h"

#include "client/modules/tool/wx/fileOperationDlg.h"

bool RunDictOperationDialog(wxWindow* parent, int direction, const std::string& path,
                            const std::string& name, CoptDictData&, DfileOperationResult& result) {
    // The dialog counts the English-to-Japanese dictionaries as 1.
    CdictOperationDlg dialog(parent, direction == 0 ? 1 : 0, path, name);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    // An operation of -1 still reaches result, though the call then returns false.
    result = dialog.GetOperationResult();
    return result.m_nOperation != -1;
}
