// The bulk registration of CcmdTrm: the registration database made safe for
// writing (other clients closed out, a shared copy brought up to date and
// held), the pairs that meet the conditions registered one by one under a
// progress window with Cancel, and the shared copy sent back.
#include <array>
#include <string>

#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/trm/cmdTrm.h"
#include "client/modules/cmd/trm/cmdTrmHost.h"
#include "client/modules/cmd/trm/cmdTrmMemory.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/trm/trmCallbacks.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgArg.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/msgdesk/msgFormatter.h"
#include "components/msgdesk/traceApi.h"
#include "components/pellum400/pellumApi.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/codePage.h"

namespace {

constexpr int kType = CsharedFileMgr::kTypeTransMem;
constexpr const char* kMsgSharedMissing =
    "以下の共有翻訳メモリが見つからないため処理が中断されました。\n\n【名称】 %s\n【場所】 "
    "%s\n\n共有情報を破棄しますか？";
constexpr const char* kMsgMissing = "以下の翻訳メモリが見つからないため処理が中断されました。\n%s";
constexpr const char* kMsgReadOnly =
    "以下の共有翻訳メモリは読み取り専用のため、登録できません。\n\n【名称】 %s\n【場所】 %s";
constexpr const char* kMsgNotUploaded =
    "共有翻訳メモリ「%s」を更新できませんでした。登録した文はこのコンピューターの翻訳メモリにだけ"
    "残っており、共有先には反映されていません。\n%s";
constexpr const char* kProgressTitle = "登録処理中...";
constexpr const char* kTraceEmpty = "原文と訳文どちらかが空の文 = %d\n";
// Used for the trace and the progress window alike. The two lengths are bytes, not characters; the
// last four values are 1 for each condition the sentence met.
constexpr const char* kTraceRegistered =
    "文番号=%d,原文=%d,訳文=%d,ロックなし=%d,ロック=%d,ユーザー=%d,ブックマーク=%d\n";
constexpr const char* kTraceNotQualified = "対象でない文 = %d\n";

template <class... Args>
void TraceRegister(const char* utf8Format, const Args&... args) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
    CtraceApi::TraceFile(plat::Sjis(utf8Format), args...);
}

// Formats once, so that the trace and the progress window can show the same text.
template <class... Args>
std::string Line(const char* utf8Format, const Args&... args) {
    const std::array<CmsgArg, sizeof...(Args)> list{CmsgArg(args)...};
    return CmsgFormatter::Format(plat::Sjis(utf8Format), list);
}

// Callers pass their own __LINE__, so the log entry points at the step that failed.
void Log(CsharedFileMgr& mgr, int line, int status, const std::string& text) {
    mgr.WriteErrorLog("cmdTrmRegister", line, status, text, -1);
}

// Ends the open lock the shared element was given, once, on every path.
class OpenLockHold {
  public:
    // Takes over a lock that PrepareRegDB has already begun; held is false when the database is
    // not shared and there is nothing to end.
    explicit OpenLockHold(bool held) : held_(held) {}
    ~OpenLockHold() { Release(); }
    OpenLockHold(const OpenLockHold&) = delete;
    OpenLockHold& operator=(const OpenLockHold&) = delete;
    // May be called more than once: after the first call the flag is down and the destructor does
    // nothing.
    void Release() {
        if (held_) {
            trm_callbacks::EndOpenLock();
            held_ = false;
        }
    }

  private:
    bool held_;
};

// Leaves the main frame's modal state and closes the progress window on
// every path.
class ModalRun {
  public:
    // Both the host and the dialogs may be absent. Progress() can then be null, and its user must
    // test it.
    ModalRun(const DcmdServices& services, int first, int last) : host_(services.trm) {
        if (host_ != nullptr) {
            host_->SetModal(true);
        }
        if (CcmdDialogHost* dialogs = services.dialogs) {
            progress_ = dialogs->CreateProgress(plat::Sjis(kProgressTitle), first, last);
        }
    }
    ~ModalRun() {
        // Reset by hand because members are destroyed only after the destructor's body: the window
        // has to be gone before the frame accepts other commands again.
        progress_.reset();
        if (host_ != nullptr) {
            host_->SetModal(false);
        }
    }
    ModalRun(const ModalRun&) = delete;
    ModalRun& operator=(const ModalRun&) = delete;
    CcmdProgress* Progress() const { return progress_.get(); }

  private:
    CcmdTrmHost* host_;
    std::unique_ptr<CcmdProgress> progress_;
};

}  // namespace

// Prepares the database, registers the range and sends a shared copy back. True means the run took
// place, even if single pairs failed or the upload did not succeed; those results are in entry_
// and in the messages.
bool CcmdTrm::RegisterPairs(int scope, bool noLock, bool tranLock, bool userLock,
                            std::uint64_t mask) {
    CeditNEditBase* pane = Pane();
    if (memory_ == nullptr || pane == nullptr) {
        return false;
    }
    // Only the results are reset; the counts and masks from CollectCounts stay.
    entry_.matched = entry_.registered = entry_.failed = entry_.skipped = entry_.empty =
        entry_.cancelled = entry_.stoppedInUse = 0;
    const std::string path = memory_->TMGetWritableUserDBPath();
    std::unique_ptr<CsharedFileElement> element;
    if (!path.empty() && !PrepareRegDB(path, &element)) {
        return false;
    }
    // PrepareRegDB leaves an element only when it also began the open lock, so the pointer tells
    // whether there is one to end.
    OpenLockHold hold(element != nullptr);
    CcmdTrmHost* host = Services().trm;
    memory_->TMSetDocName(host != nullptr ? host->GetSharedTitle() : std::string());

    // The caret's sentence is the default. A selection that no longer covers sentences falls back
    // to it as well, so a phrase selection registers one sentence.
    int first = pane->GetCaretSentence();
    int last = first;
    if (scope == kTrmScopeSelection) {
        const CeditNEditBase::SentRange range = pane->GetSelSentRange(pane->GetSentMode());
        first = range.first;
        last = range.last;
        if (!IsSentenceSelection(range.kind)) {
            first = last = pane->GetCaretSentence();
        }
    } else if (scope == kTrmScopeAll) {
        first = 1;
        last = pane->GetSentCount();
    }
    RegisterRange(first, last, noLock, tranLock, userLock, mask);

    // The lock on the network file ends before SyncUp sends the local copy back to that file.
    hold.Release();
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (element != nullptr && mgr != nullptr) {
        SyncUp(*mgr, *element);
    }
    return true;
}

// Runs with the frame modal and leaves its results in entry_. The caller has already made sure of
// the pane and the memory.
void CcmdTrm::RegisterRange(int first, int last, bool noLock, bool tranLock, bool userLock,
                            std::uint64_t mask) {
    CeditNEditBase* pane = Pane();
    CdataNBase& store = *pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    ModalRun run(Services(), first, last);
    CcmdProgress* progress = run.Progress();
    for (int s = first; s <= last; ++s) {
        // Messages must be pumped on each pass, or a click on Cancel would not be noticed during
        // the loop.
        PumpMessages();
        // A memory another program holds would keep each pair waiting in
        // turn: the first that meets it ends the registration, as a cancel.
        if (entry_.stoppedInUse != 0 || (progress != nullptr && progress->IsCancelled())) {
            // The loop goes on, only to count what is left. If sentence 4 of 1 to 10 meets a busy
            // memory, it counts as failed and 5 to 10 make 6 cancelled, whether or not they would
            // have qualified.
            ++entry_.cancelled;
            continue;
        }
        const std::string source = VisibleText(store, s, nstore::Side::kSource, mode);
        const std::string translation = VisibleText(store, s, nstore::Side::kTarget, mode);
        const int status = store.GetStatus(s, mode);
        // Each lock is tested by itself, unlike in CollectCounts: status 0x12 qualifies when
        // either lock's condition is on.
        const bool byTranLock = (status & kStatusTranLock) != 0 && tranLock;
        const bool byUserLock = (status & kStatusUserLock) != 0 && userLock;
        const bool byNoLock = (status & (kStatusTranLock | kStatusUserLock)) == 0 && noLock;
        // A shared bookmark bit is enough without any lock condition: marks 0x6 with mask 0x4
        // qualify. A mask of 0 matches nothing.
        const bool byBookmark = (store.GetMarks(s, mode) & mask) != 0;
        if (!(byNoLock || byTranLock || byUserLock || byBookmark)) {
            TraceRegister(kTraceNotQualified, s);
        } else if (source.empty() || translation.empty()) {
            ++entry_.matched;
            ++entry_.empty;
            TraceRegister(kTraceEmpty, s);
        } else {
            ++entry_.matched;
            const bool machine = (status & kOriginMask) == kOriginMachine;
            const int rc = memory_->TMAddSentencePairDirect(source, translation, machine ? 0 : 1);
            // Zero is registered, below zero failed, above zero already there and skipped, so each
            // attempt raises exactly one counter.
            ++(rc == 0 ? entry_.registered : rc < 0 ? entry_.failed : entry_.skipped);
            if (rc == pellum400::kMemoryInUse) {
                entry_.stoppedInUse = s;
            }
            const std::string line =
                Line(kTraceRegistered, s, static_cast<int>(source.size()),
                     static_cast<int>(translation.size()), byNoLock ? 1 : 0, byTranLock ? 1 : 0,
                     byUserLock ? 1 : 0, byBookmark ? 1 : 0);
            // The line is already formatted and converted, so it goes in as an argument and not as
            // a format.
            TraceRegister("%s", line);
            if (progress != nullptr) {
                progress->SetText(line);
            }
        }
        if (progress != nullptr) {
            progress->SetPos(s);
        }
    }
}

// True with a null element means there is no shared copy to hold: no manager, sharing not
// available, or a database of this computer only. On false the element is always null, so the
// caller has nothing to undo.
bool CcmdTrm::PrepareRegDB(const std::string& path, std::unique_ptr<CsharedFileElement>* element) {
    CsharedFileMgr* mgr = CsharedFileMgr::GetInstance();
    if (mgr == nullptr) {
        return true;
    }
    if (!ReopenAfterAccess(*mgr, path)) {
        return false;
    }
    if (!mgr->IsSharingAvailable()) {
        return true;
    }
    if (!CheckShared(*mgr, path, element)) {
        element->reset();
        return false;
    }
    if (*element == nullptr) {
        return true;
    }
    // The order matters: the copy is brought up to date first, and the open lock is requested only
    // if that worked. A 0 from BeginOpenLock means no lock was obtained, and the registration is
    // given up.
    if (!SyncDown(*mgr, **element) ||
        trm_callbacks::BeginOpenLock((*element)->Info().m_strNetPath.c_str()) == 0) {
        element->reset();
        return false;
    }
    return true;
}

// Other clients are told to close and this program closes its own database before the wait, since
// its own use could also keep the file busy. Success needs both the free file and the reopened
// database.
bool CcmdTrm::ReopenAfterAccess(CsharedFileMgr& mgr, const std::string& path) {
    mgr.BroadcastCloseAllUserTMDB();
    memory_->TMCloseRegDB();
    const bool free = mgr.WaitForAccess(kType, path, 1, CsharedFileMgr::kAccessWaitMs);
    if (!free) {
        mgr.ShowErrorMessageForAnotherClientUsing(kType, CsharedFileMgr::GetLastPathElement(path),
                                                  path);
    }
    // The database is opened again whatever the wait gave.
    const int reopened = memory_->TMReopenRegDB();
    if (reopened != 0) {
        Log(mgr, __LINE__, reopened, path);
    }
    return free && reopened == 0;
}

// Has two kinds of success: an element for a shared database that may be written, or null for a
// local one.
bool CcmdTrm::CheckShared(CsharedFileMgr& mgr, const std::string& path,
                          std::unique_ptr<CsharedFileElement>* element) {
    CmsgApi& msg = Msg();
    *element = mgr.CreateElmObjFromDownloadPath(kType, path);
    if (*element != nullptr) {
        const DsharedFileInfo info = (*element)->Info();
        // Whichever answer the user gives, this registration ends; the answer only decides whether
        // the sharing entry is removed or just its recorded time cleared.
        if (!(*element)->IsExistNetFile()) {
            msg.Display(kMsgStyleQuestion, plat::Sjis(kMsgSharedMissing), info.m_strTitle,
                        info.m_strNetPath);
            if (msg.GetResultCode() == kMsgAnswerYes) {
                (*element)->RemoveFromDB();
            } else {
                (*element)->ClearModTime();
            }
            return false;
        }
        const int permission = (*element)->CheckWritePermission();
        // For a shared database this code means read-only and refuses; the local branch below
        // accepts the same code.
        if (permission == CsharedFileMgr::kPermissionNoAdmin) {
            msg.Display(kMsgStyleCaution, plat::Sjis(kMsgReadOnly), info.m_strTitle,
                        info.m_strNetPath);
            Log(mgr, __LINE__, permission, info.m_strNetPath);
            return false;
        }
        if (permission != 0) {
            msg.Display(kMsgStyleNotice, "%s",
                        (*element)->GetWritePermissionErrorMessage(permission));
            Log(mgr, __LINE__, permission, info.m_strNetPath);
            return false;
        }
        return true;
    }
    // Existence is tested before permission, so a missing file gets its own message.
    if (!mgr.IsExist(kType, path)) {
        msg.Display(kMsgStyleNotice, plat::Sjis(kMsgMissing), path);
        return false;
    }
    // A database of this computer only: the service's no-administrator
    // answer means it may be written.
    const int permission = mgr.CheckWritePermission(kType, path);
    if (permission != 0 && permission != CsharedFileMgr::kPermissionNoAdmin) {
        msg.Display(kMsgStyleNotice, "%s", mgr.GetWritePermissionErrorMessage(permission));
        Log(mgr, __LINE__, permission, path);
        return false;
    }
    return true;
}

// Does nothing when the recorded time still matches. Otherwise the database is closed around the
// download and reopened even if that failed, so the memory stays usable. A failed download still
// gives false, as new pairs must not go into an outdated copy.
bool CcmdTrm::SyncDown(CsharedFileMgr& mgr, CsharedFileElement& element) {
    if (!element.IsChangedModTimeWithDB()) {
        return true;
    }
    memory_->TMCloseRegDB();
    const int status = element.DownSync(0);
    if (status != 0) {
        Msg().Display(kMsgStyleNotice, "%s", mgr.GetErrorMessage(status, -1));
        Log(mgr, __LINE__, status, element.Info().m_strNetPath);
    }
    const int reopened = memory_->TMReopenRegDB();
    if (reopened != 0) {
        Log(mgr, __LINE__, reopened, element.Info().m_strDownloadPath);
    }
    return status == 0 && reopened == 0;
}

void CcmdTrm::SyncUp(CsharedFileMgr& mgr, CsharedFileElement& element) {
    const int status = element.UpSync();
    if (status == 0) {
        // Records the time of the upload just made, so that the next SyncDown does not take it for
        // someone else's change.
        element.UpdateModTime();
        return;
    }
    // The rescue runs with the database closed, and it is reopened whatever the outcome.
    memory_->TMCloseRegDB();
    const int rescued = element.RescueUpSync(status);
    memory_->TMReopenRegDB();
    Log(mgr, __LINE__, status, element.Info().m_strNetPath);
    if (rescued != 0) {
        Log(mgr, __LINE__, rescued, element.Info().m_strNetPath);
    }
    // The reason shown is that of the upload, not of the rescue; the latter goes only to the log.
    // The pairs stay registered in the local copy.
    Msg().Display(kMsgStyleCaution, plat::Sjis(kMsgNotUploaded), element.Info().m_strTitle,
                  mgr.GetErrorMessage(status, -1));
}
