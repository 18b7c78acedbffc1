// The file dialog of a command that remembers, per command, the folder and
// file type of the last file chosen (CfileDialogMemory). A cancelled dialog
// remembers nothing.
#pragma once

#include <wx/filedlg.h>

#include <string>

#include "client/modules/file/fileDialogMemory.h"

class CdataAppParam;

class CfileCustomDlg : public wxFileDialog {
  public:
    // filter: the settings' list ("description|patterns|...||", Shift-JIS);
    // filterIndex 1-based, 0 for the remembered one; style wxFD_* flags.
    CfileCustomDlg(wxWindow* parent, CdataAppParam& app, int commandId, bool open,
                   const std::string& fileName, long style, const std::string& filter,
                   int filterIndex);

    int ShowModal() override;
    // The chosen path (Shift-JIS) and file type (1-based).
    std::string GetChosenPath() const;
    int GetChosenFilterIndex() const { return GetFilterIndex() + 1; }

  protected:
    CfileDialogMemory m_memory;
};

// The toolkit's wildcard text of a settings filter list.
wxString FileDialogWildcard(const std::string& filter);
