// "スクリプト": the modal script chooser. A drop-down list of the script
// list's names (without the "System" scripts); Run (OK) gives the chosen
// script's path. The selected entry is remembered under
// DIALOG\ScriptSelect, "Idx".
#pragma once

#include <string>

#include "client/modules/tool/script/toolScriptChooser.h"
#include "platform/wx/dialogWx.h"

class wxChoice;

class CtoolScriptSelectDlg : public platwx::Dialog {
  public:
    // The dialog's control ids.
    enum ControlId : int { kIdNames = 6570 };

    CtoolScriptSelectDlg(wxWindow* parent, CdataAppParam& app);

    // Without any script in the list the user is told so and the answer is
    // wxID_CANCEL.
    int ShowModal() override;
    // After wxID_OK: the chosen script's path, empty when its name is no
    // longer in the list.
    const std::string& GetScriptPath() const { return path_; }

  private:
    void OnOk(wxCommandEvent& event);

    CdataAppParam& app_;
    CtoolScriptChooser chooser_;
    wxChoice* names_ = nullptr;
    std::string path_;
};
