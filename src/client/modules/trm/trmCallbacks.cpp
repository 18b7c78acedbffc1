/*
 * Answers the translation-memory library by passing its calls to the shared-file service, the
 * file-operation dialog or the editor host of the active manager. Paths arrive as C strings, are
 * looked up as shared-file records, and results go back through CopyOut. PreRegDB and PostRegDB
 * bracket a change to a shared memory, and BeginOpenLock and EndOpenLock bracket an open; each
 * pair keeps its object in one module-wide slot between the calls, so pairs cannot nest. Editor
 * callbacks may arrive on a search thread, where they read the snapshot StartSearch took instead
 * of the live windows.
 */
#include "client/modules/trm/trmCallbacks.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/trm/trmMessages.h"
#include "components/msgdesk/msgApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace trm_callbacks {

namespace {

constexpr int kType = CsharedFileMgr::kTypeTransMem;

// The element between PreRegDB and PostRegDB, and the open lock between
// BeginOpenLock and EndOpenLock.
std::unique_ptr<CsharedFileElement>& RegElement() {
    // A single slot: a second PreRegDB gives up the hold of the first before it takes its own.
    static std::unique_ptr<CsharedFileElement> element;
    return element;
}
std::unique_ptr<CsharedFileMgr::OpenLocker>& OpenLock() {
    static std::unique_ptr<CsharedFileMgr::OpenLocker> lock;
    return lock;
}

// Null also while sharing is unavailable, so callers need one test for both cases.
CsharedFileMgr* Shared() {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    return mgr != nullptr && mgr->IsSharingAvailable() ? mgr : nullptr;
}

// Copies at most size - 1 bytes and ends them with a zero. A text of 10 bytes in a buffer of 8
// leaves 7 bytes and the zero, and still returns 1; 0 means only that there was no buffer to write
// to.
int CopyOut(std::string_view text, char* out, int size) {
    if (out == nullptr || size <= 0) {
        return 0;
    }
    size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return 1;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text here.
std::string Text(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}

void Log(CsharedFileMgr& mgr, int line, int status, std::string_view text) {
    mgr.WriteErrorLog("trmCallbacks", line, status, text, -1);
}

// Null without an active manager; callers then go on without showing the message.
CmsgApi* Messages() {
    CtrmAccessManage* manage = CtrmAccessManage::Active();
    return manage != nullptr ? &manage->Host().GetMsgApi() : nullptr;
}

// Waits until no other client uses the file; false after the message.
bool WaitForOthers(CsharedFileMgr& mgr, const DsharedFileInfo& info) {
    // The request to close goes out before the wait, so that other clients can let go of the file
    // while the wait runs.
    mgr.BroadcastCloseAllUserTMDB();
    if (mgr.WaitForAccess(kType, info.m_strNetPath, 1, CsharedFileMgr::kAccessWaitMs)) {
        return true;
    }
    mgr.ShowErrorMessageForAnotherClientUsing(kType, info.m_strTitle, info.m_strNetPath);
    return false;
}

// A copy of the record of a network path; none without the service or record.
std::optional<DsharedFileInfo> NetRecord(CsharedFileMgr* mgr, const char* netPath) {
    const DsharedFileInfo* info =
        mgr != nullptr ? mgr->ElementInfoFromNetPath(kType, Text(netPath)) : nullptr;
    return info != nullptr ? std::optional<DsharedFileInfo>(*info) : std::nullopt;
}

}  // namespace

void ReleaseRegElement();

// The exclusive hold on the net file is given up explicitly before its element is destroyed.
void Reset() {
    ReleaseRegElement();
    OpenLock().reset();
}

int OperationDlg(const char* name, const char* path1, const char* path2, int flag) {
    CtrmAccessManage* manage = CtrmAccessManage::Active();
    if (manage == nullptr) {
        return 0;
    }
    DfileOperationResult result;
    int answer =
        manage->Host().RunOperationDialog(Text(name), Text(path1), Text(path2), flag, &result);
    // Only answer 1 replaces the kept record. After any other answer GetLastOperationResult still
    // gives the earlier one.
    if (answer == 1 && manage->GetFileOperationResult() != nullptr) {
        *manage->GetFileOperationResult() = result;
    }
    return answer;
}

// Returns -1 and leaves the outputs alone without a record, otherwise 0. Reading does not clear
// the record, so a second call gives the same values.
int GetLastOperationResult(int* operation, int* value, char* text1, char* text2, char* text3,
                           char* text4, char* text5, int* value2) {
    CtrmAccessManage* manage = CtrmAccessManage::Active();
    DfileOperationResult* record = manage != nullptr ? manage->GetFileOperationResult() : nullptr;
    if (record == nullptr) {
        return -1;
    }
    *operation = record->m_nOperation;
    *value = record->m_nValue;
    // Each text buffer must hold kOperationTextSize bytes. A null text pointer is skipped by
    // CopyOut, but the three number pointers must be valid.
    char* texts[] = {text1, text2, text3, text4, text5};
    for (size_t i = 0; i < 5; ++i) {
        CopyOut(record->m_texts[i], texts[i], pellum400::kOperationTextSize);
    }
    *value2 = record->m_nValue2;
    return 0;
}

// An unknown path gives 0 and leaves the buffer as it was, unlike the editor callbacks, which
// empty it first.
int GetNetPath(const char* downloadPath, char* out, int size) {
    CsharedFileMgr* mgr = Shared();
    const DsharedFileInfo* info =
        mgr != nullptr ? mgr->ElementInfoFromDownloadPath(kType, Text(downloadPath)) : nullptr;
    return info != nullptr ? CopyOut(info->m_strNetPath, out, size) : 0;
}

int GetDownloadPath(const char* netPath, char* out, int size) {
    CsharedFileMgr* mgr = Shared();
    const DsharedFileInfo* info =
        mgr != nullptr ? mgr->ElementInfoFromNetPath(kType, Text(netPath)) : nullptr;
    return info != nullptr ? CopyOut(info->m_strDownloadPath, out, size) : 0;
}

int CanWriteFiles(const char* path) {
    CsharedFileMgr* mgr = Shared();
    return mgr != nullptr && mgr->CanOpen(kType, Text(path), CsharedFileMgr::kAccessWrite, 1);
}

int CanReadFiles(const char* path) {
    CsharedFileMgr* mgr = Shared();
    return mgr != nullptr && mgr->CanOpen(kType, Text(path), CsharedFileMgr::kAccessRead, 1);
}

int Download(const char* path, char* out, int size) {
    CsharedFileMgr* mgr = Shared();
    std::string local;
    // The service reports success as 0, while this callback reports it as 1.
    if (mgr == nullptr || mgr->Download(kType, Text(path), local, 1) != 0) {
        return 0;
    }
    return CopyOut(local, out, size);
}

int RegisterToSharedDB(const char* netPath, const char* name, int) {
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    // The net path also serves as the download path of the new record.
    mgr->AddInfo({kType, Text(netPath), Text(netPath), Text(name), {}});
    return 1;
}

int UnregisterFromSharedDB(const char* path) {
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    mgr->RemoveInfoFromNetPath(kType, Text(path));
    return 1;
}

// The paths name the memories to keep. With records A, B and C and a list holding only A, B and C
// lose their download copies and records, unless a copy has changes still to upload. The result is
// 1 even when such copies stay.
int SlimSharedDB(int count, const char* const* paths) {
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    // An empty list keeps everything: slimming to nothing would throw away
    // every shared memory's download copy.
    if (count <= 0 || paths == nullptr) {
        return 1;
    }
    // Compares without regard to case, and skips null entries in the list.
    auto listed = [&](const std::string& netPath) {
        for (int i = 0; i < count; ++i) {
            if (paths[i] != nullptr && plat::SjisEqualNoCase(paths[i], netPath)) {
                return true;
            }
        }
        return false;
    };
    for (const DsharedFileInfo& info : mgr->ExtractInfoByType(kType)) {
        if (listed(info.m_strNetPath)) {
            continue;
        }
        // A copy with changes not yet uploaded stays.
        std::unique_ptr<CsharedFileElement> element =
            mgr->CreateElmObjFromDownloadPath(kType, info.m_strDownloadPath);
        int status = 0;
        // The test protects only records for which an element could be made; without one the copy
        // and the record go.
        if (element != nullptr && element->IsChangedModTimeForDLFile(&status)) {
            continue;
        }
        mgr->DeleteFiles(kType, info.m_strDownloadPath);
        mgr->RemoveInfoFromDownloadPath(kType, info.m_strDownloadPath);
    }
    return 1;
}

int IsModifiedNetDB(const char* path) {
    CsharedFileMgr* mgr = Shared();
    return mgr != nullptr && mgr->CheckModifiedWithNetPath(kType, Text(path));
}

// Releases the hold of an element that PreRegDB left behind.
void ReleaseRegElement() {
    if (RegElement() != nullptr) {
        int status = 0;
        // 1 takes the exclusive hold on the net file and 0 gives it back. Dropping the element
        // alone is not relied on to do this.
        RegElement()->SharedExclusiveForNetFile(0, &status);
        RegElement().reset();
    }
}

// Called before the library changes a memory: 1 lets it go on, 0 stops it. A path without a shared
// record, or any path while sharing is unavailable, gives 1 at once with nothing held. For a
// shared memory the net file must exist and be writable, the download copy is brought up to date,
// and the net file is then held until PostRegDB.
int PreRegDB(const char* downloadPath) {
    ReleaseRegElement();
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 1;
    }
    std::unique_ptr<CsharedFileElement> element =
        mgr->CreateElmObjFromDownloadPath(kType, Text(downloadPath));
    if (element == nullptr) {
        return 1;
    }
    // A copy, so that the title and paths are still at hand for the log after RemoveFromDB.
    const DsharedFileInfo info = element->Info();
    if (!element->IsExistNetFile()) {
        CmsgApi* messages = Messages();
        // Without a way to ask the user, the record is kept. Only a yes removes it; any other
        // answer just clears its stored time.
        bool discard = false;
        if (messages != nullptr) {
            messages->Display(kMsgStyleQuestion, plat::Sjis(kTrmMsgSharedMissing), info.m_strTitle,
                              info.m_strNetPath);
            discard = messages->GetResultCode() == kTrmAnswerYes;
        }
        if (discard) {
            element->RemoveFromDB();
        } else {
            element->ClearModTime();
        }
        Log(*mgr, __LINE__, -1, info.m_strNetPath);
        return 0;
    }
    int permission = element->CheckWritePermission();
    // kPermissionNoAdmin does not stop the registration; other non-zero codes do.
    if (permission != 0 && permission != CsharedFileMgr::kPermissionNoAdmin) {
        if (CmsgApi* messages = Messages()) {
            messages->Display(kMsgStyleNotice, "%s",
                              element->GetWritePermissionErrorMessage(permission));
        }
        return 0;
    }
    // The refresh comes before the library's change because PostRegDB later uploads this very
    // copy. Other clients must have let go of the file first.
    if (element->IsChangedModTimeWithDB()) {
        if (!WaitForOthers(*mgr, info)) {
            return 0;
        }
        int status = element->DownSync(0);
        if (status != 0) {
            Log(*mgr, __LINE__, status, info.m_strNetPath);
            return 0;
        }
    }
    int status = 0;
    if (!element->SharedExclusiveForNetFile(1, &status)) {
        Log(*mgr, __LINE__, status, info.m_strNetPath);
        return 0;
    }
    // The time recorded for the download file is what PostRegDB compares with to see whether the
    // library changed anything. If the first call fails, the second is not made.
    bool ok = element->UpdateModTime() && element->RecordModTimeForDLFile();
    // Held from here: PostRegDB releases the hold whatever happens next.
    RegElement() = std::move(element);
    return ok ? 1 : 0;
}

int PostRegDB() {
    // Moving the element out empties the slot on every path, so a later PreRegDB finds nothing
    // left over.
    std::unique_ptr<CsharedFileElement> element = std::move(RegElement());
    // Not Shared(), which would give null if sharing became unavailable after PreRegDB, and the
    // hold would then not be given back below.
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (element == nullptr || mgr == nullptr) {
        return 1;
    }
    const DsharedFileInfo info = element->Info();
    int status = 0;
    // The change test comes first, then the hold is released before the early return, so an
    // unchanged copy leaves no hold behind and causes no upload.
    bool changed = element->IsChangedModTimeForDLFile(&status);
    int released = 0;
    element->SharedExclusiveForNetFile(0, &released);
    if (!changed) {
        return 1;
    }
    status = element->UpSync();
    if (status == 0) {
        return element->UpdateModTime() ? 1 : 0;
    }
    CtrmAccessManage* manage = CtrmAccessManage::Active();
    if (manage != nullptr) {
        // The library closes the memory while the rescue works on its files, and opens it again
        // afterwards. Without an active manager the rescue runs all the same.
        manage->TMCloseDBAtPath(info.m_strDownloadPath.c_str());
    }
    // The rescue does not turn the failure into success: the callback returns 0 whatever it gives,
    // and its own non-zero status is logged besides that of the upload.
    int rescue = element->RescueUpSync(status);
    if (manage != nullptr) {
        manage->TMReopenDBAtPath(info.m_strDownloadPath.c_str());
    }
    Log(*mgr, __LINE__, status, info.m_strNetPath);
    if (rescue != 0) {
        Log(*mgr, __LINE__, rescue, info.m_strNetPath);
    }
    return 0;
}

int DownSync(const char* netPath) {
    CsharedFileMgr* mgr = Shared();
    std::optional<DsharedFileInfo> info = NetRecord(mgr, netPath);
    // A missing service also leaves info empty, so testing info first keeps *mgr from being
    // reached with a null manager.
    if (!info || !WaitForOthers(*mgr, *info)) {
        return 0;
    }
    std::unique_ptr<CsharedFileElement> element =
        mgr->CreateElmObjFromDownloadPath(kType, info->m_strDownloadPath);
    return element != nullptr && element->DownSync(0) == 0 ? 1 : 0;
}

int UpSync(const char* netPath) {
    CsharedFileMgr* mgr = Shared();
    std::optional<DsharedFileInfo> info = NetRecord(mgr, netPath);
    // The manager is used only when a record was found, which implies that it is not null.
    std::unique_ptr<CsharedFileElement> element =
        info ? mgr->CreateElmObjFromDownloadPath(kType, info->m_strDownloadPath) : nullptr;
    if (element == nullptr) {
        return 0;
    }
    int status = element->UpSync();
    if (status != 0) {
        // After a failed upload the changes go to the rescue, and the library still gets 0.
        element->RescueUpSync(status);
        Log(*mgr, __LINE__, status, info->m_strNetPath);
        return 0;
    }
    // A failure here does not alter the result, whereas PostRegDB reports it.
    element->UpdateModTime();
    return 1;
}

// The return value says whether the check passed, and *writable whether full permission exists.
// Status 0 gives 1 with *writable 1, kPermissionNoAdmin gives 1 with *writable 0, and other codes
// give 0 with *writable 0. The pointer must be valid, as it is written before any test.
int CheckWritePermission(const char* path, int isNetPath, int showMessage, int* writable) {
    *writable = 0;
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    std::string target = Text(path);
    // Permission is checked on the net path, so a download path is translated first. One without a
    // record is checked as it stands.
    if (isNetPath == 0) {
        const DsharedFileInfo* info = mgr->ElementInfoFromDownloadPath(kType, target);
        if (info != nullptr) {
            target = info->m_strNetPath;
        }
    }
    int status = mgr->CheckWritePermission(kType, target);
    if (status == 0 || status == CsharedFileMgr::kPermissionNoAdmin) {
        *writable = status == 0 ? 1 : 0;
        return 1;
    }
    if (showMessage != 0) {
        if (CmsgApi* messages = Messages()) {
            messages->Display(kMsgStyleNotice, "%s", mgr->GetWritePermissionErrorMessage(status));
        }
    }
    Log(*mgr, __LINE__, status, target);
    return 0;
}

int CheckExistSharedDB(const char* path) {
    CsharedFileMgr* mgr = Shared();
    return mgr != nullptr && mgr->IsExist(kType, Text(path));
}

int CheckExistIniFile(const char* path) {
    CsharedFileMgr* mgr = Shared();
    return mgr != nullptr && mgr->IsExistIniFile(kType, Text(path));
}

int WaitForWritable(const char* path) {
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    // A path without a record can be waited for too; its last element then serves as the title in
    // the message.
    DsharedFileInfo info{
        kType, Text(path), Text(path), CsharedFileMgr::GetLastPathElement(Text(path)), {}};
    if (const DsharedFileInfo* known = mgr->ElementInfoFromNetPath(kType, info.m_strNetPath)) {
        info = *known;
    }
    return WaitForOthers(*mgr, info) ? 1 : 0;
}

int BeginOpenLock(const char* path) {
    // An earlier lock goes before the new one is requested, so the module holds one at most, and
    // none after a failure.
    OpenLock().reset();
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    int status = 0;
    OpenLock() = mgr->CreateOpenLocker(kType, Text(path), 16, &status);
    if (OpenLock() == nullptr) {
        if (CmsgApi* messages = Messages()) {
            messages->Display(kMsgStyleNotice, plat::Sjis(kTrmMsgOpenLockFailed));
        }
        Log(*mgr, __LINE__, status, Text(path));
        return 0;
    }
    return 1;
}

// Returns 1 even when no lock is held, so an extra call does no harm.
int EndOpenLock() {
    OpenLock().reset();
    return 1;
}

int ModifySharedDBName(const char* downloadPath, const char* name) {
    CsharedFileMgr* mgr = Shared();
    if (mgr == nullptr) {
        return 0;
    }
    std::unique_ptr<CsharedFileElement> element =
        mgr->CreateElmObjFromDownloadPath(kType, Text(downloadPath));
    // The stored time is updated only after the rename has succeeded, and both must succeed for a
    // 1.
    if (element == nullptr || !element->Rename(Text(name))) {
        return 0;
    }
    return element->UpdateModTime() ? 1 : 0;
}

int Local2UNCPath(const char* path, char* out, int size) {
    // Asks for the manager directly, so paths are converted even while sharing is unavailable.
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    std::string netPath;
    if (mgr == nullptr || !mgr->Local2UNCPath(Text(path), netPath)) {
        return 0;
    }
    return CopyOut(netPath, out, size);
}

namespace {

// Where an editor callback reads: on a search thread the snapshot taken when
// the search started (snapshot set), on the user-interface thread the live
// host. Null without a pane manager.
CtrmAccessManage* Reader(CtrmAccessManage::SearchSnapshot* snapshot, bool* fromSnapshot) {
    // With no manager the flag is false, so callers test the flag first and then check the manager
    // before using the live host.
    CtrmAccessManage* manage = CtrmAccessManage::Active();
    *fromSnapshot = manage != nullptr && manage->SnapshotForThisThread(snapshot);
    return manage;
}

}  // namespace

int GetEditorText(char* out, int size, int side) {
    // Emptied first, so that a failed call leaves an empty text in the buffer.
    CopyOut("", out, size);
    CtrmAccessManage::SearchSnapshot snapshot;
    bool fromSnapshot = false;
    CtrmAccessManage* manage = Reader(&snapshot, &fromSnapshot);
    std::string text;
    if (fromSnapshot) {
        // The search started without an editor pane, so the copied texts mean nothing.
        if (!snapshot.hasPane) {
            return 0;
        }
        // Side 0 is the source text; on a search thread any other value gives the target.
        text = side == 0 ? snapshot.source : snapshot.target;
    } else if (manage == nullptr || !manage->Host().GetEditorText(side, &text)) {
        return 0;
    }
    return CopyOut(text, out, size);
}

int SetEditorText(const char* text, int side) {
    CtrmAccessManage::SearchSnapshot snapshot;
    bool fromSnapshot = false;
    CtrmAccessManage* manage = Reader(&snapshot, &fromSnapshot);
    // Windows change on the user-interface thread only.
    if (manage == nullptr || fromSnapshot) {
        return 0;
    }
    return manage->Host().SetEditorText(side, Text(text)) ? 1 : 0;
}

int GetKeywordText(char* out, int size) {
    CopyOut("", out, size);
    CtrmAccessManage::SearchSnapshot snapshot;
    bool fromSnapshot = false;
    CtrmAccessManage* manage = Reader(&snapshot, &fromSnapshot);
    if (manage == nullptr) {
        return 0;
    }
    // No test of hasPane here, because StartSearch copies the keyword whether or not there is a
    // pane.
    return CopyOut(fromSnapshot ? snapshot.keyword : manage->Host().GetKeywordText(), out, size);
}

int GetCurTextAndSel(char* out, int size, int* start, int* end) {
    CopyOut("", out, size);
    *start = 0;
    *end = 0;
    CtrmAccessManage::SearchSnapshot snapshot;
    bool fromSnapshot = false;
    CtrmAccessManage* manage = Reader(&snapshot, &fromSnapshot);
    std::string text;
    int first = 0;
    int last = 0;
    if (fromSnapshot) {
        if (!snapshot.hasPane) {
            return 0;
        }
        text = snapshot.current;
        first = snapshot.start;
        last = snapshot.end;
    } else if (manage == nullptr || !manage->Host().GetCurTextAndSel(&text, &first, &last)) {
        return 0;
    }
    *start = first;
    *end = last;
    // The selection is handed over unchanged even when the text is cut to fit the buffer, so it
    // refers to the full text.
    return CopyOut(text, out, size);
}

}  // namespace trm_callbacks
