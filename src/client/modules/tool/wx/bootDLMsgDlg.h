// The start-up question "共有ファイルの読み込み": shared files changed since
// their download; download them now? Its check box "do not show this
// message" is written to the setting (DLOnBootShowMsg: 0 when checked)
// whichever button ends it. ShowModal gives wxID_OK for yes, wxID_CANCEL for
// no.
#pragma once
#include "platform/wx/dialogWx.h"

class wxCheckBox;

class CbootDLMsgDlg : public platwx::Dialog {
  public:
    // showMessageSetting: the settings' DLOnBootShowMsg; it outlives the
    // dialog.
    CbootDLMsgDlg(wxWindow* parent, int& showMessageSetting);

  private:
    void OnButton(wxCommandEvent& event);

    int& showMessageSetting_;
    wxCheckBox* dontShow_ = nullptr;
};
