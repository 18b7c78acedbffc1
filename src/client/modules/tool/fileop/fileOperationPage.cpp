/*
 * Gives the pages their link to the frame and their way of showing messages. Env and FileType go
 * through the frame, so a page must be attached before it shows anything. The Ask calls build on
 * Show, which displays the text and then reads the answer from the same message object.
 */
#include "client/modules/tool/fileop/fileOperationPage.h"

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"

CsharedFileMgr* FileOperationService() {
    return CsharedFileMgr::GetInstance();
}

CfileOperationEnv& CfileOperationPage::Env() const {
    return m_pFrame->Env();
}

int CfileOperationPage::FileType() const {
    return m_pFrame->GetFileType();
}

int CfileOperationPage::Show(unsigned style, std::string_view text) const {
    CmsgApi& messages = Env().GetMsgApi();
    // The text goes in as an argument of "%s", so a percent sign in it is shown as it is. The
    // overloads below pass the text as the format itself, so its placeholders must match their
    // arguments.
    messages.Display(owner_, style, "%s", text);
    return messages.GetResultCode();
}

int CfileOperationPage::Show(unsigned style, std::string_view text, std::string_view arg) const {
    CmsgApi& messages = Env().GetMsgApi();
    messages.Display(owner_, style, text, arg);
    return messages.GetResultCode();
}

int CfileOperationPage::Show(unsigned style, std::string_view text, std::string_view arg1,
                             std::string_view arg2) const {
    CmsgApi& messages = Env().GetMsgApi();
    messages.Display(owner_, style, text, arg1, arg2);
    return messages.GetResultCode();
}

bool CfileOperationPage::Ask(std::string_view text) const {
    // Any answer other than Yes counts as a refusal.
    return Show(kMsgStyleQuestion, text) == kMsgAnswerYes;
}

bool CfileOperationPage::Ask(std::string_view text, std::string_view arg) const {
    return Show(kMsgStyleQuestion, text, arg) == kMsgAnswerYes;
}

bool CfileOperationPage::Ask(std::string_view text, std::string_view arg1,
                             std::string_view arg2) const {
    return Show(kMsgStyleQuestion, text, arg1, arg2) == kMsgAnswerYes;
}

// The service supplies the wording, looked up by status 0 and the operation. Without a service no
// message appears.
void CfileOperationPage::ShowSuccessMessage(int operation) {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr != nullptr) {
        Show(kMsgStyleNotice, mgr->GetErrorMessage(0, operation));
    }
}

void CfileOperationPage::ShowErrorMessage(int operation, int status) {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr != nullptr) {
        Show(kMsgStyleWarning, mgr->GetErrorMessage(status, operation));
    }
}
