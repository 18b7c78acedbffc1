#include "client/wx/app/quorinTrmHost.h"

#include <wx/utils.h>
#include <wx/window.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/tool/wx/fileOperationDlg.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/quorinMainFrameServices.h"
#include "client/wx/app/quorinMainFrame.h"

namespace {

// The answers of a dialog.
constexpr int kDialogOk = 1;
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

int CquorinTrmHost::RunOperationDialog(std::string_view name, std::string_view path,
                                       std::string_view comment, int,
                                       DfileOperationResult* result) {
    // Set when the dialog closed the memories; they are opened again after
    // it, so that no operation leaves the user without them.
    int closed = 0;
    CtrmOperationDlg dialog(nullptr, std::string(path), std::string(name), std::string(comment),
                            &closed);
    const int answer = dialog.ShowModal() == wxID_OK ? kDialogOk : kDialogCancel;
    if (answer == kDialogOk && result != nullptr) {
        *result = dialog.GetOperationResult();
    }
    if (closed != 0) {
        if (CtrmAccessManage* trm = CtrmAccessManage::Active()) {
            trm->TMReopenAllDB();
        }
    }
    return answer;
}
