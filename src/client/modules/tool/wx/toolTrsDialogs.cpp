#include "client/modules/tool/wx/toolTrsDialogs.h"

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/tool/wx/toolTrsStyleDlg.h"
#include "client/quorinAppServices.h"
#include "client/quorinMainFrameServices.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

void ReportNotAvailable(const char* what) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CtoolTrsDialogs %s: the defined-word dialogs are not available",
                         std::string(what));
    MsgApiOrMainFrame(nullptr).Display(
        kMsgStyleWarning,
        plat::Sjis("定義語の設定と登録の画面は、このバージョンではまだ利用できません。"));
}

}  // namespace

void CtoolTrsDialogs::RunStyleDialog(int direction, bool selectOnly) {
    CquorinAppServices* app = QuorinAppServices();
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    if (appParam == nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CtoolTrsDialogs::RunStyleDialog no settings object");
        return;
    }
    // The style applies to the active document only when it has the
    // direction asked for; otherwise the styles are only listed.
    CdataDocParam* docParam = appParam->GetDocParam(nullptr);
    if (docParam != nullptr && docParam->GetDirection() != direction) {
        docParam = nullptr;
    }
    CtoolTrsStyleDlg dialog(parent_, appParam->GetStyleList(), docParam, MsgApiOrMainFrame(nullptr),
                            direction, selectOnly || docParam == nullptr);
    dialog.ShowModal();
}

void CtoolTrsDialogs::ShowDefinedWordSetup(CdefwordMgr&) {
    ReportNotAvailable("ShowDefinedWordSetup");
}

void CtoolTrsDialogs::RegisterDefinedWord(CdefwordMgr&, const std::string&, const std::string&) {
    ReportNotAvailable("RegisterDefinedWord");
}
