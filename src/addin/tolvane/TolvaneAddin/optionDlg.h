// The decisions of the add-in's settings dialog ("Tolvane アドイン設定"): its
// two boxes, "次の文へ移動する" and "翻訳メモリに登録する", start from the
// stored value, OK stores them and makes them the switches at once, Cancel
// changes nothing. The window that shows the boxes comes with the host.
#pragma once

#include "addin/tolvane/TolvaneAddin/addinSettings.h"
#include "lib/settings/regIniAccessor.h"

class COptionDlg {
  public:
    explicit COptionDlg(varnel::RegIniAccessor& user) : user_(user) {}

    // The switches from a stored value, as at the add-in's connection.
    void SetReplaceSwitches(int flag) { switches_ = SwitchesFromFlag(flag); }
    const DaddinReplaceSwitches& Switches() const { return switches_; }

    // The boxes' states when the dialog opens.
    DaddinReplaceSwitches OnInitDialog() const;
    // The boxes' states become the switches and are stored; false when the
    // store could not be written (the switches apply all the same).
    bool OnOK(const DaddinReplaceSwitches& boxes);

  private:
    varnel::RegIniAccessor& user_;
    DaddinReplaceSwitches switches_;
};
