#include "client/modules/tool/fileop/fileOperationStartSharedPage.h"

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/sharevault/sharedFileElement.h"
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
    record.m_texts = {m_strPath, m_strTargetPath, Register(*mgr, type), m_strDisplayName, ""};
    record.m_nValue2 = 1;
    ShowSuccessMessage(kPublish);
    return 0;
}

std::string CfileOperationStartSharedPage::Register(CsharedFileMgr& mgr, int type) {
    // A dictionary's publisher goes on through a download copy, kept in step
    // with the share both ways as a teammate's is, which the result names
    // for the caller's lists: the user's own file is never the copy, since
    // the records that would name it are anyone's who can write the share.
    std::string copy;
    if (type != CsharedFileMgr::kTypeTransMem &&
        mgr.Download(type, m_strTargetPath, copy, 1) == 0 &&
        mgr.AddInfo({type, m_strTargetPath, copy, m_strDisplayName, {}})) {
        mgr.UpdateModTimeWithNetPath(type, m_strTargetPath);
        if (std::unique_ptr<CsharedFileElement> element =
                mgr.CreateElmObjFromDownloadPath(type, copy)) {
            element->RecordModTimeForDLFile();
        }
        return copy;
    }
    if (!copy.empty()) {
        mgr.DeleteFiles(type, copy);
    }
    // A memory, or a dictionary whose copy could not be made, is used in
    // place when the destination is a share's folder.
    if (mgr.AddInfo({type, m_strTargetPath, m_strTargetPath, m_strDisplayName, {}})) {
        mgr.UpdateModTimeWithNetPath(type, m_strTargetPath);
    } else {
        mgr.WriteErrorLog(kStartPageLogSource, __LINE__, -1, m_strTargetPath, 3);
    }
    return m_strTargetPath;
}

int CtrmOperationStartSharedPage::Name() {
    if (!Env().HasTrmAccessManage()) {
        return CfileOperationFilePage::kStatusNoContext;
    }
    return Env().TMSetDBNameAtPath(m_strTargetPath, m_strDisplayName, comment_) != 0
               ? CfileOperationFilePage::kStatusTMNaming
               : 0;
}
