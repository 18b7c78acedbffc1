/*
 * Fills the settings boxes from the stored flag and, on OK, applies them before saving.
 */
#include "addin/tolvane/TolvaneAddin/optionDlg.h"

DaddinReplaceSwitches COptionDlg::OnInitDialog() const {
    return SwitchesFromFlag(LoadReplaceFlag(user_));
}

bool COptionDlg::OnOK(const DaddinReplaceSwitches& boxes) {
    switches_ = boxes;
    return SaveReplaceFlag(user_, switches_);
}
