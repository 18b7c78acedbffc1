/*
 * Serves four translation-memory commands on the document in the current pane. Execute takes the
 * memory from the main frame anew for the command, and the handlers work on the caret's sentence
 * or, for the bulk registration, on a scope the user picks. Registering one pair goes through
 * SelectToPane first, because the memory registers the pair last handed to it. The bulk path
 * counts the candidates into entry_, shows the dialog over them, lets RegisterPairs write its
 * results into the same entry_, and reports from there.
 */
#include "client/modules/cmd/trm/cmdTrm.h"

#include <vector>

#include "client/modules/cmd/cmdDialogHost.h"
#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/trm/cmdTrmHost.h"
#include "client/modules/cmd/trm/cmdTrmMemory.h"
#include "client/modules/cmd/trm/trmCollectEntryDlgCore.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/edit/display/editNDisplayTypes.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/pellum400/pellumApi.h"
#include "platform/codePage.h"

namespace {

constexpr const char* kMsgSentenceRegistered = "この文を翻訳メモリに登録しました。";
constexpr const char* kMsgKnownPair = "この文の対訳は翻訳メモリに登録済みです。";
constexpr const char* kMsgNotRegistered =
    "この文を翻訳メモリに登録できませんでした。[翻訳メモリの設定] で、登録先のメモリが"
    "書き込めるか確かめてください。";
// The file, named for the user to try again.
constexpr unsigned kMsgMemoryInUse = 40309;
// The sentence that stopped a bulk registration, and the file.
constexpr unsigned kMsgBulkMemoryInUse = 40310;
constexpr const char* kMsgNothingToRegister = "登録できる文がないため処理を中断します。";
constexpr const char* kMsgRegistered = "%ld 文が翻訳メモリに登録されました。";
// Takes its six numbers in the order matched, registered, failed, skipped, empty, cancelled.
// Matched is the sum of the four after it; cancelled sentences stand outside that sum, as their
// conditions were not tested.
constexpr const char* kMsgReport =
    "<処理結果>\r\n----------------------------------------\r\n"
    "　指定された内容にマッチした文数 ： %ld 文\r\n"
    "----------------------------------------\r\n"
    "　登録に成功した ： %ld 文\r\n"
    "　登録に失敗した ： %ld 文\r\n"
    "　登録済みのためスキップした ： %ld 文\r\n"
    "　原文もしくは訳文が空だった ： %ld 文\r\n"
    "　キャンセルした ： %ld 文\r\n";

// Refuses a second registration while one runs (its progress pumps
// messages, through which the command could come again).
bool g_registering = false;

// Clears the flag on every return of the command. It does not test the flag, so the caller must do
// that first: a second guard inside the first would clear it while the outer command still runs.
class RegisteringGuard {
  public:
    RegisteringGuard() { g_registering = true; }
    ~RegisteringGuard() { g_registering = false; }
    RegisteringGuard(const RegisteringGuard&) = delete;
    RegisteringGuard& operator=(const RegisteringGuard&) = delete;
};

}  // namespace

int CcmdTrm::Execute(int commandId) {
    if (CmdFamilyOf(commandId) != EcmdFamily::kTrm) {
        return NotHandled(EcmdFamily::kTrm, commandId);
    }
    CcmdTrmHost* host = Services().trm;
    // Stays null without a host or a ready memory, so each handler tests memory_ before it calls
    // it.
    memory_ = host != nullptr ? host->GetMemory() : nullptr;
    switch (commandId) {
        case kCmdTmSelectToPane:
            SelectToPane(true);
            return kCmdDone;
        case kCmdTmConfirmPair:
            return ConfirmPanePair();
        case kCmdTmRegisterCurrent:
            return RegisterCurrent();
        case kCmdTmBulkRegister:
            return BulkRegister();
        default:
            return NotHandled(EcmdFamily::kTrm, commandId);
    }
}

// Gives a pane only when it has a store, so callers may use GetStore() without a test of their
// own.
CeditNEditBase* CcmdTrm::Pane() const {
    CquorinEditApi* edit = GetEdit();
    CeditNEditBase* pane = edit != nullptr ? edit->GetEditCore() : nullptr;
    return pane != nullptr && pane->GetStore() != nullptr ? pane : nullptr;
}

// Asks for the length first, then reads into a buffer one byte larger for the terminator: length 5
// gives 6 bytes. An empty side and a failed read both come back as an empty string, so callers
// cannot tell them apart.
std::string CcmdTrm::VisibleText(CdataNBase& store, int sentence, nstore::Side side,
                                 nstore::ListMode mode) {
    const int length = store.GetTextLength(sentence, side, mode);
    if (length <= 0) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    if (store.GetVisibleText(sentence, side, buffer.data(), static_cast<int>(buffer.size()), mode) <
        0) {
        return std::string();
    }
    return std::string(buffer.data());
}

// Either the multi or the range bit is enough, but the phrase bit rules the selection out even
// when one of them is set.
bool CcmdTrm::IsSentenceSelection(int kind) {
    return (kind & (nsel::kMulti | nsel::kRange)) != 0 && (kind & nsel::kPhrase) == 0;
}

// One empty side is accepted, two are not. The bar is shown before the memory is tested, so it can
// appear although nothing is handed over and the result is false.
bool CcmdTrm::SelectToPane(bool showPane) {
    CeditNEditBase* pane = Pane();
    if (pane == nullptr) {
        return false;
    }
    CdataNBase& store = *pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int sentence = pane->GetCaretSentence();
    const std::string source = VisibleText(store, sentence, nstore::Side::kSource, mode);
    const std::string translation = VisibleText(store, sentence, nstore::Side::kTarget, mode);
    CcmdTrmHost* host = Services().trm;
    if ((source.empty() && translation.empty()) || host == nullptr) {
        return false;
    }
    if (showPane && !host->IsTmBarVisible()) {
        host->ShowTmBar();
    }
    if (memory_ == nullptr) {
        return false;
    }
    // Flag 0 needs both a machine origin and a translation. Status 0x0110 masked with 0x0F00 gives
    // 0x0100, so a translated sentence passes 0; with an empty translation it passes 1.
    const bool machine = (store.GetStatus(sentence, mode) & kOriginMask) == kOriginMachine;
    memory_->TMSetSentencePair(source, translation, machine && !translation.empty() ? 0 : 1);
    return true;
}

// Puts the pane's translation into the caret's sentence and marks it confirmed. The sentence's own
// source is never overwritten; the pane's source is used only where the sentence has none.
int CcmdTrm::ConfirmPanePair() {
    CeditNEditBase* pane = Pane();
    if (pane == nullptr || memory_ == nullptr) {
        return kCmdDone;
    }
    CdataNBase& store = *pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int sentence = pane->GetCaretSentence();
    const std::string own = VisibleText(store, sentence, nstore::Side::kSource, mode);
    std::string source;
    std::string translation;
    memory_->TMGetPanePair(&source, &translation);
    // The pane offers no pair: the sentence stays as it is.
    if (translation.empty() || (own.empty() && source.empty())) {
        return kCmdDone;
    }
    if (own.empty() &&
        pane->SetSentenceText(sentence, nstore::Side::kSource, source.c_str()) != 0) {
        return kCmdFailed;
    }
    if (pane->SetSentenceText(sentence, nstore::Side::kTarget, translation.c_str()) != 0) {
        return kCmdFailed;
    }
    // Read after the texts are set, so the low byte kept is the one they left. The old origin is
    // dropped: 0x0310 keeps 0x10 and becomes 0x0112. A negative status is an error and must not be
    // masked into a valid one.
    const int status = store.GetStatus(sentence, mode);
    if (status < 0 ||
        store.SetStatus(sentence, static_cast<uint16_t>((status & 0xFF) | kConfirmedBits), mode,
                        1) != 0) {
        return kCmdFailed;
    }
    store.CommitCurrent();
    pane->ClearSelection(0);
    pane->SetHighlightSent(sentence);
    // The caret goes to the end of the new translation; a failed length counts as 0.
    const int end = store.GetVisibleLength(sentence, nstore::Side::kTarget, mode,
                                           nstore::CharCount::kVisible, 0);
    pane->SetCaretPos(
        {.sentence = sentence, .offset = end > 0 ? end : 0, .side = nstore::Side::kTarget});
    pane->RedrawRows(1, 1, -1, nreason::kAll);
    return kCmdDone;
}

// SelectToPane must succeed before TMAddSentencePair, which takes no pair of its own; otherwise it
// would register whatever pair was handed over earlier.
int CcmdTrm::RegisterCurrent() {
    if (g_registering) {
        return kCmdDone;
    }
    RegisteringGuard guard;
    if (!SelectToPane(false) || memory_ == nullptr) {
        return kCmdDone;
    }
    // The registration shows nowhere else: the status line says how it went.
    const int rc = memory_->TMAddSentencePair();
    CmsgApi& msg = Msg();
    // The in-use code is itself a negative result, so it is tested before the general refusal.
    if (rc == pellum400::kMemoryInUse) {
        msg.Display(kMsgStyleFailure, kMsgMemoryInUse,
                    memory_->TMGetWritableUserDBPath() + ".tmdb");
    } else if (rc < 0) {
        msg.Display(kMsgStyleFailure, plat::Sjis(kMsgNotRegistered));
    } else {
        msg.Display(kMsgStyleStatus, plat::Sjis(rc == 0 ? kMsgSentenceRegistered : kMsgKnownPair));
    }
    return kCmdDone;
}

// Rebuilds entry_ from sentences with visible text on both sides. A sentence counts once in each
// scope it belongs to: with the caret on 5 and sentences 3 to 6 selected, sentence 5 counts in all
// three, sentence 3 in two.
bool CcmdTrm::CollectCounts() {
    entry_ = DtrmCollectEntry{};
    CeditNEditBase* pane = Pane();
    if (pane == nullptr) {
        return false;
    }
    CdataNBase& store = *pane->GetStore();
    const nstore::ListMode mode = pane->GetSentMode();
    const int caret = pane->GetCaretSentence();
    auto [kind, first, last] = pane->GetSelSentRange(mode);
    if (!IsSentenceSelection(kind)) {
        // Sentences are numbered from 1, so 0 marks that there is no usable selection.
        first = last = 0;
    }
    const int count = pane->GetSentCount();
    bool any = false;
    for (int s = 1; s <= count; ++s) {
        if (store.GetVisibleLength(s, nstore::Side::kSource, mode, nstore::CharCount::kVisible,
                                   0) <= 0 ||
            store.GetVisibleLength(s, nstore::Side::kTarget, mode, nstore::CharCount::kVisible,
                                   0) <= 0) {
            continue;
        }
        const int status = store.GetStatus(s, mode);
        // The translation lock wins when both are set: status 0x12 counts as kTrmTranLock only.
        const int lockClass = (status & kStatusTranLock)   ? kTrmTranLock
                              : (status & kStatusUserLock) ? kTrmUserLock
                                                           : kTrmNoLock;
        const std::uint64_t marks = store.GetMarks(s, mode);
        auto add = [&](int index) {
            ++entry_.counts[index].count[lockClass];
            // Bookmarks are counted on top of the lock class. The scope's mask gathers the bits in
            // use: marks 0x1 and 0x4 give 0x5.
            if (marks != 0) {
                ++entry_.counts[index].count[kTrmBookmark];
                entry_.masks[index] |= marks;
            }
        };
        add(DtrmCollectEntry::IndexOf(kTrmScopeAll));
        if (s == caret) {
            add(DtrmCollectEntry::IndexOf(kTrmScopeCaret));
        }
        if (first > 0 && s >= first && s <= last) {
            add(DtrmCollectEntry::IndexOf(kTrmScopeSelection));
        }
        any = true;
    }
    return any;
}

int CcmdTrm::BulkRegister() {
    CeditNEditBase* pane = Pane();
    CcmdDialogHost* dialogs = Services().dialogs;
    if (pane == nullptr || memory_ == nullptr || dialogs == nullptr) {
        return kCmdDone;
    }
    CmsgApi& msg = Msg();
    // The pane is already known to exist, so false means that no sentence has text on both sides.
    if (!CollectCounts()) {
        msg.Display(kMsgStyleFailure, plat::Sjis(kMsgNothingToRegister));
        return kCmdDone;
    }
    int availability = 0;
    for (int scope : {kTrmScopeCaret, kTrmScopeSelection, kTrmScopeAll}) {
        // The scopes are combined as bits; one without a candidate is left out of what the dialog
        // is told is available.
        availability |= entry_.CountsOf(scope).Any() ? scope : 0;
    }
    std::vector<std::string> names;
    pane->GetStore()->GetCategoryNames(names);
    CtrmCollectEntryDlgCore dialog(entry_, availability, std::move(names), Msg());
    if (!dialogs->RunTrmCollectEntryDlg(dialog)) {
        return kCmdDone;
    }
    if (!RegisterPairs(dialog.GetScope(), dialog.GetCondition(kTrmNoLock),
                       dialog.GetCondition(kTrmTranLock), dialog.GetCondition(kTrmUserLock),
                       dialog.GetMask())) {
        return kCmdFailed;
    }
    // Holds the number of the sentence that met the busy memory, 0 when none did. The report still
    // follows, since earlier sentences may have been registered.
    if (entry_.stoppedInUse != 0) {
        msg.Display(kMsgStyleFailure, kMsgBulkMemoryInUse, entry_.stoppedInUse,
                    memory_->TMGetWritableUserDBPath() + ".tmdb");
    }
    msg.Display(kMsgStyleStatus, plat::Sjis(kMsgRegistered), entry_.registered);
    msg.Display(kMsgStyleWarning, plat::Sjis(kMsgReport), entry_.matched, entry_.registered,
                entry_.failed, entry_.skipped, entry_.empty, entry_.cancelled);
    return kCmdDone;
}
