// The application's shared-file steps: start, the main frame's timers and
// destroy, the reload-all command and the end at shutdown.
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinSharedFilesWx.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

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

void CquorinApp::ShowSharedFiles() {
    if (sharedFiles_ == nullptr) {
        return;
    }
    sharedFiles_->Steps().RefreshSharedFiles();
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinApp::ShowSharedFiles %s\n",
                         "the shared-files window is not available");
    sharedFiles_->ShowMessage(
        kMsgStyleWarning,
        plat::Sjis("共有ファイルの確認画面は、このバージョンではまだ利用できません。"));
}

void CquorinApp::TerminateSharedFiles() {
    if (sharedFiles_ != nullptr) {
        sharedFiles_->Steps().Terminate();
        sharedFiles_.reset();
    }
}
