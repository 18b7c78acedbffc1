/*
 * Carries out the file-operation environment's requests with the running application's settings,
 * message service and translation-memory manager. Settings and manager are looked up anew on each
 * call, so no pointer to them is kept here. When one is absent, a request still has a defined
 * result: integers give the caller's default, strings are empty, saves do nothing and
 * translation-memory calls return -1.
 */
#include "client/modules/tool/wx/fileOperationEnvApp.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinMainFrameServices.h"

namespace {

// Folds two cases into one null, no application and no settings, so callers test a single pointer.
CdataAppParam* Settings() {
    CquorinAppServices* app = QuorinAppServices();
    return app != nullptr ? app->GetAppParam() : nullptr;
}

CtrmAccessManage* TrmAccess() {
    CquorinAppServices* app = QuorinAppServices();
    return app != nullptr ? app->GetTrmAccessManage(true) : nullptr;
}

}  // namespace

CmsgApi& CfileOperationEnvApp::GetMsgApi() {
    return MsgApiOrMainFrame(nullptr);
}

int CfileOperationEnvApp::LoadDialogInt(std::string_view section, std::string_view key,
                                        int defaultValue) {
    // Starts as the default, so that value is returned when there are no settings to ask.
    int value = defaultValue;
    if (CdataAppParam* settings = Settings()) {
        settings->LoadDialogInt(section, key, &value, defaultValue);
    }
    return value;
}

std::string CfileOperationEnvApp::LoadDialogString(std::string_view section, std::string_view key) {
    std::string text;
    if (CdataAppParam* settings = Settings()) {
        settings->LoadDialogString(section, key, &text, "");
    }
    return text;
}

// Without settings the value is dropped and the caller is not told.
void CfileOperationEnvApp::SaveDialogInt(std::string_view section, std::string_view key,
                                         int value) {
    if (CdataAppParam* settings = Settings()) {
        settings->SaveDialogInt(section, key, value);
    }
}

void CfileOperationEnvApp::SaveDialogString(std::string_view section, std::string_view key,
                                            std::string_view text) {
    if (CdataAppParam* settings = Settings()) {
        settings->SaveDialogString(section, key, text);
    }
}

std::string CfileOperationEnvApp::GetUserSubPath(int direction) {
    CdataAppParam* settings = Settings();
    return settings != nullptr ? settings->GetUserSubPath(direction) : std::string();
}

std::string CfileOperationEnvApp::GetUserTMPath() {
    CdataAppParam* settings = Settings();
    return settings != nullptr ? settings->GetUserTMPath() : std::string();
}

std::string CfileOperationEnvApp::GetSystemPath() {
    CdataAppParam* settings = Settings();
    return settings != nullptr ? settings->GetSystemPath() : std::string();
}

std::string CfileOperationEnvApp::GetWorkPath() {
    CdataAppParam* settings = Settings();
    return settings != nullptr ? settings->GetWorkPath() : std::string();
}

// Lets a caller tell a missing manager apart from other outcomes, which the -1 of the calls below
// does not by itself show.
bool CfileOperationEnvApp::HasTrmAccessManage() {
    return TrmAccess() != nullptr;
}

int CfileOperationEnvApp::TMCloseAllDB() {
    CtrmAccessManage* trm = TrmAccess();
    return trm != nullptr ? trm->TMCloseAllDB() : -1;
}

// A string_view need not end in a zero byte, so each is copied into a std::string for c_str().
// These temporaries live until the call returns, so the pointers are good only during it.
int CfileOperationEnvApp::TMSetDBNameAtPath(std::string_view path, std::string_view name,
                                            std::string_view comment) {
    CtrmAccessManage* trm = TrmAccess();
    return trm != nullptr
               ? trm->TMSetDBNameAtPath(std::string(path).c_str(), std::string(name).c_str(),
                                        std::string(comment).c_str())
               : -1;
}
