#include "client/modules/cmd/tool/cmdTool.h"

#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/tool/cmdToolWindowsApi.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

int CcmdTool::Execute(int commandId) {
    switch (commandId) {
        case kCmdToolScript:
            execToolScript();
            return kCmdDone;
        case kCmdToolEnglishCheck:
            return execToolEnglishCheck();
        case kCmdToolCheckSelect:
            return execToolCheckSelect();
        case kCmdToolCheckReplace:
            return execToolCheckReplace();
        case kCmdToolAnalyze:
            return execToolAnalyze();
        case kCmdToolUnknownWordList:
            return execToolUnknownWordList();
        case kCmdToolOccurrenceList:
            return execToolOccurrenceList();
        default:
            return NotHandled(EcmdFamily::kTool, commandId);
    }
}

CeditNEditBase* CcmdTool::pane() const {
    CquorinEditApi* edit = GetEdit();
    return edit != nullptr ? edit->GetEditCore() : nullptr;
}

int CcmdTool::GetUnknownWordCount(const std::string& word) const {
    const auto found = m_wordCount.find(word);
    return found != m_wordCount.end() ? found->second : 0;
}

void CcmdTool::focusView() const {
    if (CcmdToolWindowsApi* windows = Services().toolWindows) {
        windows->FocusView(GetView());
    }
}

void CcmdTool::offerEditor(const char* format, const std::string& path) const {
    CmsgApi& msg = Msg();
    msg.Display(kMsgStyleQuestion, plat::Sjis(format), path);
    if (msg.GetResultCode() != kMsgAnswerYes) {
        return;
    }
    CquorinAppServices* app = Services().app;
    if (app == nullptr || !app->OpenEditor(path)) {
        msg.Display(kMsgStyleCaution, plat::Sjis("テキストエディタで %s を開けませんでした。"),
                    path);
    }
}
