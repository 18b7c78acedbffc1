// The file commands' side of the program's windows: the documents of the
// document area, new windows through the direction's template, the run
// slots, the desktop's opener and the runner of filters and scripts (a
// program run with its arguments while the windows keep painting).
#pragma once

#include "client/modules/cmd/cmdFileHost.h"
#include "client/modules/file/fileScriptRunner.h"

class CquorinApp;

class CquorinFileWindows : public CcmdFileWindowsApi {
  public:
    explicit CquorinFileWindows(CquorinApp& app);

    std::vector<CquorinDoc*> GetDocuments(int direction) override;
    CquorinDoc* OpenDocumentWindow(int direction, const std::string& path) override;
    void ActivateDocument(CquorinDoc* document) override;
    bool IsBatchPending(CquorinChildFrameApi* frame) override;
    bool HasFreeRunSlot(int direction) override;
    void RelayoutTabs() override;
    void ActivateTab(int position) override;
    bool OpenWithDesktop(const std::string& path) override;
    CfileScriptRunnerApi& GetScriptRunner() override { return runner_; }

  private:
    CquorinApp& app_;
    CfileProgramRunner runner_;
};
