/*
 * Runs the dictionary commands: it feeds look-ups to the equivalents pane and opens the
 * registration, tool, auto-selection and browser windows. Execute picks the method and afterwards
 * gives the focus back to the view. Methods that can change user dictionaries follow one order:
 * refresh the dictionaries, broadcast that user dictionaries be closed, run the dialog, then check
 * the dictionaries again. Registration and browsing also put the dialog between Prepare and Finish
 * of a shared-file object.
 */
#include "client/modules/cmd/tdic/cmdTdic.h"

#include "client/modules/cmd/tdic/cmdTdicDialogsApi.h"
#include "client/modules/cmd/tdic/cmdTdicLexview.h"
#include "client/modules/cmd/tdic/cmdTdicSharedDict.h"
#include "client/modules/cmd/tdic/cmdTdicWindowsApi.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/tdic/tdicAutoSelectDlgCore.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "client/seams/quorinMainFrameServices.h"
#include "client/seams/quorinViewApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

// "No writable user dictionary is set. Set one now?"
constexpr unsigned kMsgNoWritableUserDict = 40863;

CdataAppParam* AppParam(const DcmdServices& services) {
    CquorinAppServices* app = services.app;
    return app != nullptr ? app->GetAppParam() : nullptr;
}

// Converts the UTF-8 literals of this source to Shift-JIS, the encoding in which messages are
// handed to Display.
void Show(CmsgApi& msg, unsigned style, const char* utf8) {
    msg.Display(style, plat::Sjis(utf8));
}

// The options sheet of the translation settings; a user told to set a
// dictionary there finds it open on the dictionary page.
int ShowTranslationOptions(CcmdTdicWindowsApi& windows, bool dictionaryPage = false) {
    return windows.ShowOptionSheet(1, 1, dictionaryPage ? 1 : 0);
}

}  // namespace

// An unknown command returns straight away, while a handled one goes on to the focus step below
// even when it failed, so a cancelled or refused dialog also ends with the view focused.
int CcmdTdic::Execute(int commandId, const DcmdTdicArgs& args) {
    int result = kCmdNotHandled;
    switch (commandId) {
        case kCmdDictLookup:
            result = lookUp(args);
            break;
        case kCmdDictRegister:
            result = registerWord(args);
            break;
        case kCmdDictBulkRegister:
        case kCmdDictConvert:
        case kCmdDictSourceOutput:
            result = runTool(commandId);
            break;
        case kCmdDictAutoSelect:
            result = autoSelect();
            break;
        case kCmdDictBrowser:
            result = browse();
            break;
        default:
            return NotHandled(EcmdFamily::kTdic, commandId);
    }
    CquorinViewApi* view = GetView();
    if (view != nullptr && Services().tdicWindows != nullptr) {
        Services().tdicWindows->FocusView(view);
    }
    return result;
}

// Sets *frame before looking for the parameters, so it can be non-null while the result is null;
// callers test the result before using the frame. Parameters are applied to the engine only for a
// window named by the caller, not for the active frame.
CdataDocParam* CcmdTdic::resolve(CquorinChildFrameApi* window, CquorinChildFrameApi** frame) const {
    *frame = window != nullptr ? window : GetFrame();
    if (*frame == nullptr) {
        return nullptr;
    }
    CdataDocParam* docParam = GetFrameDocParam(*frame);
    if (docParam != nullptr && window != nullptr) {
        docParam->ApplyToEngine(window->GetEngine(), window->GetActiveEditor());
    }
    return docParam;
}

// Returns an empty string both without a pane and when nothing is selected on that side, so
// callers need only one test.
std::string CcmdTdic::selectedText(nstore::Side side) const {
    CquorinEditApi* edit = GetEdit();
    CeditNEditBase* pane = edit != nullptr ? edit->GetEditCore() : nullptr;
    if (pane == nullptr) {
        return {};
    }
    char buffer[1024] = {};
    return pane->GetSelectedText(buffer, sizeof buffer, side) > 0 ? std::string(buffer)
                                                                  : std::string();
}

// Works out a word and a direction, then shows the pane, picks the tab and sends the word, each
// only if asked for or possible. The selection is consulted only when the caller names neither a
// window nor a word.
int CcmdTdic::lookUp(const DcmdTdicArgs& param) {
    CcmdTdicWindowsApi* windows = Services().tdicWindows;
    // An active frame and view are required even when the caller names another window.
    if (Services().mainFrame == nullptr || windows == nullptr || GetFrame() == nullptr ||
        GetView() == nullptr) {
        return kCmdFailed;
    }
    CquorinChildFrameApi* frame = nullptr;
    if (resolve(param.window, &frame) == nullptr) {
        return kCmdFailed;
    }
    int direction = frame->GetTranKind();
    std::string word = param.word;
    bool onTranslation = false;
    if (param.window == nullptr && word.empty()) {
        word = selectedText(nstore::Side::kSource);
        CquorinEditApi* edit = GetEdit();
        CeditNEditBase* pane = edit != nullptr ? edit->GetEditCore() : nullptr;
        const nstore::Selection selection =
            pane != nullptr ? pane->GetSelection() : nstore::Selection{};
        // A selection that starts in the translation is in the other language, so the direction is
        // turned round: with direction 0, English to Japanese, a selected Japanese word is looked
        // up with 1 - 0 = 1.
        if (selection.kind != 0 && selection.start.side == nstore::Side::kTarget) {
            onTranslation = true;
            word = selectedText(nstore::Side::kTarget);
            direction = 1 - direction;
        }
    }
    if (param.showPane != 0 && !windows->IsEquivBarVisible()) {
        windows->ShowEquivBar();
    }
    if (param.activateTab != 0) {
        // Tab 3 is chosen only when IsRobo holds and the word came from the translation; every
        // other case gets tab 0.
        windows->ActiveTab(windows->IsRobo() && onTranslation ? 3 : 0);
    }
    // With no word the command still counts as done, having only shown the pane or switched the
    // tab.
    if (windows->IsRobo() && !word.empty()) {
        windows->SetWordRobo(direction, word);
    }
    return kCmdDone;
}

// Makes sure that a writable user dictionary exists, settles the word to offer, and only then
// opens the registration dialog. The dialog's own result is not looked at, so cancelling it also
// returns kCmdDone.
int CcmdTdic::registerWord(const DcmdTdicArgs& param) {
    CcmdTdicWindowsApi* windows = Services().tdicWindows;
    CcmdTdicDialogsApi* dialogs = Services().tdicDialogs;
    CdataAppParam* appParam = AppParam(Services());
    CquorinChildFrameApi* frame = nullptr;
    CdataDocParam* docParam = resolve(param.window, &frame);
    if (windows == nullptr || dialogs == nullptr || appParam == nullptr || docParam == nullptr) {
        return kCmdFailed;
    }
    CmsgApi& msg = Msg();
    std::string word = param.word;
    if (!docParam->GetDictList().IsWriteUserDic()) {
        // For a window named by the caller the command stops with a caution. Only a command on the
        // active window asks the user and offers the options sheet.
        if (param.window != nullptr) {
            Show(msg, kMsgStyleCaution,
                 "書き込み可能なユーザー辞書が設定されていません。\r\n処理を中断します。");
            return kCmdFailed;
        }
        msg.Display(kMsgStyleConfirm, kMsgNoWritableUserDict);
        if (msg.GetResultCode() != kMsgAnswerYes) {
            return kCmdFailed;
        }
        ShowTranslationOptions(*windows, true);
        // Checked again because the user can close the sheet without setting a dictionary.
        if (!docParam->GetDictList().IsWriteUserDic()) {
            Show(msg, kMsgStyleCaution,
                 "書き込み可能なユーザー辞書が設定されませんでした。\r\n処理を中断します。");
            return kCmdFailed;
        }
    }
    if (param.window == nullptr && word.empty()) {
        word = selectedText(nstore::Side::kSource);
    }
    // The checks above guarantee an entry to dereference. It is copied so that the path and name
    // used below do not depend on what RefreshDictAll does to the list.
    const CmtBridgeDataDict userDict = *docParam->GetDictList().GetWriteUserDicInfo();
    const int direction = frame->GetTranKind();
    const int type = direction == 1 ? CsharedFileMgr::kTypeDictJE : CsharedFileMgr::kTypeDictEJ;
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    appParam->RefreshDictAll(direction);
    if (mgr != nullptr) {
        mgr->BroadcastCloseAllUserDict();
    }
    {
        // The inner block ends the life of this object before CheckDictAll runs on the
        // dictionaries.
        CcmdTdicSharedWrite shared(mgr, &msg, type, userDict.GetPathName(), userDict.GetDictName());
        if (shared.Prepare()) {
            dialogs->CreateDicRegDlg(direction, frame->GetEngine(), &msg, appParam->GetPathRecord(),
                                     docParam->DictInfo(), word, "",
                                     windows->GetSelectedWordPos(GetView()));
        }
        // Called even when Prepare failed and no dialog was opened, so it must stay outside the
        // condition.
        shared.Finish();
    }
    appParam->CheckDictAll(direction, -1);
    return kCmdDone;
}

// Serves three commands that differ only in the tool opened and in whether the dictionaries are
// refreshed and closed around it.
int CcmdTdic::runTool(int commandId) {
    CcmdTdicDialogsApi* dialogs = Services().tdicDialogs;
    CdataAppParam* appParam = AppParam(Services());
    if (dialogs == nullptr || appParam == nullptr) {
        return kCmdFailed;
    }
    CquorinChildFrameApi* frame = GetFrame();
    // Without a child frame the direction is -1 and the engine null; the steps below take these
    // values as they are.
    const int direction = frame != nullptr ? frame->GetTranKind() : -1;
    CmtBridgeBase* engine = frame != nullptr ? frame->GetEngine() : nullptr;
    CdataDocParam* docParam = GetFrameDocParam(frame);
    // Conversion is the one tool of the three that skips the refresh, the close broadcast and the
    // final CheckDictAll.
    const bool writes = commandId != kCmdDictConvert;
    if (writes) {
        appParam->RefreshDictAll(direction);
        if (CsharedFileMgr* mgr = CsharedFileMgr::GetInstance()) {
            mgr->BroadcastCloseAllUserDict();
        }
    }
    if (Services().mainFrame != nullptr && docParam != nullptr) {
        const EcmdTdicTool tool = commandId == kCmdDictBulkRegister ? EcmdTdicTool::kCompile
                                  : commandId == kCmdDictConvert    ? EcmdTdicTool::kConvert
                                                                    : EcmdTdicTool::kDecompile;
        // The dialog accepts only 0 or 1, so any direction other than 1, including -1, is passed
        // as 0.
        dialogs->CreateDicToolDlg(tool, direction == 1 ? 1 : 0, engine, &Msg(),
                                  docParam->GetDictIDManager(), appParam->GetPathRecord(),
                                  docParam->DictInfo());
    }
    if (writes) {
        appParam->CheckDictAll(direction, -1);
    }
    // Runs after conversion too, unlike the check above it.
    if (docParam != nullptr) {
        docParam->CheckDict(engine, 1, 0, -1);
    }
    return kCmdDone;
}

// The dialog changes the document's dictionary settings in place, so a copy is taken first and put
// back if the user does not confirm the options sheet that follows.
int CcmdTdic::autoSelect() {
    CcmdTdicWindowsApi* windows = Services().tdicWindows;
    CcmdTdicDialogsApi* dialogs = Services().tdicDialogs;
    CdataAppParam* appParam = AppParam(Services());
    CquorinChildFrameApi* frame = GetFrame();
    CdataDocParam* docParam = frame != nullptr ? GetFrameDocParam(frame) : nullptr;
    CquorinEditApi* edit = GetEdit();
    CeditNEditBase* editor = edit != nullptr ? edit->GetEditCore() : nullptr;
    if (windows == nullptr || dialogs == nullptr || appParam == nullptr || docParam == nullptr ||
        editor == nullptr) {
        return kCmdFailed;
    }
    DdataDocParamDictInfo saved;
    docParam->CopyDictInfo(saved, false);
    // Without technical dictionaries there is nothing to choose from, so the command fails before
    // any dialog opens.
    if (!CtdicAutoSelectDlgCore::HasTechnicalDictionaries(docParam->DictInfo())) {
        Show(Msg(), kMsgStyleFailure, "選択可能な専門語辞書がありません。\r\n処理を中断します。");
        return kCmdFailed;
    }
    const std::uint32_t techColor = appParam->FontColor().colors[kColorAuto];
    const int result = dialogs->RunAutoSelectDlg(*editor, docParam->DictInfo(), techColor,
                                                 appParam->GetSystemSubPath(frame->GetTranKind()));
    // The sheet opens only after the dialog returned OK, that is, after its choice was applied.
    // Closing the sheet with anything but OK undoes that choice; a cancelled dialog applied
    // nothing and needs no restore.
    if (result == kCmdTdicIdOk && ShowTranslationOptions(*windows) != kCmdTdicIdOk) {
        docParam->CopyDictInfo(saved, true);
    }
    return kCmdDone;
}

int CcmdTdic::browse() {
    CdataAppParam* appParam = AppParam(Services());
    CmsgApi& msg = Msg();
    if (appParam == nullptr) {
        return kCmdFailed;
    }
    // A local object, so the library stays loaded while its dialog runs and is released on every
    // return.
    Lexview lexview;
    if (lexview.Load(appParam->GetLexviewDllPath()) == 0) {
        Show(msg, kMsgStyleFailure, "辞書ブラウザDLLのロードに失敗しました。");
        return kCmdFailed;
    }
    lexview.SetAppRegistryKey(appParam->GetRegistryBase().c_str());
    CquorinChildFrameApi* frame = GetFrame();
    const int direction = frame != nullptr ? frame->GetTranKind() : -1;
    CdataDocParam* docParam = GetFrameDocParam(frame);
    appParam->RefreshDictAll(direction);
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (mgr != nullptr) {
        mgr->BroadcastCloseAllUserDict();
    }
    {
        // Any direction other than 1, including the -1 used without a frame, selects the English
        // to Japanese type.
        CcmdTdicSharedBrowse shared(
            mgr, &msg, direction == 1 ? CsharedFileMgr::kTypeDictJE : CsharedFileMgr::kTypeDictEJ);
        const CmtBridgeDataDictList* catalogue =
            docParam != nullptr ? docParam->DictInfo().m_pShared : nullptr;
        if (docParam != nullptr && shared.Prepare(catalogue)) {
            const int ran =
                lexview.CallLexviewDlg(frame != nullptr ? frame->GetEngine() : nullptr, &msg,
                                       &appParam->GetPathRecord(), &docParam->DictInfo());
            // Only a result of 1 leads to the upload; otherwise the user sees the error and the
            // shared copy is not updated from here.
            if (ran != 1) {
                Show(msg, kMsgStyleFailure, "辞書ブラウザが実行できませんでした。");
            } else {
                shared.Upload();
            }
        }
        // Reached on every path through the block, also when there are no document parameters or
        // Prepare refused.
        shared.Finish();
    }
    appParam->CheckDictAll(direction, -1);
    return kCmdDone;
}
