/*
 * Serves the script command from the main frame: two modal dialogs ask for a direction or a
 * script, the editor opens without waiting, and a run is passed to the frame's script runner.
 */
#include "client/wx/app/quorinToolScriptHostWx.h"

#include <wx/utils.h>

#include "client/modules/file/wx/fileOpenTypeDlg.h"
#include "client/modules/tool/script/wx/toolScriptDlg.h"
#include "client/modules/tool/script/wx/toolScriptSelectDlg.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinScriptRun.h"

CquorinToolScriptHostWx::CquorinToolScriptHostWx(CquorinMainFrame& frame, CdataAppParam& app)
    : frame_(frame), app_(app) {}

// Asks for the key's state at the moment of the call, so the command has to ask before the user
// lets go.
bool CquorinToolScriptHostWx::IsShiftDown() const {
    return wxGetKeyState(WXK_SHIFT);
}

bool CquorinToolScriptHostWx::ChooseDirection(int* direction) {
    CfileOpenTypeDlg dialog(&frame_, "");
    // On cancel the caller's direction stays as it was.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *direction = dialog.GetDirection();
    return true;
}

void CquorinToolScriptHostWx::OpenScriptEditor() {
    // It deletes itself when closed; the main frame, its parent, closes it
    // at the latest.
    new CtoolScriptDlg(&frame_, app_);
}

bool CquorinToolScriptHostWx::ChooseScript(std::string* path) {
    CtoolScriptSelectDlg dialog(&frame_, app_);
    // On cancel the caller's path stays as it was.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    *path = dialog.GetScriptPath();
    return true;
}

void CquorinToolScriptHostWx::RunScript(int direction, const DfileScriptRun& run) {
    frame_.Scripts().RunScript(direction, run, false);
}
