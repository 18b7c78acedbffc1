// The application's options sheet: the environment settings (36039) and the
// translation settings of the active document's direction, each edited in
// the options sheet on a data manager that saves them after OK.
#include "client/doc/quorinDoc.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/opt/optDataMgr.h"
#include "client/modules/opt/wx/optOptionPropertySheet.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinView.h"
#include "client/view/quorinWebDocuments.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinWebWindows.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"

namespace {

// The answer of a sheet that was not shown.
constexpr int kSheetNotShown = 2;
constexpr int kSheetOk = 1;

}  // namespace

int CquorinApp::ShowOptionSheet(int kind, int startValue, int startFlag) {
    if (appParam_ == nullptr) {
        return kSheetNotShown;
    }
    CquorinChildFrameApi* frame = GetActiveChildFrame();
    const int direction = frame != nullptr ? frame->GetTranKind() : -1;
    if (kind != kOptKindEnvironment && direction != 0 && direction != 1) {
        // Translation settings belong to a style of a document's direction.
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("CquorinApp::ShowOptionSheet %d: no translation window\n", kind);
        return kSheetNotShown;
    }
    if (kind == kOptKindEnvironment && webWindows_ != nullptr) {
        for (int webDirection : {0, 1}) {
            if (CquorinDoc* web = webWindows_->WebDocuments().GetWebDocument(webDirection, false)) {
                web->SyncSetupName(false);
            }
        }
    }
    const bool environment = kind == kOptKindEnvironment;
    CdataStyleInfoList& styles = appParam_->GetStyleList();
    std::string styleName = environment ? std::string() : appParam_->GetStyleName(direction);
    const bool userStyle =
        !environment && styles.ExistsKind(styleName, direction, CdataStyleInfo::kUser) != 0;

    CoptDataMgr manager;
    manager.SetAppParam(appParam_.get());
    manager.LoadAll(environment ? kOptKindEnvironment : kOptKindTranslation);
    CoptOptionPropertySheet sheet(plat::Sjis(environment ? "環境設定" : "翻訳設定"),
                                  environment ? 2 : direction, nullptr);
    sheet.SetStartPageParam(startValue);
    sheet.SetOpenDictPage(startFlag != 0);
    if (!environment) {
        sheet.SetStyleName(styleName);
        sheet.SetStyleNameFixed(!userStyle);
    }
    sheet.SetDataMgr(&manager);
    if (!sheet.SetupPages()) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("CquorinApp::ShowOptionSheet %d %d: no pages\n", kind, direction);
        MsgApiOrMainFrame(nullptr).Display(kMsgStyleCaution,
                                           plat::Sjis("設定画面に表示できるページがありません。"));
        return kSheetNotShown;
    }
    const int answer = sheet.DoModal();
    if (answer != kSheetOk) {
        return answer;
    }
    if (environment) {
        manager.SaveAll(nullptr);
        if (CtrmAccessManage* memory = GetTrmAccessManage(false)) {
            memory->TMApplyResultFont();
        }
        return answer;
    }
    // Only a user style can be renamed: the file of a system or default
    // style is never removed.
    const std::string typed = sheet.GetStyleName();
    if (userStyle && typed != styleName && styles.Rename(styleName, typed, direction) != 0) {
        styleName = typed;
    }
    manager.SaveAll(styles.GetFilePath(styleName, direction, 0).c_str());
    if (CdataDocParam* docParam = appParam_->GetDocParam(nullptr)) {
        docParam->SelectStyle(styleName, false);
    }
    if (mainFrame_ != nullptr) {
        mainFrame_->FillStyleCombo(styleName, direction);
        mainFrame_->SelectStyle(styleName, true);
    }
    return answer;
}

void CquorinApp::ShowEnvironmentSettings() {
    ShowOptionSheet(kOptKindEnvironment, 0, 0);
    // The editor takes the new fonts and colours at once.
    if (CquorinView* view = GetActiveView()) {
        if (CquorinEdit* pane = view->GetActivePane()) {
            pane->ActivatePane();
            pane->ClearSelection(1);
            pane->RecalcLayout();
        }
    }
    ServeHandOvers();
}
