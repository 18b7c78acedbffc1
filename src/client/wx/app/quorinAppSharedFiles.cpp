// The application's shared-file steps: start, the main frame's timers and
// destroy, the reload-all command and the end at shutdown.
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinSharedFilesWx.h"

bool CquorinApp::StartSharedFileMgr() {
    return sharedFiles_ != nullptr && sharedFiles_->Start();
}

void CquorinApp::StartSharedFileTimers() {
    mainFrame_->StartSharedFileTimers();
}

bool CquorinApp::CheckBootDownload() {
    return sharedFiles_ == nullptr || sharedFiles_->Steps().CheckBootDownload();
}

void CquorinApp::ReloadSharedFilesIfChanged() {
    if (sharedFiles_ != nullptr) {
        sharedFiles_->Steps().ReloadIfChanged();
    }
}

void CquorinApp::SaveSharedFiles() {
    if (sharedFiles_ != nullptr) {
        sharedFiles_->Steps().SaveOnDestroy();
    }
}

void CquorinApp::ReloadAllSharedFiles() {
    if (sharedFiles_ != nullptr) {
        sharedFiles_->Steps().RefreshSharedFiles();
        sharedFiles_->Steps().DownloadSharedFiles(true);
    }
}

void CquorinApp::TerminateSharedFiles() {
    if (sharedFiles_ != nullptr) {
        sharedFiles_->Steps().Terminate();
        sharedFiles_.reset();
    }
}
