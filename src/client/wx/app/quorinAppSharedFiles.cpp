// The application's shared-file steps: start, the main frame's timers and
// destroy, the reload-all command, the shared-files and administrator-key
// dialogs and the end at shutdown.
#include "client/modules/tool/wx/toolAdminKeyDlg.h"
#include "client/modules/tool/wx/toolSharedFilesDlg.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinSharedFilesDlgHost.h"
#include "client/wx/app/quorinSharedFilesWx.h"
#include "components/fileshuttle/wx/vnfoProgressWx.h"
#include "platform/wx/clipboardWx.h"

bool CquorinApp::StartSharedFileMgr() {
    // The file transfers of the dictionary and memory pages show their
    // progress over the page that asked.
    InstallVnfoProgressWx();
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
    CsharedFileMgr* service = CsharedFileMgr::GetInstance();
    // Without sharing there is nothing to list (its menu is not shown either).
    if (sharedFiles_ == nullptr || service == nullptr || !service->IsSharingAvailable()) {
        return;
    }
    sharedFiles_->Steps().RefreshSharedFiles();
    CquorinSharedFilesDlgHost host(*this);
    CtoolSharedFilesDlg dialog(mainFrame_, *service, host);
    dialog.ShowModal();
    ServeHandOvers();
}

void CquorinApp::ShowAdministratorKey() {
    plat::ClipboardWx clipboard;
    CtoolAdminKeyDlg dialog(mainFrame_, clipboard);
    dialog.ShowModal();
    ServeHandOvers();
}

void CquorinApp::TerminateSharedFiles() {
    if (sharedFiles_ != nullptr) {
        sharedFiles_->Steps().Terminate();
        sharedFiles_.reset();
    }
}
