/*
 * Carries out copy, move and delete for a dictionary or memory, which is a base path plus one file
 * for each extension of its type. InitControls decides whether moving and deleting are allowed,
 * Run checks that and asks the flavour's question, and CopyOrMove or Delete builds a transfer
 * request with the flavour's callbacks. A move is a transfer to the new place followed by
 * RemoveSource. The shared-file entries and the frame's record are updated only after the transfer
 * succeeds, so a failed one leaves the registration as it was.
 */
#include "client/modules/tool/fileop/fileOperationFilePage.h"

#include <cerrno>

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

constexpr const char* kFilePageSection = "CfileOperationFilePage";
constexpr const char* kFilePageLogSource = "fileOperationFilePage.cpp";
// Administrator information that could not be copied: the system error
// below this base.
constexpr int kCopyErrorBase = -1000000;

}  // namespace

// The name is taken from the base class's member because the displayName parameter has already
// been moved from at that point.
CfileOperationFilePage::CfileOperationFilePage(std::string path, std::string displayName,
                                               std::string comment)
    : CfileOperationPage(std::move(path), std::move(displayName)),
      m_strName(m_strDisplayName),
      m_strComment(std::move(comment)) {}

// A remembered value outside 0 to 2, for example -1 or 3, falls back to copying.
void CfileOperationFilePage::LoadSettings() {
    m_nOperation = Env().LoadDialogInt(kFilePageSection, "OperationType", kCopy);
    if (m_nOperation < kCopy || m_nOperation > kDelete) {
        m_nOperation = kCopy;
    }
    m_strDstDirPath = Env().LoadDialogString(kFilePageSection, "DstDirPath");
}

void CfileOperationFilePage::SaveSettings() {
    Env().SaveDialogInt(kFilePageSection, "OperationType", m_nOperation);
    Env().SaveDialogString(kFilePageSection, "DstDirPath", m_strDstDirPath);
}

// An empty onlyCopyReason_ is what permits moving and deleting, so it is cleared before the
// permission is checked. A missing service counts as permission here; the operation itself then
// returns kStatusNoService.
void CfileOperationFilePage::InitControls() {
    LoadSettings();
    onlyCopyReason_.clear();
    CsharedFileMgr* mgr = FileOperationService();
    const int status = mgr != nullptr ? mgr->CheckWritePermission(FileType(), m_strPath) : 0;
    if (status == 0 || status == CsharedFileMgr::kPermissionNoAdmin) {
        return;
    }
    // The remembered operation may be a move or delete, so it is forced back to copying when the
    // permission is refused.
    m_nOperation = kCopy;
    if (status == -7966) {
        onlyCopyReason_ = plat::Sjis("※ この辞書に対して移動・削除の権限がありません");
    } else if (status == -7965) {
        onlyCopyReason_ = plat::Sjis("※ この翻訳メモリに対して移動・削除の権限がありません");
    } else {
        onlyCopyReason_ = plat::Sjis("※ 管理者情報が取得できないため、移動・削除ができません");
    }
}

// Deleting needs no name or destination, while copying and moving need both.
bool CfileOperationFilePage::UpdateExecuteButton() const {
    if (m_nOperation == kDelete) {
        return true;
    }
    return (m_nOperation == kCopy || m_nOperation == kMove) && !m_strName.empty() &&
           !m_strDstDirPath.empty();
}

// A copy leaves the source alone, so it skips both the permission check and the question. With no
// operation selected (-1) nothing happens and 0 is returned.
int CfileOperationFilePage::Run() {
    if (m_nOperation != kCopy && m_nOperation != kMove && m_nOperation != kDelete) {
        return 0;
    }
    // Checked again here because m_nOperation is a public control value that can change after
    // InitControls reset it.
    if (m_nOperation != kCopy && !CanMoveOrDelete()) {
        Show(kMsgStyleWarning, onlyCopyReason_);
        return kStatusRefused;
    }
    if (m_nOperation != kCopy) {
        const std::string question = GetConfirmText(m_nOperation);
        if (!question.empty() && !Ask(question, m_strDisplayName)) {
            return kStatusRefused;
        }
    }
    return m_nOperation == kDelete ? Delete() : CopyOrMove(m_nOperation);
}

std::string CfileOperationFilePage::GetConfirmText(int) const {
    return {};
}

// The move argument is 0 for a copy and 1 for a move, the same codes as kCopy and kMove, so it
// also serves as the operation in the request, messages and record. The steps settle the target
// names, transfer, bring the administrator information along, then remove the source and register
// the new share.
int CfileOperationFilePage::CopyOrMove(int move) {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        return kStatusNoService;
    }
    const int type = FileType();
    const std::vector<std::string> extensions = CsharedFileMgr::GetExtArrayByType(type);
    DfileOperationResult& record = Frame().GetOperationResult();
    record.Clear();

    if (!plat::IsFolder(m_strDstDirPath)) {
        Show(kMsgStyleWarning, plat::Sjis("転送先のフォルダがみつかりません。"));
        return kStatusRefused;
    }
    std::string unc;
    // For a move, a local folder that has a network form is replaced by it, so the result can be
    // registered as shared. The new form stays in m_strDstDirPath and is what SaveSettings stores
    // afterwards.
    if (move != 0 && !mgr->IsUNCPath(m_strDstDirPath) && mgr->Local2UNCPath(m_strDstDirPath, unc)) {
        m_strDstDirPath = unc;
    }
    // A copy into a network folder is not registered; only a move there publishes the file.
    const bool intoNetwork = move != 0 && mgr->IsUNCPath(m_strDstDirPath);

    m_strTargetPath =
        mgr->RemoveExtFromPath(CsharedFileMgr::SwapDirectory(m_strPath, m_strDstDirPath));
    if (!mgr->RenameFileIfExistSameName(type, m_strTargetPath)) {
        ShowErrorMessage(move, kStatusNoFreeName);
        return kStatusNoFreeName;
    }
    m_strDownloadPath.clear();
    // A published file also gets a copy in the download folder, which needs a free name of its
    // own. An empty m_strDownloadPath means no sharing in the steps below.
    if (intoNetwork) {
        if (!mgr->CreateDownloadDirIfNeed(type)) {
            ShowErrorMessage(move, kStatusNoDownloadFolder);
            return kStatusNoDownloadFolder;
        }
        m_strDownloadPath =
            CsharedFileMgr::SwapDirectory(m_strPath, mgr->GetDownloadFolderPath(type));
        if (!mgr->RenameFileIfExistSameName(type, m_strDownloadPath)) {
            ShowErrorMessage(move, kStatusNoFreeName);
            return kStatusNoFreeName;
        }
    }

    DfileTransferRequest request;
    request.m_nOperation = move;
    request.m_preCallback = GetCopyPreCallback();
    request.m_postCallback = GetCopyPostCallback();
    for (const std::string& extension : extensions) {
        request.AddPair(m_strPath + extension, m_strTargetPath + extension);
    }
    // The download copy is made from the same source in the same request: with three extensions a
    // move into the network has six pairs, any other copy or move three.
    if (!m_strDownloadPath.empty()) {
        for (const std::string& extension : extensions) {
            request.AddPair(m_strPath + extension, m_strDownloadPath + extension);
        }
    }
    const int status = Env().GetFileTransfer().FileOperation(request, owner_);
    // Removes whatever part of the new files was made, at both places. The source is still
    // complete because RemoveSource has not run.
    if (status != 0) {
        mgr->DeleteFiles(type, m_strTargetPath);
        if (!m_strDownloadPath.empty()) {
            mgr->DeleteFiles(type, m_strDownloadPath);
        }
        ShowErrorMessage(move, status);
        return status;
    }

    // The administrator information is copied separately, and before RemoveSource, which may
    // delete the original. A failure only warns, and the files are still moved without it.
    if (move != 0 && mgr->IsExistIniFile(type, m_strPath)) {
        const std::string ext = CsharedFileMgr::GetIniExtByType(type);
        const int error = plat::CopyFileNoOverwrite(m_strPath + ext, m_strTargetPath + ext);
        if (error != 0) {
            // Keeps the error apart from the program's own statuses: an error of 13 is logged as
            // -1000013.
            mgr->WriteErrorLog(kFilePageLogSource, __LINE__, kCopyErrorBase - error, "", -1);
            Show(kMsgStyleWarning,
                 plat::Sjis("管理者情報の移動ができません。\n%sファイルのみの移動を行います。"),
                 CsharedFileMgr::GetInfoTitleByType(type, 0));
        }
    }
    ShowSuccessMessage(move);

    record.m_nOperation = move;
    record.m_nValue = move;
    // The slots are, in order, source path, target path, download path, name and comment; the
    // download path is empty unless the file was published.
    record.m_texts = {m_strPath, m_strTargetPath, m_strDownloadPath, m_strName, m_strComment};
    record.m_nValue2 = 1;

    if (move != 0) {
        RemoveSource(type);
    }
    // Runs after RemoveSource has dropped the old entry. The modification time belongs to the
    // entry, so it is updated only once AddInfo succeeds; a failure is just logged, and the move
    // still counts as done.
    if (!m_strDownloadPath.empty()) {
        if (mgr->AddInfo({type, m_strTargetPath, m_strDownloadPath, m_strName, {}})) {
            mgr->UpdateModTimeWithNetPath(type, m_strTargetPath);
        } else {
            mgr->WriteErrorLog(kFilePageLogSource, __LINE__, -1, m_strTargetPath, 2);
        }
    }
    return 0;
}

// Deletes the source after a move. A registered file loses its network files and its download
// copy, an unregistered one only its own files. The request has no callbacks, so it relies on
// those of the preceding transfer having freed the files. On failure the status is logged and the
// registration and administrator information stay.
void CfileOperationFilePage::RemoveSource(int type) {
    CsharedFileMgr* mgr = FileOperationService();
    const std::vector<std::string> extensions = CsharedFileMgr::GetExtArrayByType(type);
    DfileTransferRequest request;
    request.m_nOperation = kDelete;
    DsharedFileInfo shared;
    const bool registered = mgr->GetInfoFromNetPath(type, m_strPath, &shared);
    for (const std::string& extension : extensions) {
        if (registered) {
            request.AddDeletePath(shared.m_strNetPath + extension);
            request.AddDeletePath(shared.m_strDownloadPath + extension);
        } else {
            request.AddDeletePath(m_strPath + extension);
        }
    }
    const int status = Env().GetFileTransfer().FileOperation(request, owner_);
    if (status != 0) {
        mgr->WriteErrorLog(kFilePageLogSource, __LINE__, status, m_strPath, 2);
        return;
    }
    if (registered) {
        mgr->RemoveInfoFromNetPath(type, m_strPath);
        Frame().DeleteAdminInfoFile();
    }
}

// Deletes the files and, for a registered one, its download copy in a single request. The record
// was cleared beforehand, so a failure leaves it empty.
int CfileOperationFilePage::Delete() {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        return kStatusNoService;
    }
    const int type = FileType();
    DfileOperationResult& record = Frame().GetOperationResult();
    record.Clear();

    DfileTransferRequest request;
    request.m_nOperation = kDelete;
    const std::vector<std::string> extensions = CsharedFileMgr::GetExtArrayByType(type);
    for (const std::string& extension : extensions) {
        request.AddDeletePath(m_strPath + extension);
    }
    DsharedFileInfo shared;
    // Looked up before the transfer, because the entry supplies the download path and is itself
    // removed afterwards.
    const bool registered = mgr->GetInfoFromNetPath(type, m_strPath, &shared);
    if (registered) {
        for (const std::string& extension : extensions) {
            request.AddDeletePath(shared.m_strDownloadPath + extension);
        }
    }
    request.m_preCallback = GetDeletePreCallback();
    request.m_postCallback = GetDeletePostCallback();
    const int status = Env().GetFileTransfer().FileOperation(request, owner_);
    if (status != 0) {
        ShowErrorMessage(kDelete, status);
        return status;
    }
    record.m_nOperation = kDelete;
    record.m_texts[0] = m_strPath;
    record.m_nValue2 = 1;
    // The qualified call bypasses this class's override, whose extra sentence concerns moves into
    // the network.
    CfileOperationPage::ShowSuccessMessage(kDelete);
    if (registered) {
        mgr->RemoveInfo(shared);
    }
    Frame().DeleteAdminInfoFile();
    return 0;
}

// Adds the sentence about sharing only for a move that produced a download path. The service must
// exist; CopyOrMove has checked that before calling.
void CfileOperationFilePage::ShowSuccessMessage(int operation) {
    CsharedFileMgr* mgr = FileOperationService();
    std::string text = mgr->GetErrorMessage(0, operation);
    if (operation == kMove && !m_strDownloadPath.empty()) {
        text += plat::Sjis("\n") + CsharedFileMgr::GetInfoTitleByType(FileType(), 1) +
                plat::Sjis("はネットワーク上に共有されました。");
    }
    Show(kMsgStyleNotice, text);
}

// Checks the file first and then its registered download copy, each with its own kAccessWaitMs, so
// a call can take both waits. A copy that does not exist is skipped, and 0 means neither is in
// use.
int CfileOperationFilePage::WaitForOtherClients(int type) {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        return kStatusNoService;
    }
    if (mgr->IsExist(type, m_strPath) &&
        !mgr->WaitForAccess(type, m_strPath, 1, CsharedFileMgr::kAccessWaitMs)) {
        mgr->ShowErrorMessageForAnotherClientUsing(type, m_strDisplayName, m_strPath);
        return kStatusInUse;
    }
    DsharedFileInfo shared;
    if (mgr->GetInfoFromNetPath(type, m_strPath, &shared) &&
        mgr->IsExist(type, shared.m_strDownloadPath) &&
        !mgr->WaitForAccess(type, shared.m_strDownloadPath, 1, CsharedFileMgr::kAccessWaitMs)) {
        mgr->ShowErrorMessageForAnotherClientUsing(type, shared.m_strTitle,
                                                   shared.m_strDownloadPath);
        return kStatusInUse;
    }
    return 0;
}
