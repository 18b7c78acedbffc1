/*
 * Passes each request of the shared-files dialog on to the application's settings,
 * translation-memory binding or main frame. The application is asked again at each call and
 * nothing is kept here, so a missing binding or frame is met when it is needed. Those two are
 * tested and their requests dropped when null; the settings are used untested and must exist.
 */
#include "client/wx/app/quorinSharedFilesDlgHost.h"

#include <wx/utils.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/tool/share/toolSharedFilesCore.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/wx/app/quorinApp.h"
#include "components/msgdesk/msgApi.h"

namespace {

// CheckDictAll's arguments: every direction, every kind of message.
constexpr int kAllDirections = -1;
constexpr int kCheckAllMessages = -1;

}  // namespace

int CquorinSharedFilesDlgHost::LoadDialogInt(std::string_view key, int defaultValue) {
    // Starts as the default, so the result is defined even when the load leaves value untouched.
    int value = defaultValue;
    app_.GetAppParam()->LoadDialogInt(CtoolSharedFilesCore::kSettingsSection, key, &value,
                                      defaultValue);
    return value;
}

void CquorinSharedFilesDlgHost::SaveDialogInt(std::string_view key, int value) {
    app_.GetAppParam()->SaveDialogInt(CtoolSharedFilesCore::kSettingsSection, key, value);
}

void CquorinSharedFilesDlgHost::RefreshDictAll() {
    app_.GetAppParam()->RefreshDictAll(kAllDirections);
}

void CquorinSharedFilesDlgHost::CheckDictAll() {
    app_.GetAppParam()->CheckDictAll(kAllDirections, kCheckAllMessages);
}

void CquorinSharedFilesDlgHost::RefreshSharedDictNames(int direction) {
    app_.GetAppParam()->RefreshSharedDictNames(direction);
}

bool CquorinSharedFilesDlgHost::HasTrmAccessManage() {
    return app_.GetTrmAccessManage(true) != nullptr;
}

void CquorinSharedFilesDlgHost::TMCloseAllUserDB() {
    // Without a binding nothing is closed and the caller is not told; HasTrmAccessManage answers
    // that question.
    if (CtrmAccessManage* binding = app_.GetTrmAccessManage(true)) {
        binding->TMCloseAllUserDB();
    }
}

void CquorinSharedFilesDlgHost::TMReopenAllUserDB() {
    if (CtrmAccessManage* binding = app_.GetTrmAccessManage(true)) {
        binding->TMReopenAllUserDB();
    }
}

void CquorinSharedFilesDlgHost::SyncSharedDBNames() {
    if (CtrmAccessManage* binding = app_.GetTrmAccessManage(true)) {
        binding->SyncSharedDBNames();
    }
}

void CquorinSharedFilesDlgHost::ShowReport(bool error, const std::string& text) {
    // The load's busy cursor does not belong over its report.
    wxBusyCursorSuspender normalCursor;
    // Without a main frame the report is dropped. The text goes in through "%s", so a percent sign
    // in it is not read as a format.
    if (CquorinMainFrame* frame = app_.MainFrame()) {
        frame->MsgApi().Display(error ? kMsgStyleError : kMsgStyleNotice, "%s", text);
    }
}
