#include "client/modules/cmd/tdic/cmdTdicSharedDict.h"

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kSource = "cmdTdicSharedDict";
// The network file of a shared dictionary is gone.
constexpr int kStatusNetFileMissing = -7956;

bool MayWrite(int status) {
    return status == 0 || status == CsharedFileMgr::kPermissionNoAdmin;
}

// Every registered element names its network file; the download copy is
// what the dialogs write.
bool HasNetFile(const CsharedFileElement& element) {
    return !element.Info().m_strNetPath.empty();
}

bool AskDiscard(CmsgApi* msg, const char* utf8Question, const CsharedFileElement& element) {
    if (msg == nullptr) {
        return false;
    }
    msg->Display(kMsgStyleConfirm, plat::Sjis(utf8Question), element.Info().m_strTitle,
                 element.Info().m_strNetPath);
    return msg->GetResultCode() == kMsgAnswerYes;
}

void ShowError(CmsgApi* msg, const std::string& text) {
    if (msg != nullptr) {
        msg->Display(kMsgStyleCaution, "%s", text);
    }
}

// Gives a hold back; the status of the release.
int Release(CsharedFileElement& element) {
    int status = 0;
    element.SharedExclusiveForNetFile(0, &status);
    return status;
}

}  // namespace

CcmdTdicSharedWrite::CcmdTdicSharedWrite(CsharedFileMgr* mgr, CmsgApi* msg, int type,
                                         std::string path, std::string name)
    : m_pMgr(mgr),
      m_pMsg(msg),
      m_nType(type),
      m_strPath(std::move(path)),
      m_strName(std::move(name)) {}

CcmdTdicSharedWrite::~CcmdTdicSharedWrite() {
    release();
}

void CcmdTdicSharedWrite::log(int line, int status) {
    m_pMgr->WriteErrorLog(kSource, line, status, m_strPath, -1);
}

void CcmdTdicSharedWrite::release() {
    if (m_bHeld && m_pElement != nullptr) {
        Release(*m_pElement);
    }
    m_bHeld = false;
}

bool CcmdTdicSharedWrite::Prepare() {
    if (m_pMgr == nullptr) {
        return true;
    }
    if (m_pMgr->IsExist(m_nType, m_strPath) &&
        !m_pMgr->WaitForAccess(m_nType, m_strPath, 1, CsharedFileMgr::kAccessWaitMs)) {
        m_pMgr->ShowErrorMessageForAnotherClientUsing(m_nType, m_strName, "");
        return false;
    }
    if (!m_pMgr->IsSharingAvailable()) {
        return true;
    }
    m_pElement = m_pMgr->CreateElmObjFromDownloadPath(m_nType, m_strPath);
    if (m_pElement == nullptr) {
        const int status = m_pMgr->CheckWritePermission(m_nType, m_strPath);
        if (MayWrite(status)) {
            return true;
        }
        ShowError(m_pMsg, m_pMgr->GetWritePermissionErrorMessage(status));
        log(__LINE__, status);
        return false;
    }
    if (!m_pElement->IsExistNetFile()) {
        if (AskDiscard(m_pMsg,
                       "以下の共有辞書が見つからないため辞書登録できません。\n\n【名称】 %s\n"
                       "【場所】 %s\n\n共有情報を破棄しますか？",
                       *m_pElement)) {
            m_pElement->RemoveFromDB();
        } else {
            m_pElement->ClearModTime();
        }
        log(__LINE__, kStatusNetFileMissing);
        return false;
    }
    const int permission = m_pElement->CheckWritePermission();
    if (!MayWrite(permission)) {
        ShowError(m_pMsg, m_pElement->GetWritePermissionErrorMessage(permission));
        log(__LINE__, permission);
        return false;
    }
    if (!HasNetFile(*m_pElement)) {
        return true;
    }
    if (m_pElement->IsChangedModTimeWithDB()) {
        m_nResult = m_pElement->DownSync(0);
    }
    if (m_nResult == 0) {
        m_bHeld = m_pElement->SharedExclusiveForNetFile(1, &m_nResult) && m_nResult == 0;
    }
    if (m_nResult == 0) {
        m_pElement->UpdateModTime();
        m_pElement->RecordModTimeForDLFile();
    }
    if (m_nResult != 0) {
        release();
        log(__LINE__, m_nResult);
        return false;
    }
    return true;
}

void CcmdTdicSharedWrite::Finish() {
    if (m_bHeld) {
        int status = 0;
        const bool changed = m_pElement->IsChangedModTimeForDLFile(&status);
        m_bHeld = false;
        const int released = Release(*m_pElement);
        if (changed && status == 0 && released == 0) {
            const int upload = m_pElement->UpSync();
            if (upload != 0) {
                m_nResult = upload;
                log(__LINE__, m_pElement->RescueUpSync(upload));
            } else {
                m_pElement->UpdateModTime();
            }
        } else if (released != 0) {
            m_nResult = released;
        }
    }
    if (m_pMgr != nullptr && m_pMgr->IsSharingAvailable()) {
        m_pElement.reset();
        if (m_nResult != 0) {
            ShowError(m_pMsg, m_pMgr->GetErrorMessage(m_nResult, -1));
            log(__LINE__, m_nResult);
        }
    }
}

CcmdTdicSharedBrowse::CcmdTdicSharedBrowse(CsharedFileMgr* mgr, CmsgApi* msg, int type)
    : m_pMgr(mgr), m_pMsg(msg), m_nType(type) {}

CcmdTdicSharedBrowse::~CcmdTdicSharedBrowse() {
    Finish();
}

void CcmdTdicSharedBrowse::log(int line, int status, const std::string& path) {
    m_pMgr->WriteErrorLog(kSource, line, status, path, -1);
}

bool CcmdTdicSharedBrowse::Prepare(const CmtBridgeDataDictList* catalogue) {
    if (m_pMgr == nullptr) {
        return true;
    }
    for (int i = 0; catalogue != nullptr && i < catalogue->GetCount(); ++i) {
        const CmtBridgeDataDict& dict = *catalogue->GetAt(i);
        if ((dict.GetKind() == kDictKindUserWrite || dict.GetKind() == kDictKindUser) &&
            !m_pMgr->WaitForAccess(m_nType, dict.GetPathName(), 1, CsharedFileMgr::kAccessWaitMs)) {
            m_pMgr->ShowErrorMessageForAnotherClientUsing(m_nType, dict.GetDictName(), "");
            return false;
        }
    }
    if (!m_pMgr->IsSharingAvailable()) {
        return true;
    }
    for (std::unique_ptr<CsharedFileElement>& element : m_pMgr->GetAllInfoElements(m_nType)) {
        if (element->IsExistNetFile()) {
            m_elements.push_back(std::move(element));
        } else if (AskDiscard(m_pMsg,
                              "以下の共有辞書が見つかりません。\n\n【名称】 %s\n【場所】 %s\n\n"
                              "共有情報を破棄しますか？",
                              *element)) {
            m_pMgr->RemoveInfoFromNetPath(m_nType, element->Info().m_strNetPath);
        } else {
            element->ClearModTime();
        }
    }
    m_held.assign(m_elements.size(), false);
    for (size_t i = 0; i < m_elements.size(); ++i) {
        CsharedFileElement& element = *m_elements[i];
        if (!HasNetFile(element)) {
            continue;
        }
        if (element.IsChangedModTimeWithDB()) {
            m_nResult = element.DownSync(0);
        }
        if (m_nResult == 0) {
            m_held[i] = element.SharedExclusiveForNetFile(1, &m_nResult) && m_nResult == 0;
            element.RecordModTimeForDLFile();
        }
        if (m_nResult != 0) {
            log(__LINE__, m_nResult, element.Info().m_strDownloadPath);
            return false;
        }
    }
    return true;
}

void CcmdTdicSharedBrowse::Upload() {
    for (size_t i = 0; i < m_elements.size() && m_nResult == 0; ++i) {
        if (!m_held[i]) {
            continue;
        }
        CsharedFileElement& element = *m_elements[i];
        int status = 0;
        const bool changed = element.IsChangedModTimeForDLFile(&status);
        m_held[i] = false;
        m_nResult = Release(element);
        if (changed && status == 0 && m_nResult == 0) {
            m_nResult = element.UpSync();
            if (m_nResult != 0) {
                element.RescueUpSync(m_nResult);
            } else {
                element.UpdateModTime();
            }
        }
        if (m_nResult != 0) {
            log(__LINE__, m_nResult, element.Info().m_strDownloadPath);
        }
    }
}

void CcmdTdicSharedBrowse::Finish() {
    if (m_bFinished) {
        return;
    }
    m_bFinished = true;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_held[i]) {
            m_held[i] = false;
            Release(*m_elements[i]);
        }
    }
    if (m_pMgr != nullptr && m_pMgr->IsSharingAvailable() && m_nResult != 0) {
        ShowError(m_pMsg, m_pMgr->GetErrorMessage(m_nResult, 0));
        log(__LINE__, m_nResult, "");
    }
}
