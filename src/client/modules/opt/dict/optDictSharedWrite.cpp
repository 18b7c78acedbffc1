/*
 * Decides whether a user dictionary may be written, going from the local file to the shared
 * network file behind it. An early true means that no later test applies to the dictionary.
 */
#include "client/modules/opt/dict/optDictSharedWrite.h"

#include <string>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "client/modules/opt/dict/optDictSharingState.h"
#include "client/modules/opt/optDictParam.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

bool CheckSharedWrite(const CoptDictParam* entry, int direction, CmsgApi& msg) {
    if (entry == nullptr) {
        return false;
    }
    if (entry->m_nKind != kDictKindUserWrite && entry->m_nKind != kDictKindUser) {
        return true;
    }
    CsharedFileMgr* shared = CsharedFileMgr::GetInstance();
    if (shared == nullptr) {
        return true;
    }
    const int type = DictSharedFileType(direction);
    // The broadcast has to come before the wait: a client that follows it releases its dictionary,
    // and only then can the wait succeed.
    shared->BroadcastCloseAllUserDict();
    if (shared->IsExist(type, entry->m_strPath) &&
        !shared->WaitForAccess(type, entry->m_strPath, 1, CsharedFileMgr::kAccessWaitMs)) {
        shared->ShowErrorMessageForAnotherClientUsing(type, entry->m_strName, "");
        return false;
    }
    if (!shared->IsSharingAvailable()) {
        return true;
    }
    // No record for the path means the dictionary is not a downloaded copy, so the tests of the
    // network file do not apply.
    const DsharedFileInfo* info = shared->ElementInfoFromDownloadPath(type, entry->m_strPath);
    if (info == nullptr) {
        return true;
    }
    const std::string netPath = info->m_strNetPath;
    const int status = shared->CheckWritePermission(type, netPath);
    // A shared dictionary without administrators counts as writable, just as status 0 does.
    if (status != 0 && status != CsharedFileMgr::kPermissionNoAdmin) {
        msg.Display(kMsgStyleWarning, "%s", shared->GetWritePermissionErrorMessage(status));
        shared->WriteErrorLog("optDictPage", __LINE__, status, netPath, -1);
        return false;
    }
    // Having the right does not mean the file is free at this moment, so opening it for writing is
    // tested as well.
    if (shared->CanOpen(type, netPath, CsharedFileMgr::kAccessWrite, 1)) {
        return true;
    }
    msg.Display(kMsgStyleWarning, plat::Sjis("共有辞書に書き込みができないため処理を中断します。"));
    return false;
}
