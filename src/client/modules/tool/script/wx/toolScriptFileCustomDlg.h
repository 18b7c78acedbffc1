// The file dialog scripts open through "trmOpenFileDialog" and
// "trmSaveFileDialog": the toolkit's chooser with the encoding list below
// it. It starts in the folder of the initial path, or else in the folder
// remembered for script dialogs of its kind ("FileOpenOnScript" or
// "FileSaveAsOnScript", "Dir"), which OK updates; an empty filter is the
// settings' open or save-as list. An open dialog selects the encoding of
// the text file the user selects, and OK on a file of the other direction
// than the script asked for is confirmed first.
#pragma once

#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>

#include <string>
#include <string_view>

#include "client/modules/tool/script/toolScriptFileChoice.h"

class CdataAppParam;

class CtoolScriptFileCustomDlg : public wxFileDialog, private wxFileDialogCustomizeHook {
  public:
    // direction: the one the script expects (0 EJ, 1 JE, -1 none).
    CtoolScriptFileCustomDlg(wxWindow* parent, CdataAppParam& app, int direction, bool open,
                             std::string_view path, std::string_view title,
                             std::string_view filter);

    int ShowModal() override;
    // After OK: the chosen file (Shift-JIS), its direction and the code page
    // of the chosen encoding.
    const std::string& GetChosenPath() const { return m_path; }
    int GetChosenDirection() const { return m_choice.DetectedDirection(); }
    int GetChosenCodePage() const { return m_choice.ChosenCodePage(); }

  private:
    void AddCustomControls(wxFileDialogCustomize& customizer) override;
    void UpdateCustomControls() override;
    void TransferDataFromCustomControls() override;
    std::string_view Section() const;

    CdataAppParam& m_app;
    bool m_open;
    CtoolScriptFileChoice m_choice;
    wxFileDialogChoice* m_encoding = nullptr;
    // The selection the encoding list followed last.
    wxString m_selected;
    std::string m_path;
};
