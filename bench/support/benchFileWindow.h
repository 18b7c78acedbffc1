// A document window for the file commands without a window: one
// English-to-Japanese pane and document registered as the application's
// active frame, with the file commands' window side answering for it, so a
// benchmark can open and save files through the program's own processes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "client/doc/quorinDoc.h"
#include "client/doc/quorinDocViewApi.h"
#include "client/modules/cmd/file/cmdFile.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/docParam/dataDocParamEJ.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/file/fileOpenRequest.h"
#include "client/modules/file/fileScriptRunner.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "components/msgdesk/msgApi.h"
#include "platform/fileSystem.h"
#include "support/benchDocWindow.h"
#include "support/benchPaneHost.h"

namespace benchsupport {

inline std::string TempFolder() {
    return std::filesystem::temp_directory_path().string() + "/";
}

struct FileWindow : CquorinAppServices, CquorinMainFrameServices, CcmdFileWindowsApi {
    FileWindow() {
        msg.SetDisplay(display);
        app.SetMsgApi(&msg);
        const std::string folder = TempFolder();
        pane.Create(&paneView, &host,
                    CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese, nullptr, 4,
                    "/", folder.c_str());
        pane.GetStore()->SetMsgApi(&msg);
        app.SetDocParam(&frame, std::make_unique<CdataDocParamEJ>(link, nullptr));
        doc.SetView(&view);
        doc.SetMsgApi(&msg);
        frame.document = &doc;
        SetQuorinAppServices(this);
        SetQuorinMainFrameServices(this);
        commands.app = this;
        commands.mainFrame = this;
        commands.fileWindows = this;
    }
    ~FileWindow() override {
        SetQuorinMainFrameServices(nullptr);
        SetQuorinAppServices(nullptr);
        app.RemoveDocParam(&frame);
    }

    // CquorinAppServices
    CdataAppParam* GetAppParam() override { return &app; }
    CquorinChildFrameApi* GetActiveChildFrame() override { return &frame; }
    CquorinView* GetActiveView() override { return nullptr; }
    CtrmAccessManage* GetTrmAccessManage(bool) override { return nullptr; }
    CverifyTranMgrApi* GetVerifyTranMgr() override { return nullptr; }
    bool IsMultiServer() override { return false; }
    int GetPlatformFlag() override { return 1; }
    std::string GetOsVersionText() override { return ""; }
    std::string GetHelpFilePath() override { return ""; }
    void ResetBackupTimers() override {}
    CquorinDoc* OpenDocumentOfKind(int) override { return nullptr; }
    CquorinDoc* FindOpenDocument(int, const std::string&, int) override { return nullptr; }
    int CountDocuments(int) override { return 1; }
    void PumpMessages() override {}
    bool OpenEditor(const std::string&) override { return false; }
    // CquorinMainFrameServices
    void FillStyleCombo(std::string_view, int) override {}
    void SelectStyle(std::string_view, bool) override {}
    void EnableStyleCombo(bool) override {}
    void ShowTrayIcon(bool) override {}
    void AnimateTrayIcon(bool) override {}
    CmsgApi* GetMsgApi() override { return &msg; }
    // CcmdFileWindowsApi
    std::vector<CcmdDocumentApi*> GetDocuments(int) override { return {}; }
    CcmdDocumentApi* OpenDocumentWindow(const DfileOpenRequest&, int* opened) override {
        *opened = 0;
        return nullptr;
    }
    void ActivateDocument(CcmdDocumentApi*) override {}
    bool IsBatchPending(CquorinChildFrameApi*) override { return false; }
    bool HasFreeRunSlot(int) override { return true; }
    void RelayoutTabs() override {}
    bool OpenWithDesktop(const std::string&) override { return true; }
    CfileScriptRunnerApi* GetScriptRunner() override { return &runner; }

    QuietDisplay display;
    CmsgApi msg;
    CdataAppParam app;
    CdataAppParamDocLink link{app};
    BenchFrame frame;
    BenchView paneView;
    BenchPaneHost host;
    CeditNEditBase pane;
    BenchDocView view{pane, frame};
    CquorinDoc doc{app, 0};
    CfileProgramRunner runner;
    // What the file commands are given: this window.
    DcmdServices commands;
};

// The program loads its libraries (the TMX writer among them) from its own
// folder; a benchmark takes the staged program's folder as its own.
inline void UseStagedProgramFolder(const std::string& stage) {
    plat::SetProgramFolderOverride(stage + "/bin/");
}

// Opens a text file into the window's document through the open process
// (encoding check, temporary copies, read and segmentation); 1 on success.
inline int OpenTextFile(FileWindow& window, const std::string& path) {
    window.pane.GetStore()->ClearAll(1, 1);
    DfileOpenRequest request;
    request.path = path;
    request.kind = filekind::kText;
    CcmdFile command(DcmdContext{&window.commands});
    return command.execOpenProcess(request).done ? 1 : 0;
}

}  // namespace benchsupport
