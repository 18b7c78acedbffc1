// The dictionary page's requests to the options data manager: create a user
// dictionary (and share it when it lies on a network share), rename one, and
// read its counts.
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/opt/optDataMgr.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "components/termhelp/termDicHelper.h"
#include "platform/codePage.h"
#include "platform/pathUtil.h"

namespace {

// The status logged when a shared dictionary cannot be opened for writing.
constexpr int kStatusSharedDictLocked = -7956;

}  // namespace

// The creation codes share one handler and differ only in its registerShared flag. Each handler
// checks request.kind itself, so a known code with a request of the wrong kind also ends in
// kOptDictBadRequest.
int CoptDataMgr::OnSheetRequest(int code, CoptDictRequest& request) {
    switch (code) {
        case kOptRequestRenameDict:
            return ChangeDictName(request);
        case kOptRequestCreateDict:
            return CreateSharedDict(request, 0);
        case kOptRequestCreateSharedDict:
            return CreateSharedDict(request, 1);
        case kOptRequestDictProperty:
            return GetSharedDictProperty(request);
        default:
            return kOptDictBadRequest;
    }
}

// Works from the application's paths and the direction alone, so it needs neither a document nor
// an engine. A failed read returns kOptDictBadRequest and leaves request.result as it was.
int CoptDataMgr::GetSharedDictProperty(CoptDictRequest& request) {
    if (request.kind != kOptDictRequestChange || request.entry == nullptr ||
        request.result == nullptr || m_pAppParam == nullptr) {
        return kOptDictBadRequest;
    }
    std::unique_ptr<TermDicHelper> helper = TermDicHelper::Create(
        m_pAppParam->GetSystemPath() + (IsEJ() ? "ej" : "je"), m_pAppParam->GetWorkPath());
    // The counts go into locals first, so the caller's result is written only after GetProperty
    // has succeeded.
    int headwords = 0;
    int translations = 0;
    if (helper == nullptr ||
        !helper->GetProperty(IsJE(), request.entry->m_strPath, headwords, translations)) {
        return kOptDictBadRequest;
    }
    *request.result = {headwords, translations};
    return kOptDictOk;
}

// Creates the dictionary through the document and the engine, copies the outcome into the entry,
// and then, for a path on the network, downloads and registers it. On full success with sharing,
// the entry ends up pointing at the download copy, not at the network file.
int CoptDataMgr::CreateSharedDict(CoptDictRequest& request, int registerShared) {
    if (request.kind != kOptDictRequestCreate || request.entry == nullptr ||
        m_pDocParam == nullptr) {
        return kOptDictBadRequest;
    }
    CmtBridgeBase* engine = activeEngine();
    if (engine == nullptr) {
        return kOptDictNotUsable;
    }
    CoptDictParam& entry = *request.entry;
    // dict carries data both ways: it takes the entry's name, path and kind to AddUserDict, and
    // the entry is refilled from it afterwards.
    CmtBridgeDataDict dict;
    dict.SetDictName(entry.m_strName);
    dict.SetPathName(entry.m_strPath);
    dict.SetKind(entry.m_nKind);
    if (!m_pDocParam->AddUserDict(engine, dict)) {
        // A dictionary of the wrong kind has had its message; a file the
        // engine could not make or read has not.
        if (engine->GetResultCode() < 0) {
            msgApi().Display(kMsgStyleWarning,
                             plat::Sjis("辞書を作成できませんでした。\n\n%s\n\n"
                                        "保存先のフォルダに書き込めるか確かめてください。"),
                             entry.m_strPath);
        }
        return kOptDictNotUsable;
    }
    // The values are read back from dict, not kept from the request, so that the page shows what
    // was really registered. The new dictionary starts as not in use.
    entry.m_nKind = dict.GetKind();
    entry.m_strName = dict.GetDictName();
    entry.m_strPath = dict.GetPathName();
    entry.m_color = dict.GetColor();
    entry.m_nID = dict.GetID();
    entry.m_nLoadID = dict.GetID();
    entry.m_nUsed = 0;

    CsharedFileMgr* shared = CsharedFileMgr::GetInstance();
    // Without the flag or the shared-file service the dictionary stays a plain local one, which
    // still counts as success.
    if (registerShared == 0 || shared == nullptr) {
        return kOptDictOk;
    }
    std::string netPath;
    bool onNetwork = IsNetworkSharePath(entry.m_strPath);
    // A path can be on the network in two ways: it is a share path already, or the service can
    // turn it into one. In the second case the entry takes the network form, which the download
    // and the registration below work with.
    if (shared->Local2UNCPath(entry.m_strPath, netPath)) {
        entry.m_strPath = netPath;
        onNetwork = true;
    }
    if (!onNetwork) {
        return kOptDictOk;
    }
    const int type = IsJE() ? CsharedFileMgr::kTypeDictJE : CsharedFileMgr::kTypeDictEJ;
    std::string localPath;
    const int status = shared->Download(type, entry.m_strPath, localPath, 1);
    if (status != 0) {
        // The dictionary is of no use without its download copy: nothing
        // may keep offering it.
        const std::string created = dict.GetPathName();
        // The entry may hold the network form by now, so the removal uses the path still kept in
        // dict. The dictionary leaves both the catalogue and the document's list before its files
        // are deleted.
        if (CmtBridgeDataDictList* catalogue = m_pDocParam->GetSharedDictList()) {
            catalogue->RemoveForDictPath(created);
        }
        m_pDocParam->DictInfo().m_dictList.RemoveForDictPath(created);
        shared->DeleteFiles(type, created);
        msgApi().Display(kMsgStyleWarning,
                         plat::Sjis("ネットワーク上に生成した辞書の読み込みに失敗しました。\n\n%s"),
                         entry.m_strPath);
        shared->WriteErrorLog(__FILE__, __LINE__, status, entry.m_strPath, type);
        return status;
    }
    // The record ties the network path to the download path. ChangeDictName later finds the
    // network file through this pair, starting from the entry's download path.
    DsharedFileInfo info;
    info.m_nType = type;
    info.m_strNetPath = entry.m_strPath;
    info.m_strDownloadPath = localPath;
    info.m_strTitle = entry.m_strName;
    shared->AddInfo(info);
    shared->UpdateModTimeWithNetPath(type, entry.m_strPath);
    // This must come after the record and the time update, which still need the network path from
    // the entry.
    entry.m_strPath = localPath;
    return kOptDictOk;
}

// All checks that can refuse the request run before the first rename, so a refusal leaves both
// files untouched. The entry's name changes only after every rename has succeeded.
int CoptDataMgr::ChangeDictName(CoptDictRequest& request) {
    if (request.kind != kOptDictRequestChange || request.entry == nullptr ||
        request.newName == nullptr || m_pDocParam == nullptr) {
        return kOptDictBadRequest;
    }
    CoptDictParam& entry = *request.entry;
    const int type = IsEJ() ? CsharedFileMgr::kTypeDictEJ : CsharedFileMgr::kTypeDictJE;
    CsharedFileMgr* shared = CsharedFileMgr::GetInstance();
    // An empty netPath means that the dictionary is not registered as shared, and every network
    // step below is then skipped.
    std::string netPath;
    if (shared != nullptr) {
        if (const DsharedFileInfo* info =
                shared->ElementInfoFromDownloadPath(type, entry.m_strPath)) {
            netPath = info->m_strNetPath;
        }
    }
    if (!netPath.empty()) {
        const int permission = shared->CheckWritePermission(type, netPath);
        // kPermissionNoAdmin does not stop the rename here; any other nonzero permission does,
        // with the service's own message.
        if (permission != 0 && permission != CsharedFileMgr::kPermissionNoAdmin) {
            msgApi().Display(kMsgStyleWarning, shared->GetWritePermissionErrorMessage(permission));
            return kOptDictBadRequest;
        }
        if (!shared->CanOpen(type, netPath, CsharedFileMgr::kAccessWrite, 1)) {
            msgApi().Display(
                kMsgStyleWarning,
                plat::Sjis("現在、共有辞書に書き込みができないため処理を中断します。"));
            shared->WriteErrorLog(__FILE__, __LINE__, kStatusSharedDictLocked, netPath, type);
            return kOptDictBadRequest;
        }
    }
    // RenameDict takes the dictionary before and after the change; the two differ only in the
    // name.
    const CmtBridgeDataDict dict = entry.ToDict();
    CmtBridgeDataDict renamed = dict;
    renamed.SetDictName(*request.newName);
    // The network file first: when the local copy then cannot follow, the
    // network file takes its old name back.
    if (!netPath.empty() && !m_pDocParam->RenameDictFile(netPath, *request.newName)) {
        return kOptDictNotUsable;
    }
    // The entry still holds the old name at this point, which is what lets the network file be
    // given it back.
    if (!m_pDocParam->RenameDict(dict, renamed)) {
        if (!netPath.empty()) {
            m_pDocParam->RenameDictFile(netPath, entry.m_strName);
        }
        return kOptDictNotUsable;
    }
    if (!netPath.empty()) {
        shared->UpdateModTimeWithNetPath(type, netPath);
    }
    entry.m_strName = *request.newName;
    return kOptDictOk;
}
