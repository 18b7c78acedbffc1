// The program's shared-file service and the answers its steps need: owns the
// service over shared folders (CsharedFolderMgr), installs it as the active
// service while it lives, and answers CquorinSharedFiles from the settings,
// the document windows, the translation-memory binding and the main frame's
// message service.
#pragma once

#include <csignal>

#include "client/app/quorinSharedFiles.h"
#include "components/sharevault/sharedFolderMgr.h"

class CdataAppParam;
class CmsgApi;
class CquorinApp;

class CquorinSharedFilesWx : public CquorinSharedFilesHost {
  public:
    // The application's settings exist already and outlive this object.
    // ending, set when not 0 (the program's end), stops a load of the
    // records under way.
    CquorinSharedFilesWx(CquorinApp& app, const volatile std::sig_atomic_t* ending);
    ~CquorinSharedFilesWx() override;
    CquorinSharedFilesWx(const CquorinSharedFilesWx&) = delete;
    CquorinSharedFilesWx& operator=(const CquorinSharedFilesWx&) = delete;

    CquorinSharedFiles& Steps() { return steps_; }
    // Start-up's step: the service starts with this build's log name.
    bool Start();
    // The main frame's message service; null once the frame is gone.
    void SetMessages(CmsgApi* messages);

    // ---- CquorinSharedFilesHost ----
    std::string GetUserPath() override;
    std::string GetNetSharePath() override;
    DdataSharedFilesEnv GetSharedFilesEnv() override;
    bool IsActiveChildFrameShown() override;
    bool AskBootDownload() override;
    int RunDownload(const std::function<int()>& copy, CquorinDownloadProgress& progress) override;
    void ShowMessage(unsigned style, const std::string& text) override;
    void RegisterDownloadedDicts() override;
    void RefreshDictAll() override;
    void RefreshSharedDictNamesAndCheck() override;
    bool HasTrmBinding() override;
    bool IsTrmReady() override;
    void RegisterSharedDBs() override;
    int TMCloseAllDB() override;
    void TMReopenAllDB() override;
    void SyncSharedDBNames() override;

  private:
    CdataAppParam& Settings();

    CquorinApp& app_;
    CsharedFolderMgr service_;
    CquorinSharedFiles steps_{*this};
    CmsgApi* messages_ = nullptr;
};
