// The file commands' side of the program's windows: the documents of the
// document area, new windows through the direction's template, the run
// slots, the desktop's opener, and the main window's script runner for the
// filters and scripts (the tray and status bar show the run, the user can
// stop it, and the windows keep painting while it runs).
#pragma once

#include "client/modules/cmd/file/cmdFileHost.h"

class CquorinApp;

class CquorinFileWindows : public CcmdFileWindowsApi {
  public:
    explicit CquorinFileWindows(CquorinApp& app);

    std::vector<CcmdDocumentApi*> GetDocuments(int direction) override;
    CcmdDocumentApi* OpenDocumentWindow(const DfileOpenRequest& request, int* opened) override;
    void ActivateDocument(CcmdDocumentApi* document) override;
    bool IsBatchPending(CquorinChildFrameApi* frame) override;
    bool HasFreeRunSlot(int direction) override;
    void RelayoutTabs() override;
    bool OpenWithDesktop(const std::string& path) override;
    CfileScriptRunnerApi* GetScriptRunner() override;

  private:
    CquorinApp& app_;
};
