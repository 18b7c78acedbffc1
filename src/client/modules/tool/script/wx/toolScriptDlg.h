// "スクリプト": the modeless script editor. It lists the script files of a
// folder, edits one with syntax colouring, saves it and runs it through the
// script runner. One script runs at a time (Run is disabled meanwhile); the
// dialog owns that process, and closing the dialog stops it. The process's
// wait thread never touches a window: its end comes back on the
// user-interface thread, and the thread is joined before the dialog goes.
#pragma once

#include <string>

#include "client/app/quorinScriptProcess.h"
#include "platform/wx/dialogWx.h"

class CdataAppParam;
class wxButton;
class wxListBox;
class wxStyledTextCtrl;
class wxTextCtrl;

class CtoolScriptDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int {
        kIdFiles = 6353,
        kIdFolder = 6354,
        kIdRun = 6355,
        kIdNew = 6448,
        kIdSave = 6451,
        kIdBrowse = 6452,
    };

    // Shows itself; destroys itself when closed.
    CtoolScriptDlg(wxWindow* parent, CdataAppParam& app);
    ~CtoolScriptDlg() override;

  private:
    void FillFileList();
    void SetEditorTitle();
    // Asks to save a modified text (Yes saves); true when the caller may go
    // on: not asked, Yes with a successful save, or No. Cancel answers false.
    bool AskSave();
    bool Save();
    bool SaveAs();
    bool WriteTo(const std::string& path);
    void OpenFile(const std::string& name);
    void ApplyLanguage(const std::string& name);
    void Run();
    void OnScriptEnd();
    int ActiveDirection() const;

    void OnSelect(wxCommandEvent& event);
    void OnFolder(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnRun(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    CdataAppParam& app_;
    wxListBox* files_ = nullptr;
    wxTextCtrl* folderField_ = nullptr;
    wxStyledTextCtrl* editor_ = nullptr;
    wxButton* run_ = nullptr;
    wxButton* save_ = nullptr;
    std::string folder_;
    std::string file_;
    bool initialised_ = false;
    // Declared last: it goes first, stopping a running script and joining
    // its wait thread while the widgets still exist.
    CquorinScriptProcess process_;
};
