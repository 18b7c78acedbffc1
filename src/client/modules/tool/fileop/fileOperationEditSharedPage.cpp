/*
 * Edits a working list of administrators, admins_, against the list last read or written,
 * storedAdmins_, or ends the sharing of the file. InitControls reads the entries, turns the user's
 * permission into flags_ and may hand an open hold on the information file to the frame; the
 * control-state methods derive from those flags and the two lists. Run then goes to
 * ChangeAdministrators or StopSharing, which release that hold before they rewrite the entries.
 * Success is reported in the frame's operation record, not in the return value.
 */
#include "client/modules/tool/fileop/fileOperationEditSharedPage.h"

#include <algorithm>

#include "client/modules/tool/fileop/fileOperationEnv.h"
#include "client/modules/tool/fileop/fileOperationFrame.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kSection = "fileOperationEditSharedPage";
constexpr int kStopOperation = 4;
constexpr int kChangeOperation = 5;

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

// Only a stored 0 selects changing administrators; any other number, such as 7, selects stopping
// the sharing.
void CfileOperationEditSharedPage::LoadSettings() {
    m_nOperationType = Env().LoadDialogInt(kSection, "OperationType", kChangeAdmins) == 0
                           ? kChangeAdmins
                           : kStopSharing;
}

void CfileOperationEditSharedPage::SaveSettings() {
    Env().SaveDialogInt(kSection, "OperationType", m_nOperationType == kChangeAdmins ? 0 : 1);
}

// Loads the remembered operation first, because the last step may override it. Each branch leaves
// its result in flags_: 1 when the entries may be changed, 1 + 2 = 3 when the information file is
// also held, 4 when reading failed.
void CfileOperationEditSharedPage::InitControls() {
    LoadSettings();
    flags_ = 0;
    reason_.clear();
    readFailed_.clear();
    CsharedFileMgr* mgr = FileOperationService();
    const int type = FileType();
    if (mgr == nullptr) {
        flags_ = kReadFailed;
        readFailed_ = plat::Sjis("※ 管理者情報の取得に失敗しました");
    } else if (!mgr->IsExistIniFile(type, m_strPath)) {
        // Without an information file the user may change the list, but nothing is held: Add stays
        // disabled, while an empty list still lets the user become administrator.
        flags_ |= kMayChange;
    } else if (mgr->GetAdminInfoArray(type, m_strPath, &storedAdmins_) != 0) {
        // Drops whatever a failed read may have left, so it cannot pass for the stored list.
        storedAdmins_.clear();
        flags_ |= kReadFailed;
        readFailed_ = plat::Sjis("※ 管理者情報の取得に失敗しました");
    } else {
        // Both lists start equal, so IsAdminListChanged is false and the execute button stays off
        // until an edit.
        admins_ = storedAdmins_;
        const int status = mgr->CheckWritePermission(type, m_strPath);
        if (status == 0) {
            flags_ |= kMayChange;
            std::unique_ptr<CsharedFileMgr::OpenLocker> hold =
                mgr->OpenIniFile(type, m_strPath, CsharedFileMgr::kIniShareDenyWrite);
            // When the file cannot be opened, kMayChange remains alone: removing entries is
            // possible, adding another user's key is not.
            if (hold != nullptr) {
                Frame().SetAdminInfoFile(std::move(hold),
                                         CsharedFileMgr::AppendExtToPath(
                                             m_strPath, CsharedFileMgr::GetIniExtByType(type)));
                flags_ |= kFileHeld;
            }
        } else if (status == CsharedFileMgr::kPermissionNoAdmin) {
            flags_ |= kMayChange;
        }
    }
    // Reached with neither kMayChange nor kFileHeld, as after a failed read or a refused
    // permission. Stopping the sharing is then preselected, which also disables the administrator
    // list.
    if (!IsChangeAdminsEnabled()) {
        m_nOperationType = kStopSharing;
        reason_ = plat::Sjis(type == CsharedFileMgr::kTypeTransMem
                                 ? "※ この翻訳メモリに対して管理者の変更はできません"
                                 : "※ この辞書に対して管理者の変更はできません");
    }
}

bool CfileOperationEditSharedPage::IsAddEnabled() const {
    return IsAdminListEnabled() && (flags_ & kReadFailed) == 0 && (flags_ & kFileHeld) != 0;
}

bool CfileOperationEditSharedPage::IsRemoveEnabled() const {
    return IsAdminListEnabled() && (flags_ & kReadFailed) == 0 && !admins_.empty() &&
           IsChangeAdminsEnabled();
}

bool CfileOperationEditSharedPage::IsBecomeAdminEnabled() const {
    return IsAdminListEnabled() && (flags_ & kReadFailed) == 0 && CanBecomeAdmin();
}

// An empty list answers true before the user's own key is looked at, so the button can be enabled
// for a user without a key; BecomeAdmin then shows the error. With entries present, the own key
// must be valid and not listed yet.
bool CfileOperationEditSharedPage::CanBecomeAdmin() const {
    if ((flags_ & kMayChange) == 0) {
        return false;
    }
    if (admins_.empty()) {
        return true;
    }
    std::string own;
    return CadminInfoParser::GetOwnAdminInfoStr(&own) && CadminInfoParser::IsValidAdminInfo(own) &&
           !Contains(admins_, own);
}

// The comparison is of whole lists in order: adding a key and removing it again disables the
// button, while the same keys in another order count as a change.
bool CfileOperationEditSharedPage::UpdateExecuteButton() const {
    if (m_nOperationType != kChangeAdmins) {
        return true;
    }
    return (flags_ & kReadFailed) == 0 && IsChangeAdminsEnabled() && IsAdminListChanged();
}

void CfileOperationEditSharedPage::BecomeAdmin() {
    std::string own;
    if (CadminInfoParser::GetOwnAdminInfoStr(&own) && CadminInfoParser(own).IsValidAdminInfo()) {
        admins_.push_back(own);
        return;
    }
    ShowErrorMessage(-1, kStatusNoOwnKey);
}

// Keys are compared as exact strings, and a duplicate leaves the list untouched.
bool CfileOperationEditSharedPage::AddAdmin(const std::string& key) {
    if (Contains(admins_, key)) {
        Show(kMsgStyleWarning,
             plat::Sjis("同じキーの管理者が存在します。管理者の追加は失敗しました。"));
        return false;
    }
    admins_.push_back(key);
    return true;
}

void CfileOperationEditSharedPage::RemoveAdmin(std::size_t index) {
    if (index < admins_.size()) {
        admins_.erase(admins_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Clearing the record first means a cancelled or failed run leaves no result of an earlier one
// behind.
int CfileOperationEditSharedPage::Run() {
    Frame().GetOperationResult().Clear();
    return m_nOperationType == kChangeAdmins ? ChangeAdministrators() : StopSharing();
}

// Returns -1 only when the user declines the question. Errors return 0 after their message, just
// as success does, so a caller tells them apart by m_nValue2, which is 1 only after a successful
// change.
int CfileOperationEditSharedPage::ChangeAdministrators() {
    CsharedFileMgr* mgr = FileOperationService();
    const int type = FileType();
    std::string own;
    if (mgr == nullptr || !CadminInfoParser::GetOwnAdminInfoStr(&own)) {
        ShowErrorMessage(-1, kStatusNoOwnKey);
        return 0;
    }
    // Asks only when the new list shuts the user out. With the stored list {own, B}, removing own
    // leaves {B} and asks; removing both leaves an empty list and does not.
    if (!admins_.empty() && !Contains(admins_, own)) {
        const std::string word = CsharedFileMgr::GetInfoTitleByType(type, 1);
        if (!Ask(plat::Sjis("ネットワーク上の%sの書き込み権限が失われます。\n"
                            "以後、登録などの%sへの書き込みはできなくなります。\n\n"
                            "管理者の変更処理を実行しますか？"),
                 word, word)) {
            return -1;
        }
    }
    // The hold was opened denying writes to others, so it has to go before the service rewrites
    // the same file.
    Frame().ReleaseAdminInfoFile();
    const int status = mgr->UpdateAdminInfo(type, m_strPath, admins_);
    if (status != 0) {
        ShowErrorMessage(-1, status);
        return 0;
    }
    // The written list becomes the new baseline, which turns the execute button off until the next
    // edit.
    storedAdmins_ = admins_;
    ShowSuccessMessage(kChangeOperation);
    DfileOperationResult& record = Frame().GetOperationResult();
    record.m_nOperation = kChangeOperation;
    record.m_nValue2 = 1;
    return 0;
}

// Has the same return convention as ChangeAdministrators: -1 for a declined question, otherwise 0,
// with m_nValue2 telling whether the sharing was stopped.
int CfileOperationEditSharedPage::StopSharing() {
    CsharedFileMgr* mgr = FileOperationService();
    if (mgr == nullptr) {
        ShowErrorMessage(-1, -9999);
        return 0;
    }
    const int type = FileType();
    if (!Ask(plat::Sjis("共有を解除しますがよろしいですか？"))) {
        return -1;
    }
    // The entries are rewritten only if the frame holds the file, that is, when InitControls found
    // full permission and could open it.
    if (Frame().HoldsAdminInfoFile()) {
        Frame().ReleaseAdminInfoFile();
        if (!storedAdmins_.empty()) {
            std::string own;
            if (!CadminInfoParser::GetOwnAdminInfoStr(&own)) {
                ShowErrorMessage(-1, kStatusNoOwnKey);
                return 0;
            }
            // Starts from the stored list, so unsaved edits in admins_ are not written. For
            // example, {own, B} becomes {B}; if the own key is not listed, the list is written
            // back as it was.
            std::vector<std::string> rest = storedAdmins_;
            auto found = std::find(rest.begin(), rest.end(), own);
            if (found != rest.end()) {
                rest.erase(found);
            }
            if (mgr->UpdateAdminInfo(type, m_strPath, rest) != 0) {
                ShowErrorMessage(-1, kStatusAdminRewrite);
                return 0;
            }
        }
    }
    // Must come before the entry is removed, since the message and the record below need its type,
    // title and download path.
    DsharedFileInfo shared;
    if (!mgr->GetInfoFromNetPath(type, m_strPath, &shared)) {
        Show(kMsgStyleWarning, plat::Sjis("共有ファイルデータベースにデータが見つかりません。"));
        return 0;
    }
    mgr->RemoveInfoFromNetPath(shared.m_nType, m_strPath);
    Show(kMsgStyleNotice, plat::Sjis("%s \"%s\" の共有を解除しました。"),
         CsharedFileMgr::GetInfoTitleByType(shared.m_nType, 0), shared.m_strTitle);
    DfileOperationResult& record = Frame().GetOperationResult();
    record.m_nOperation = kStopOperation;
    record.m_texts[0] = shared.m_strDownloadPath;
    record.m_texts[1] = shared.m_strDownloadPath;
    record.m_texts[2] = shared.m_strDownloadPath;
    record.m_nValue2 = 1;
    return 0;
}
