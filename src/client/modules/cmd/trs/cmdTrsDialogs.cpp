// The translation commands that open dialogs: the translation settings of
// the document's style in the options sheet, the style manager and the
// defined-word settings.
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsDialogsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/docParam/dataSettingsSheetApi.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinMainFrameServices.h"
#include "platform/codePage.h"

namespace {

// The main frame's style box shows the style, which becomes current and is
// applied to the active document.
void ShowStyleInToolbar(CquorinMainFrameServices* frame, const std::string& name, int direction) {
    if (frame != nullptr) {
        frame->FillStyleCombo(name, direction);
        frame->SelectStyle(name, true);
    }
}

}  // namespace

int CcmdTrs::TranslationSettings(int direction) {
    CquorinAppServices* app = Services().app;
    CdataAppParam* appParam = app != nullptr ? app->GetAppParam() : nullptr;
    CdataDocParam* docParam = GetFrameDocParam(GetFrame());
    CdataSettingsSheetApi* sheet = docParam != nullptr ? docParam->GetSettingsSheet() : nullptr;
    if (appParam == nullptr || sheet == nullptr) {
        return Unavailable(EcmdFamily::kTrs, kCmdTranslationSettings);
    }
    CdataStyleInfoList& styles = appParam->GetStyleList();
    std::string name = docParam->GetStyleName();
    const bool userStyle = styles.ExistsKind(name, direction, CdataStyleInfo::kUser) != 0;
    CdataSettingsSheetApi::CRequest request{plat::Sjis("翻訳設定"), direction, docParam, name};
    request.nameLocked = !userStyle;
    const int answer = sheet->Run(request);
    if (answer < 0) {
        return kCmdFailed;
    }
    // A cancelled sheet leaves the style's file, the default set-up and the
    // document as they were: the document may hold a dictionary list of its
    // own, which must not replace the style's.
    if (answer != 1) {
        return kCmdDone;
    }
    // Only a user style can be renamed: the file of a system or default
    // style is never removed.
    if (userStyle && request.styleName != name &&
        styles.Rename(name, request.styleName, direction) != 0) {
        name = request.styleName;
    }
    sheet->SaveAll(styles.GetFilePath(name, direction, 0));
    docParam->SelectStyle(name, false);
    ShowStyleInToolbar(Services().mainFrame, name, direction);
    return kCmdDone;
}

int CcmdTrs::StyleDialog(int direction, int selectOnly) {
    CcmdTrsDialogsApi* dialogs = Services().trsDialogs;
    if (dialogs == nullptr) {
        return Unavailable(EcmdFamily::kTrs, kCmdStyleDialog);
    }
    dialogs->RunStyleDialog(direction, selectOnly != 0);
    if (CdataDocParam* docParam = GetFrameDocParam(GetFrame())) {
        ShowStyleInToolbar(Services().mainFrame, docParam->GetStyleName(),
                           docParam->GetDirection());
    }
    return kCmdDone;
}

int CcmdTrs::DefinedWords() {
    CcmdTrsDialogsApi* dialogs = Services().trsDialogs;
    CdataDocParam* docParam = GetFrameDocParam(GetFrame());
    CdefwordMgr* words = docParam != nullptr ? docParam->GetDefwordMgr() : nullptr;
    if (dialogs == nullptr || words == nullptr) {
        return Unavailable(EcmdFamily::kTrs, kCmdDefinedWords);
    }
    dialogs->ShowDefinedWordSetup(*words);
    return kCmdDone;
}
