#include "client/modules/tool/fileop/fileOperationStartSharedPage.h"

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr const char* kStartPageSection = "fileOperationStartSharedPage";
constexpr const char* kStartPageLogSource = "fileOperationStartSharedPage.cpp";
constexpr int kPublish = 3;

// The folder as this computer names it, without its last "/".
std::string FolderForCompare(const std::string& folder) {
    std::string canonical;
    std::string out = plat::CanonicalPath(folder, &canonical) == 0 ? canonical : folder;
    while (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

}  // namespace

void CfileOperationStartSharedPage::LoadSettings() {
    m_strDstDirPath = Env().LoadDialogString(kStartPageSection, "DstDirPath");
    m_bAdminLock = Env().LoadDialogInt(kStartPageSection, "AdminLockCheck", 1) != 0 ? 1 : 0;
}

void CfileOperationStartSharedPage::SaveSettings() {
    Env().SaveDialogString(kStartPageSection, "DstDirPath", m_strDstDirPath);
    Env().SaveDialogInt(kStartPageSection, "AdminLockCheck", m_bAdminLock != 0 ? 1 : 0);
}

bool CfileOperationStartSharedPage::IsUserFolder(const std::string& local) const {
    const std::string path = FolderForCompare(local) + "/";
    for (const std::string& folder :
         {Env().GetUserSubPath(0), Env().GetUserSubPath(1), Env().GetUserTMPath()}) {
        if (folder.empty()) {
            continue;
        }
        const std::string own = FolderForCompare(folder);
        if (plat::AsciiStartsWithNoCase(path, own)) {
            return true;
        }
    }
    return false;
}

int CfileOperationStartSharedPage::Run() {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        return CfileOperationFilePage::kStatusNoService;
    }
    const int type = FileType();
    const std::vector<std::string> extensions = CsharedFileMgr::GetExtArrayByType(type);
    DfileOperationResult& record = Frame().GetOperationResult();
    record.Clear();

    // A mounted share or a local folder the team reaches is taken as typed;
    // "//" before its path names the same folder.
    if (!plat::IsFolder(m_strDstDirPath)) {
        Show(kMsgStyleWarning, plat::Sjis("転送先のフォルダがみつかりません。"));
        return CfileOperationFilePage::kStatusRefused;
    }
    if (IsUserFolder(m_strDstDirPath)) {
        Show(kMsgStyleWarning, plat::Sjis("このフォルダにはファイルを公開できません。"));
        return CfileOperationFilePage::kStatusRefused;
    }

    m_strTargetPath =
        mgr->RemoveExtFromPath(CsharedFileMgr::SwapDirectory(m_strPath, m_strDstDirPath));
    if (!mgr->RenameFileIfExistSameName(type, m_strTargetPath)) {
        ShowErrorMessage(0, CfileOperationFilePage::kStatusNoFreeName);
        return CfileOperationFilePage::kStatusNoFreeName;
    }

    DfileTransferRequest request;
    request.m_strTitle = plat::Sjis("ファイルの公開");
    request.m_strMessage = plat::Sjis("ネットワーク上にファイルを公開しています。");
    request.m_nOperation = CfileOperationFilePage::kCopy;
    request.m_preCallback = GetPreCallback();
    request.m_postCallback = GetPostCallback();
    for (const std::string& extension : extensions) {
        request.AddPair(m_strPath + extension, m_strTargetPath + extension);
    }
    int status = Env().GetFileTransfer().FileOperation(request, owner_);
    if (status == 0 && m_bAdminLock != 0) {
        status = mgr->CreateIniFile(type, m_strTargetPath);
    }
    if (status != 0) {
        mgr->DeleteFiles(type, m_strTargetPath);
        ShowErrorMessage(0, status);
        return status;
    }

    record.m_nOperation = kPublish;
    record.m_nValue = 1;
    record.m_texts = {m_strPath, m_strTargetPath, m_strTargetPath, m_strDisplayName, ""};
    record.m_nValue2 = 1;
    // The published file is used in place, as the result tells the caller:
    // the user's own file is no copy the service may write.
    if (mgr->AddInfo({type, m_strTargetPath, m_strTargetPath, m_strDisplayName, {}})) {
        mgr->UpdateModTimeWithNetPath(type, m_strTargetPath);
    } else {
        mgr->WriteErrorLog(kStartPageLogSource, __LINE__, -1, m_strTargetPath, 3);
    }
    ShowSuccessMessage(kPublish);
    return 0;
}

int CtrmOperationStartSharedPage::Name() {
    if (!Env().HasTrmAccessManage()) {
        return CfileOperationFilePage::kStatusNoContext;
    }
    return Env().TMSetDBNameAtPath(m_strTargetPath, m_strDisplayName, comment_) != 0
               ? CfileOperationFilePage::kStatusTMNaming
               : 0;
}
