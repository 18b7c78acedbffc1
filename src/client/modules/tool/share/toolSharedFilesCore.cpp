/*
 * Computes what the shared-files list shows and carries out a load for it. The tab picks the
 * candidate records, and the target narrows them to those a load takes. A load first makes the
 * program and other clients let go of the targets, then downloads them one by one, refreshes the
 * names and reports. What was released is remembered in two flags, which Close uses to restore
 * dictionaries and memories. LoadSettings and Close bracket the dialog's life through the host's
 * stored values.
 */
#include "client/modules/tool/share/toolSharedFilesCore.h"

#include <algorithm>

#include "platform/codePage.h"

namespace {

constexpr int kWaitMode = 1;
constexpr const char* kWidthKeys[5] = {"LCW_Desc", "LCW_InfoType", "LCW_Status", "LCW_Modified",
                                       "LCW_Path"};
constexpr int kTypes[3] = {CsharedFileMgr::kTypeDictEJ, CsharedFileMgr::kTypeDictJE,
                           CsharedFileMgr::kTypeTransMem};

bool IsDict(int type) {
    return type == CsharedFileMgr::kTypeDictEJ || type == CsharedFileMgr::kTypeDictJE;
}

}  // namespace

CtoolSharedFilesCore::CtoolSharedFilesCore(CsharedFileMgr& mgr, CtoolSharedFilesHost& host)
    : mgr_(mgr), host_(host) {}

DtoolSharedFilesRect CtoolSharedFilesCore::LoadSettings(const DtoolSharedFilesRect& current) {
    DtoolSharedFilesRect rect;
    rect.top = host_.LoadDialogInt("rcTop", current.top);
    rect.left = host_.LoadDialogInt("rcLeft", current.left);
    rect.bottom = host_.LoadDialogInt("rcBottom", current.bottom);
    rect.right = host_.LoadDialogInt("rcRight", current.right);
    // A rectangle turned inside out is no place for the window.
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        rect = current;
    }
    // Stored numbers go through the setters, so a value out of range becomes the first tab or the
    // first target.
    SetTab(host_.LoadDialogInt("ListViewType", kTabAll));
    SetTarget(host_.LoadDialogInt("DLType", kTargetAll));
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        const int width = host_.LoadDialogInt(kWidthKeys[i], kDefaultWidths[i]);
        // A stored width of zero or less would hide the column, so the default takes its place.
        widths_[i] = width > 0 ? width : kDefaultWidths[i];
    }
    return rect;
}

void CtoolSharedFilesCore::Close(const DtoolSharedFilesRect& rect) {
    host_.SaveDialogInt("ListViewType", tab_);
    host_.SaveDialogInt("DLType", target_);
    host_.SaveDialogInt("rcTop", rect.top);
    host_.SaveDialogInt("rcLeft", rect.left);
    host_.SaveDialogInt("rcBottom", rect.bottom);
    host_.SaveDialogInt("rcRight", rect.right);
    for (std::size_t i = 0; i < widths_.size(); ++i) {
        host_.SaveDialogInt(kWidthKeys[i], widths_[i]);
    }
    // The flags stay set after a load that failed part way, so whatever was released is restored
    // here too.
    if (dictsReleased_) {
        host_.CheckDictAll();
    }
    if (memoriesClosed_ && host_.HasTrmAccessManage()) {
        host_.TMReopenAllUserDB();
    }
}

std::vector<std::string> CtoolSharedFilesCore::TabTitles() {
    std::vector<std::string> titles{plat::Sjis("すべて")};
    for (int type : kTypes) {
        titles.push_back(CsharedFileMgr::GetInfoTitleByType(type, 0));
    }
    return titles;
}

std::vector<std::string> CtoolSharedFilesCore::TargetTitles() {
    return {plat::Sjis("リストのファイルすべて"), plat::Sjis("更新されたファイルのみ"),
            plat::Sjis("選択されたファイルのみ")};
}

void CtoolSharedFilesCore::SetTab(int tab) {
    // tab_ stays within 0 to 3 because Candidates uses tab_ - 1 as an index into kTypes.
    tab_ = tab >= 0 && tab < kTabCount ? tab : kTabAll;
}

void CtoolSharedFilesCore::SetTarget(int target) {
    target_ = target >= kTargetAll && target <= kTargetSelected ? target : kTargetAll;
}

std::vector<std::string> CtoolSharedFilesCore::ColumnTitles() const {
    if (tab_ == kTabAll) {
        return {plat::Sjis("名称"), plat::Sjis("種類"), plat::Sjis("状態"), plat::Sjis("更新"),
                plat::Sjis("場所")};
    }
    return {plat::Sjis("名称"), plat::Sjis("状態"), plat::Sjis("更新"), plat::Sjis("場所")};
}

// A type tab leaves out the type column, index 1, so the list's second column takes the status
// width at index 2.
std::vector<int> CtoolSharedFilesCore::ColumnWidths() const {
    if (tab_ == kTabAll) {
        return {widths_.begin(), widths_.end()};
    }
    return {widths_[0], widths_[2], widths_[3], widths_[4]};
}

// Reverses ColumnWidths: four widths {100, 50, 50, 200} are stored as {100, 60, 50, 50, 200}. A
// vector of another size changes nothing.
void CtoolSharedFilesCore::StoreColumnWidths(const std::vector<int>& widths) {
    if (widths.size() == widths_.size()) {
        std::copy(widths.begin(), widths.end(), widths_.begin());
    } else if (widths.size() == 4) {
        widths_ = {widths[0], kDefaultWidths[1], widths[1], widths[2], widths[3]};
    }
}

bool CtoolSharedFilesCore::IsModified(const DsharedFileInfo& info) {
    // Equal paths mean the file is used in place; the comparison comes first and spares the check
    // against the network file.
    return info.m_strNetPath != info.m_strDownloadPath &&
           mgr_.CheckModifiedWithNetPath(info.m_nType, info.m_strNetPath);
}

int CtoolSharedFilesCore::StatusIcon(const DsharedFileInfo& info) {
    // Existence is tested before permission, so a missing file gets its own icon whatever its
    // rights.
    if (!mgr_.IsExist(info.m_nType, info.m_strNetPath)) {
        return kIconMissing;
    }
    switch (mgr_.CheckWritePermission(info.m_nType, info.m_strNetPath)) {
        case CsharedFileMgr::kPermissionNoAdmin:
            return kIconNoAdmin;
        case 0:
            return kIconWritable;
        // Any permission value other than 0 and kPermissionNoAdmin counts as not writable.
        default:
            return kIconReadOnly;
    }
}

std::vector<DtoolSharedFileRow> CtoolSharedFilesCore::Rows() {
    std::vector<DtoolSharedFileRow> rows;
    for (DsharedFileInfo& info : Candidates()) {
        DtoolSharedFileRow row;
        row.icon = StatusIcon(info);
        const bool modified = IsModified(info);
        if (tab_ == kTabAll) {
            row.cells = {info.m_strTitle, CsharedFileMgr::GetInfoTitleByType(info.m_nType, 0), "",
                         modified ? plat::Sjis("○") : "--", info.m_strNetPath};
        } else {
            // The cell count has to match ColumnTitles: five in the all tab, four here. The empty
            // text is the status column, which shows the icon.
            row.cells = {info.m_strTitle, "", modified ? plat::Sjis("更新あり") : "---",
                         info.m_strNetPath};
        }
        // The record is moved last, since the icon, the modified check and the cells read it.
        row.info = std::move(info);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<DsharedFileInfo> CtoolSharedFilesCore::Candidates() const {
    // Tab 1 reads kTypes[0], the EJ dictionaries, and tab 3 reads kTypes[2], the translation
    // memories.
    return tab_ == kTabAll ? mgr_.GetAllInfo() : mgr_.ExtractInfoByType(kTypes[tab_ - 1]);
}

// Matches selected[i] to candidate i, so the flags must come from a list that Rows filled for the
// same tab and the same records. Rows beyond the end of selected count as not selected.
std::vector<DsharedFileInfo> CtoolSharedFilesCore::CollectTargets(
    const std::vector<bool>& selected) {
    std::vector<DsharedFileInfo> candidates = Candidates();
    std::vector<DsharedFileInfo> targets;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const bool take = target_ == kTargetAll ||
                          (target_ == kTargetModified && IsModified(candidates[i])) ||
                          (target_ == kTargetSelected && i < selected.size() && selected[i]);
        if (take) {
            targets.push_back(std::move(candidates[i]));
        }
    }
    return targets;
}

// Goes through the whole target list before LoadSharedFiles downloads anything, so a busy file
// found here leaves the local copies untouched. The host's release calls run once per object,
// guarded by the flags, while the broadcast to other clients and the wait are repeated for each
// file.
bool CtoolSharedFilesCore::Release(const std::vector<DsharedFileInfo>& targets) {
    const bool haveTrm = host_.HasTrmAccessManage();
    for (const DsharedFileInfo& info : targets) {
        if (IsDict(info.m_nType)) {
            if (!dictsReleased_) {
                host_.RefreshDictAll();
                dictsReleased_ = true;
            }
            mgr_.BroadcastCloseAllUserDict();
        } else if (haveTrm) {
            if (!memoriesClosed_) {
                host_.TMCloseAllUserDB();
                memoriesClosed_ = true;
            }
            mgr_.BroadcastCloseAllUserTMDB();
        } else {
            // Without the binding no memory of this program is open.
            continue;
        }
        // The wait follows the broadcast, giving other clients time to close the file; when it
        // runs out, the user is told which file is held and the load ends.
        if (!mgr_.WaitForAccess(info.m_nType, info.m_strDownloadPath, kWaitMode,
                                CsharedFileMgr::kAccessWaitMs)) {
            mgr_.ShowErrorMessageForAnotherClientUsing(info.m_nType, info.m_strTitle, "");
            return false;
        }
    }
    return true;
}

bool CtoolSharedFilesCore::LoadSharedFiles(const std::vector<bool>& selected,
                                           const std::function<void()>& refill) {
    const std::vector<DsharedFileInfo> targets = CollectTargets(selected);
    if (!Release(targets)) {
        return false;
    }
    int status = 0;
    std::string failed;
    for (const DsharedFileInfo& info : targets) {
        // A file used in place has no copy to bring up to date; a share is
        // any folder, "//" before its path or not.
        if (info.m_strNetPath == info.m_strDownloadPath) {
            continue;
        }
        // Another client may have opened the copy again since the release, so access is awaited
        // once more. A file still in use is skipped with a message and the load goes on. A copy
        // that does not exist yet needs no wait.
        if (mgr_.IsExist(info.m_nType, info.m_strDownloadPath) &&
            !mgr_.WaitForAccess(info.m_nType, info.m_strDownloadPath, kWaitMode,
                                CsharedFileMgr::kAccessWaitMs)) {
            mgr_.ShowErrorMessageForAnotherClientUsing(info.m_nType, info.m_strTitle, "");
            continue;
        }
        status = mgr_.DownSyncWithNetPath(info.m_nType, info.m_strNetPath, 0);
        if (status != 0) {
            failed = info.m_strTitle + " (" + info.m_strNetPath + ")";
            // The first failure ends the loop, and status and failed keep its details for the
            // report.
            break;
        }
    }
    // This also runs after a failure, because files earlier in the list may already have been
    // replaced. The report comes last, over an up-to-date list.
    Refresh();
    if (refill) {
        refill();
    }
    Report(status, failed);
    return true;
}

// Refreshes just what the tab can have loaded: tab 1 the EJ names, tab 2 the JE names, tab 3 the
// memories, and the all tab everything. Memory names are left alone without the binding.
void CtoolSharedFilesCore::Refresh() {
    const bool haveTrm = host_.HasTrmAccessManage();
    switch (tab_) {
        case kTabAll:
            host_.RefreshSharedDictNames(-1);
            if (haveTrm) {
                host_.SyncSharedDBNames();
            }
            break;
        case 1:
            host_.RefreshSharedDictNames(0);
            break;
        case 2:
            host_.RefreshSharedDictNames(1);
            break;
        default:
            if (haveTrm) {
                host_.SyncSharedDBNames();
            }
            break;
    }
}

void CtoolSharedFilesCore::Report(int status, const std::string& failed) {
    if (status == 0) {
        host_.ShowReport(false, plat::Sjis("共有ファイルの読み込みが完了しました。"));
    } else if (status == CsharedFileMgr::kStatusStopped) {
        host_.ShowReport(false, plat::Sjis("共有ファイルの読み込みを中断しました。"));
    } else {
        host_.ShowReport(true, plat::Sjis("共有ファイルの読み込み中にエラーが発生しました。\n") +
                                   mgr_.GetErrorMessage(status, -1) + "\n" + failed);
    }
}
