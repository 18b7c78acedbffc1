#include "client/wx/app/quorinTrmHost.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/quorinMainFrameServices.h"
#include "client/wx/app/quorinMainFrame.h"
#include "components/msgdesk/traceApi.h"

namespace {

// The answer of a dialog that was not accepted.
constexpr int kDialogCancel = 2;

}  // namespace

int CquorinTrmHost::GetInitSwitch() {
    return param_.GetTMIniSw();
}

CmsgApi& CquorinTrmHost::GetMsgApi() {
    return MsgApiOrMainFrame(nullptr);
}

void CquorinTrmHost::BeginWaitCursor() {
    wxBeginBusyCursor();
}

void CquorinTrmHost::EndWaitCursor() {
    if (wxIsBusy()) {
        wxEndBusyCursor();
    }
}

void CquorinTrmHost::GetResultFont(std::string* face, int* size) {
    const LOGFONT& font = param_.FontColor().japaneseFont;
    *face = font.lfFaceName;
    *size = param_.FontColor().editorPointSize;
}

bool CquorinTrmHost::GetCurrentDocumentPath(std::string*) {
    return false;
}

std::string CquorinTrmHost::GetUserTMPath() {
    return param_.GetUserTMPath();
}

void CquorinTrmHost::BringToFront(void* window) {
    if (window != nullptr) {
        static_cast<wxWindow*>(window)->Raise();
    }
}

bool CquorinTrmHost::GetEditorText(int, std::string*) {
    return false;
}

bool CquorinTrmHost::SetEditorText(int, std::string_view) {
    return false;
}

bool CquorinTrmHost::GetCurTextAndSel(std::string*, int*, int*) {
    return false;
}

bool CquorinTrmHost::ReplaceCurrentSentence(std::string_view, int) {
    return false;
}

std::string CquorinTrmHost::GetKeywordText() {
    return frame_ != nullptr ? frame_->GetTmKeyword() : std::string();
}

int CquorinTrmHost::RunOperationDialog(std::string_view name, std::string_view, std::string_view,
                                       int, DfileOperationResult*) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 2);
    CtraceApi::TraceFile("CquorinTrmHost::RunOperationDialog %s: no file-operation dialog\n", name);
    return kDialogCancel;
}
