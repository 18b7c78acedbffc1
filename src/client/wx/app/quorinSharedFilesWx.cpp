/*
 * Owns the shared-folder service, makes it the program's active one from construction to
 * destruction, and answers the steps that run over it. Control goes both ways: Start calls into
 * steps_, which was given this object as its host and asks back through the overridden methods.
 * Settings are read from the application at each call. The binding may be null at each call, and
 * every method that uses it has an answer for that.
 */
#include "client/wx/app/quorinSharedFilesWx.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/appParam/dataAppParamDocLink.h"
#include "client/modules/data/docParam/dataDocParamSharedDicts.h"
#include "client/modules/tool/wx/bootDLMsgDlg.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDownloadRunWx.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/gloss/glossDicRenamer.h"

namespace {

// CheckDictAll's mask: every kind of dictionary message is shown.
constexpr int kEveryDictMessage = -1;

}  // namespace

CquorinSharedFilesWx::CquorinSharedFilesWx(CquorinApp& app,
                                           const volatile std::sig_atomic_t* ending)
    : app_(app), service_(app.GetAppParam()->GetUserPath(), true, nullptr) {
    service_.SetStop(ending);
    // Where the start will look for the records, for what comes before it.
    service_.SetEnvRootPath(app.GetAppParam()->GetNetSharePath());
    // Installed after the stop flag and the root path are set, so code that reaches the service
    // through GetInstance finds both in place.
    CsharedFileMgr::SetInstance(&service_);
    // Dictionaries copied, moved or published get their names through it.
    gloss::CglossDicRenamer::Install();
}

CquorinSharedFilesWx::~CquorinSharedFilesWx() {
    // Another service installed since then stays. Otherwise the pointer must go now, because
    // service_ is destroyed right after this body.
    if (CsharedFileMgr::GetInstance() == &service_) {
        CsharedFileMgr::SetInstance(nullptr);
    }
    CsharedFileMgr::DicRenamer::SetFactory(nullptr);
}

bool CquorinSharedFilesWx::Start() {
    // The preprocessor fills in both macros when this source file is compiled, so the stamp
    // changes only when this file is compiled again.
    return steps_.StartSharedFileMgr(CquorinSharedFiles::SharedLogStamp(__DATE__, __TIME__));
}

void CquorinSharedFilesWx::SetMessages(CmsgApi* messages) {
    messages_ = messages;
    // The service and ShowMessage work with the same pointer, so it has to be set to null here
    // before the message service goes.
    service_.SetMessages(messages);
}

CdataAppParam& CquorinSharedFilesWx::Settings() {
    return *app_.GetAppParam();
}

std::string CquorinSharedFilesWx::GetUserPath() {
    return Settings().GetUserPath();
}

std::string CquorinSharedFilesWx::GetNetSharePath() {
    return Settings().GetNetSharePath();
}

DdataSharedFilesEnv CquorinSharedFilesWx::GetSharedFilesEnv() {
    return Settings().SharedFilesEnv();
}

bool CquorinSharedFilesWx::IsActiveChildFrameShown() {
    CquorinMainFrame* frame = app_.MainFrame();
    return frame != nullptr && frame->IsShown() && app_.GetActiveChildFrame() != nullptr;
}

bool CquorinSharedFilesWx::AskBootDownload() {
    CbootDLMsgDlg dialog(app_.MainFrame(), Settings().SharedFilesEnv().showMessageOnBoot);
    // Only OK counts as yes; closing the dialog another way means no. The answer is stored first,
    // as the hand-overs are served before it is returned.
    const bool yes = dialog.ShowModal() == wxID_OK;
    app_.ServeHandOvers();
    return yes;
}

int CquorinSharedFilesWx::RunDownload(const std::function<int()>& copy,
                                      CquorinDownloadProgress& progress) {
    const int result = RunSharedDownload(app_.MainFrame(), copy, progress);
    app_.ServeHandOvers();
    return result;
}

void CquorinSharedFilesWx::ShowMessage(unsigned style, const std::string& text) {
    // Before the frame's message service is set, and after it is gone, the text goes to the trace
    // instead.
    if (messages_ == nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
        CtraceApi::TraceFile("CquorinSharedFilesWx::ShowMessage %s\n", text);
        return;
    }
    messages_->Display(style, "%s", text);
}

void CquorinSharedFilesWx::RegisterDownloadedDicts() {
    // One link over the settings serves both passes, for 0 and then 1. The leading :: is needed
    // because this method's own name hides the free function.
    CdataAppParamDocLink link(Settings());
    ::RegisterDownloadedDicts(link, 0);
    ::RegisterDownloadedDicts(link, 1);
}

void CquorinSharedFilesWx::RefreshDictAll() {
    Settings().RefreshDictAll(-1);
}

void CquorinSharedFilesWx::RefreshSharedDictNamesAndCheck() {
    // The names are refreshed first, so the check comes after the new names are in place; -1
    // covers every direction.
    Settings().RefreshSharedDictNames(-1);
    Settings().CheckDictAll(-1, kEveryDictMessage);
}

bool CquorinSharedFilesWx::HasTrmBinding() {
    return app_.GetTrmAccessManage(true) != nullptr;
}

bool CquorinSharedFilesWx::IsTrmReady() {
    CtrmAccessManage* binding = app_.GetTrmAccessManage(true);
    // A missing binding counts as not ready, so callers need not ask HasTrmBinding first.
    return binding != nullptr && binding->IsReady() != 0;
}

void CquorinSharedFilesWx::RegisterSharedDBs() {
    if (CtrmAccessManage* binding = app_.GetTrmAccessManage(true)) {
        binding->RegisterSharedDBs();
    }
}

int CquorinSharedFilesWx::TMCloseAllDB() {
    CtrmAccessManage* binding = app_.GetTrmAccessManage(true);
    // -1 reports that there is no binding; otherwise the binding's own result is passed through.
    return binding != nullptr ? binding->TMCloseAllDB() : -1;
}

void CquorinSharedFilesWx::TMReopenAllDB() {
    if (CtrmAccessManage* binding = app_.GetTrmAccessManage(true)) {
        binding->TMReopenAllDB();
    }
}

void CquorinSharedFilesWx::SyncSharedDBNames() {
    if (CtrmAccessManage* binding = app_.GetTrmAccessManage(true)) {
        binding->SyncSharedDBNames();
    }
}
