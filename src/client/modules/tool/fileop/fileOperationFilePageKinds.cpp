// The translation-memory and dictionary forms of the file page: their
// texts, and the callbacks that free the files before a transfer and name
// the new copy after it.
#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"
#include "platform/databaseCheckpoint.h"

namespace {

// Shared by both kinds for operations other than kMove. The %s is left in, as in the move texts,
// to be filled in when the question is shown.
std::string DeleteQuestion() {
    return plat::Sjis("\"%s\" は、ハードディスクから削除されますが\nよろしいですか？");
}

}  // namespace

std::string CtrmOperationFilePage::GetNameLabel() const {
    return plat::Sjis("名称(&N)：");
}

std::string CfileOperationFilePage::GetInfoLabel() const {
    return plat::Sjis("辞書情報");
}

std::string CtrmOperationFilePage::GetInfoLabel() const {
    return plat::Sjis("翻訳メモリ情報");
}

std::string CtrmOperationFilePage::GetConfirmText(int operation) const {
    return operation == kMove
               ? plat::Sjis(
                     "移動対象の翻訳メモリ \"%s\" は、ハードディスクから削除されますが\n"
                     "よろしいですか？")
               : DeleteQuestion();
}

// Returns 0 when the transfer may go on, else a status. A copy only needs the log written back, so
// it returns before the service is looked up and works without one; the other operations have the
// database closed here and at the other clients.
int CtrmOperationFilePage::Release() {
    if (!Env().HasTrmAccessManage()) {
        return kStatusNoContext;
    }
    if (m_nOperation == kCopy) {
        // The memory stays open; what its log still holds is written into
        // the file first, so that the copy has every pair.
        return plat::CheckpointDatabaseFile(m_strPath + ".tmdb") == 0 ? 0 : kStatusInUse;
    }
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        return kStatusNoService;
    }
    // The closing calls come before the wait, which depends on them. *flag_ stays 1 even when the
    // wait returns a status, since nothing here sets it back.
    Env().TMCloseAllDB();
    if (flag_ != nullptr) {
        *flag_ = 1;
    }
    mgr->BroadcastCloseAllUserTMDB();
    return WaitForOtherClients(CsharedFileMgr::kTypeTransMem);
}

int CtrmOperationFilePage::Name() {
    if (!Env().HasTrmAccessManage()) {
        return kStatusNoContext;
    }
    if (Env().TMSetDBNameAtPath(m_strTargetPath, m_strName, m_strComment) != 0) {
        return kStatusTMNaming;
    }
    // A move to a UNC path can have a download copy too, which gets the same name and comment so
    // that the two agree. Without a service this step is skipped and the result is still 0.
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr != nullptr && mgr->IsUNCPath(m_strTargetPath) && m_nOperation == kMove &&
        !m_strDownloadPath.empty() &&
        Env().TMSetDBNameAtPath(m_strDownloadPath, m_strName, m_strComment) != 0) {
        return kStatusTMNaming;
    }
    return 0;
}

std::string CdictOperationFilePage::GetNameLabel() const {
    return plat::Sjis("辞書名(&N)：");
}

std::string CdictOperationFilePage::GetConfirmText(int operation) const {
    return operation == kMove ? plat::Sjis(
                                    "移動対象の辞書 \"%s\" は、ハードディスクから削除されますが\n"
                                    "よろしいですか？")
                              : DeleteQuestion();
}

// Unlike a memory, a dictionary is closed at the clients for a copy too, so even a copy needs the
// service. The type comes from the frame because dictionaries have two, 0 and 1.
int CdictOperationFilePage::Release() {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        return kStatusNoService;
    }
    mgr->BroadcastCloseAllUserDict();
    return WaitForOtherClients(FileType());
}

int CdictOperationFilePage::Name() {
    std::unique_ptr<CsharedFileMgr::DicRenamer> renamer =
        CsharedFileMgr::DicRenamer::Create(Env().GetSystemPath(), Env().GetWorkPath());
    if (renamer == nullptr) {
        return kStatusNoContext;
    }
    int status = renamer->Rename(FileType(), m_strTargetPath, m_strName);
    CsharedFileMgr* mgr = FileOperationService();
    // status is tested first, so a failed rename of the target is returned unchanged and the
    // download copy is left alone.
    if (status == 0 && mgr != nullptr && mgr->IsUNCPath(m_strTargetPath) && m_nOperation == kMove &&
        !m_strDownloadPath.empty()) {
        status = renamer->Rename(FileType(), m_strDownloadPath, m_strName);
    }
    return status;
}
