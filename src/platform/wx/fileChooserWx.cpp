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
    if (dialog.GetDirectory().empty() && !LastChosenFolder().empty() &&
        wxFileName::DirExists(LastChosenFolder())) {
        dialog.SetDirectory(LastChosenFolder());
    }
    const int answer = dialog.ShowModal();
    if (answer == wxID_OK) {
        NoteChosenFile(dialog.GetPath());
    }
    return answer;
}

void NoteChosenFile(const wxString& path) {
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty()) {
        LastChosenFolder() = folder;
    }
}

}  // namespace platwx
