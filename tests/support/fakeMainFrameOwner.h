// A stand-in for the application under a real main window: the settings
// object the test made, the active document's direction (-1 none), and
// nothing else. Header-only, for programs built against wxWidgets.
#pragma once

#include <string>
#include <vector>

#include "client/app/quorinAppCommandState.h"
#include "client/modules/cmd/cmdContext.h"
#include "client/wx/app/quorinMainFrame.h"

namespace testsupport {

class FakeMainFrameOwner : public CquorinMainFrameOwner {
  public:
    CdataAppParam* param = nullptr;
    int direction = 0;
    DcmdServices commands;
    int scriptStepStops = 0;

    CdataAppParam* GetAppParam() override { return param; }
    DcmdServices& CommandServices() override { return commands; }
    CtrmAccessManage* GetTrmAccessManage(bool) override { return nullptr; }
    void FillAppState(DquorinAppState* state) override {
        state->hasChildFrame = direction >= 0;
        state->activeDirection = direction;
    }
    bool OnAppCommand(int) override { return false; }
    bool SettingsMaySave() override { return false; }
    bool CheckBootDownload() override { return true; }
    void ReloadSharedFilesIfChanged() override {}
    bool IsModalWindowOpen() override { return false; }
    void SaveSharedFiles() override {}
    bool CloseAllDocuments() override { return true; }
    std::string ActiveDocumentTitle() override { return {}; }
    void OpenChosenFile(const std::string&) override {}
    std::vector<std::string> DocumentTitles() override { return {}; }
    int ActiveDocumentIndex() override { return -1; }
    void ActivateDocument(int) override {}
    void OnMainFrameDestroyed() override {}
    void StopScriptStep() override { ++scriptStepStops; }
};

}  // namespace testsupport
