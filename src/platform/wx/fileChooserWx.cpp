/*
 * Opens file dialogs in the folder of the last accepted file, which is kept in one static string
 * until the process ends.
 */
#include "platform/wx/fileChooserWx.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

wxString& LastChosenFolder() {
    static wxString folder;
    return folder;
}

}  // namespace

namespace platwx {

int ShowFileChooser(wxFileDialog& dialog) {
    // A folder set on the dialog wins, and a remembered folder that no longer exists is passed
    // over.
    if (dialog.GetDirectory().empty() && !LastChosenFolder().empty() &&
        wxFileName::DirExists(LastChosenFolder())) {
        dialog.SetDirectory(LastChosenFolder());
    }
    const int answer = dialog.ShowModal();
    if (answer == wxID_OK) {
        NoteChosenFile(ChosenPath(dialog));
    }
    return answer;
}

wxString ChosenPath(const wxFileDialog& dialog) {
    if (!dialog.HasFlag(wxFD_MULTIPLE)) {
        return dialog.GetPath();
    }
    wxArrayString paths;
    dialog.GetPaths(paths);
    return paths.empty() ? wxString() : paths[0];
}

void NoteChosenFile(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    // A bare file name yields no folder and leaves the remembered one alone.
    if (!folder.empty()) {
        LastChosenFolder() = folder;
    }
}

}  // namespace platwx
