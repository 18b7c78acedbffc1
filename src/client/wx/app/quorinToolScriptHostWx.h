// The script command's windows (the file-type dialog, the script chooser,
// the script editor) and the main frame's script run. The main frame owns it
// and registers it while it exists.
#pragma once

#include "client/modules/cmd/tool/cmdToolScriptHost.h"
#include "client/modules/tool/script/toolScriptManager.h"

class CquorinMainFrame;

class CquorinToolScriptHostWx : public CcmdToolScriptHost {
  public:
    CquorinToolScriptHostWx(CquorinMainFrame& frame, CdataAppParam& app);
    CquorinToolScriptHostWx(const CquorinToolScriptHostWx&) = delete;
    CquorinToolScriptHostWx& operator=(const CquorinToolScriptHostWx&) = delete;

    bool IsShiftDown() const override;
    bool ChooseDirection(int* direction) override;
    void OpenScriptEditor() override;
    bool ChooseScript(std::string* path) override;
    void RunScript(int direction, const DfileScriptRun& run) override;

  private:
    CquorinMainFrame& frame_;
    CdataAppParam& app_;
};
