/*
 * Carries a window's translation run from sentence to sentence and ends it. doTranslateOne settles
 * the current sentence from the translation memory, by an engine request or by passing it over;
 * NextSentence then moves on or FinishRun leads to DoDone, while AbandonRun and StopNow lead to
 * DoStop. The steps are joined by posted completions, so what must outlast a step (the held
 * result, the sentences read ahead, the records not yet flushed) lives in the window's
 * DcmdTrsFrameRun. A held result belongs to the sentence before the current one and is stored
 * before the current one's text is changed.
 */
#include "client/modules/cmd/trs/cmdTrsState.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsMemory.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/cmd/trs/cmdTrsStateConduct.h"
#include "client/modules/cmd/trs/cmdTrsStateDone.h"
#include "client/modules/cmd/trs/cmdTrsStateSkip.h"
#include "client/modules/cmd/trs/cmdTrsStateStop.h"
#include "client/modules/cmd/trs/toolTrsFileRunState.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgEngineCode.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/uiStatus.h"

namespace {

// The similar-sentence search the main frame runs after every run.
constexpr int kCmdSimilarSearchAfterRun = 36018;
// Longest source the engine is given, in visible characters.
constexpr int kSplitLength = 1024;
// Holds kSplitLength characters of two bytes each, 1024 * 2 = 2048, and leaves two bytes, enough
// for the terminator.
constexpr int kVisibleSourceBytes = 2050;
// How often a running translation writes its progress line.
constexpr std::chrono::milliseconds kProgressEvery{250};
// The work file's failures are -2000 and below.
constexpr int kWorkFileFailure = -2000;
// The memory files the run's lookups left out, another program holding them.
constexpr unsigned kMsgMemoriesInUse = 40311;

// The low byte is 1 for every kind; the high byte is the mark that doTranslateOne takes off before
// it sends a sentence to the engine. The marks do not follow the order of the kinds: 2 gives
// 0x0401 and 4 gives 0x0301.
int MemoryHitStatus(int kind) {
    switch (kind) {
        case 1:
            return 0x0201;
        case 2:
            return 0x0401;
        case 4:
            return 0x0301;
        default:
            return 0x0001;
    }
}

// DoDone passes the run's direction as engineType. Direction 0 has a message of its own for each
// of the options 1 to 3, the other direction one for each group of options. What falls outside
// them gets the plain 40201, such as option 4 in direction 0 or option 10 in the other.
int EndMessageOfOneSentence(int engineType, int option) {
    if (engineType == 0) {
        switch (option) {
            case 1:
                return 40252;
            case 2:
                return 40253;
            case 3:
                return 40254;
            default:
                return 40201;
        }
    }
    if (option >= 1 && option <= 9) {
        return 40256;
    }
    if (option == 11) {
        return 40257;
    }
    if (option >= 12 && option <= 15) {
        return 40258;
    }
    return 40201;
}

// Stores the result held for the sentence before the current one at the
// latest when the current one's step returns; Store stores it sooner.
class HeldResultStore {
  public:
    explicit HeldResultStore(CcmdTrs& cmd) : m_cmd(cmd) {}
    HeldResultStore(const HeldResultStore&) = delete;
    HeldResultStore& operator=(const HeldResultStore&) = delete;
    // Runs on every way out of the step. After an explicit Store the held sentence is 0, so the
    // result is not written a second time.
    ~HeldResultStore() { Store(); }
    void Store() { CcmdTrsState::StoreHeldResult(m_cmd); }

  private:
    CcmdTrs& m_cmd;
};

// The end of a run may show a box, which holds the window until it is
// answered: the document first shows what the run wrote, the last result
// the step still holds and what its deferred painting holds back.
void ShowWrittenNow(CcmdTrs& cmd) {
    CcmdTrsState::StoreHeldResult(cmd);
    CeditNEditBase* pane = cmd.Pane();
    if (pane == nullptr || !pane->IsPaintingDeferred()) {
        return;
    }
    // ShowDeferred is called with the deferral off; it is then turned on again, so the step that
    // deferred the painting finds the pane as it left it.
    pane->DeferPainting(false);
    pane->ShowDeferred();
    pane->DeferPainting(true);
}

}  // namespace

// The objects are made at their first use and shared by all windows, so whatever belongs to one
// run has to be kept in its DcmdTrsFrameRun and not in a state object.
CcmdTrsState& CcmdTrsState::Of(EcmdTrsStateKind kind) {
    static CcmdTrsState base;
    static CcmdTrsStateDone done;
    static CcmdTrsStateConduct conduct;
    static CcmdTrsStateSkip skip;
    static CcmdTrsStateStop stop;
    switch (kind) {
        case EcmdTrsStateKind::kDone:
            return done;
        case EcmdTrsStateKind::kConduct:
            return conduct;
        case EcmdTrsStateKind::kSkip:
            return skip;
        case EcmdTrsStateKind::kStop:
            return stop;
        case EcmdTrsStateKind::kBase:
            break;
    }
    return base;
}

// The base state is not among the kinds tried, so a name that fits none of the four working states
// gives null.
CcmdTrsState* CcmdTrsState::GetState(std::string_view className) {
    for (EcmdTrsStateKind kind : {EcmdTrsStateKind::kDone, EcmdTrsStateKind::kConduct,
                                  EcmdTrsStateKind::kSkip, EcmdTrsStateKind::kStop}) {
        if (Of(kind).ClassName() == className) {
            return &Of(kind);
        }
    }
    return nullptr;
}

// Writes one result into the document and sorts the outcome: a work-file failure costs the
// buffered records, another failure shows a message, and success may leave one more record to
// flush. The translation only points into the result, which must therefore stay unchanged until
// StoreTranslation returns.
void CcmdTrsState::StoreResult(CcmdTrs& cmd, DcmdTrsHeldResult& result) {
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    if (pane == nullptr || store == nullptr) {
        return;
    }
    DcmdTrsFrameRun& run = cmd.Run();
    const int sentence = result.sentence;
    const nstore::ListMode mode = pane->GetSentMode();
    NEngineTranslation translation;
    translation.text = result.text.c_str();
    translation.info = result.info.data();
    // A longer info block is cut at kInfoArea bytes.
    translation.infoLength = static_cast<int>(std::min<size_t>(result.info.size(), kInfoArea));
    translation.sourcePhrases = result.sourcePhrases.data();
    translation.translationPhrases = result.translationPhrases.data();
    translation.status = static_cast<std::uint16_t>(result.status);
    translation.optionCode = result.optionCode;
    const int rc = pane->StoreTranslation(sentence, translation);
    // The work file's codes are tested first because they are nonzero too: -2003 marks records as
    // lost, while -5 only shows message 40215 for this sentence.
    if (rc <= kWorkFileFailure) {
        // The records buffered before this one may be lost with it.
        run.unflushed.push_back(sentence);
        LoseUnflushedRecords(cmd);
    } else if (rc != 0) {
        cmd.Msg().Display(cmd.FrameTarget(), kMsgStyleFailure, 40215, sentence, rc);
    } else if (translation.infoLength > 0) {
        // A result with info bytes stays on the list until FlushStoredRecords, since a flush that
        // fails later can still lose its record.
        run.unflushed.push_back(sentence);
    }
    pane->SetHighlightSent(sentence);
    // Outside the sentence list the caret goes to the end of the new translation; a negative
    // length counts as offset 0.
    if (mode != nstore::ListMode::kSentences) {
        const int end = store->GetTextLength(sentence, nstore::Side::kTarget, mode);
        pane->SetCaretPos(
            {.sentence = sentence, .offset = std::max(end, 0), .side = nstore::Side::kTarget},
            mode);
    }
}

// Takes the record offset away from each listed sentence, so that none points at a record that was
// not written, and adds to the totals ReportLostRecords shows. Without a pane or store the list is
// just emptied and nothing is counted.
void CcmdTrsState::LoseUnflushedRecords(CcmdTrs& cmd) {
    DcmdTrsFrameRun& run = cmd.Run();
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    if (pane != nullptr && store != nullptr) {
        const nstore::ListMode mode = pane->GetSentMode();
        for (int sentence : run.unflushed) {
            store->SetBlobOffset(sentence, -1, mode, 0);
            // The first loss sets firstLost whatever its number; later ones only lower it.
            // Sentences 7, 5 and 9 give 3 records lost, the first of them 5.
            if (run.recordsLost++ == 0 || sentence < run.firstLost) {
                run.firstLost = sentence;
            }
        }
        store->CommitCurrent();
        store->ClearUndo();
    }
    run.unflushed.clear();
}

// Once the flush has succeeded the listed sentences are no longer at risk; when it fails they are
// marked as lost. A closed run has no document to flush to, so its list is only dropped.
void CcmdTrsState::FlushStoredRecords(CcmdTrs& cmd) {
    DcmdTrsFrameRun& run = cmd.Run();
    if (run.unflushed.empty()) {
        return;
    }
    CdataNBase* store = run.closed ? nullptr : cmd.Store();
    if (store != nullptr && store->FlushEngineRecords() != 0) {
        LoseUnflushedRecords(cmd);
    }
    run.unflushed.clear();
}

// The flush comes first so that records lost by it are in the count shown. The totals return to 0
// afterwards, or the next run would report them again.
void CcmdTrsState::ReportLostRecords(CcmdTrs& cmd) {
    FlushStoredRecords(cmd);
    DcmdTrsFrameRun& run = cmd.Run();
    if (run.recordsLost == 0) {
        return;
    }
    cmd.Msg().Display(cmd.FrameTarget(), kMsgStyleFailure, 40331, run.recordsLost, run.firstLost);
    run.recordsLost = 0;
    run.firstLost = 0;
}

void CcmdTrsState::ReportMemoriesInUse(CcmdTrs& cmd) {
    CcmdTrsMemory* memory = cmd.Host().GetMemory();
    if (memory == nullptr) {
        return;
    }
    std::string files;
    for (const std::string& file : memory->TakeInUse()) {
        // The line break goes between names only: two files a and b make a, a break, then b, with
        // none at either end.
        files += (files.empty() ? "" : "\n") + file;
    }
    if (!files.empty()) {
        cmd.Msg().Display(cmd.FrameTarget(), kMsgStyleCaution, kMsgMemoriesInUse, files);
    }
}

// Sentence number 0 means that nothing is held, which makes repeated calls harmless. Once the
// window has gone away the run is closed and its result is not written.
void CcmdTrsState::StoreHeldResult(CcmdTrs& cmd) {
    DcmdTrsFrameRun& run = cmd.Run();
    if (run.held.sentence == 0 || run.closed) {
        return;
    }
    StoreResult(cmd, run.held);
    run.held.sentence = 0;
}

void CcmdTrsState::SwitchTo(CcmdTrs& cmd, EcmdTrsStateKind kind) {
    cmd.SetState(kind);
}

// Refusals after which the engine cannot go on for this window: a failure
// of the engine itself, or a connection that lost its lock or its window.
bool CcmdTrsState::IsFatalRefusal(int code) {
    // Other refusals concern one sentence: doTranslateOne passes it over and the run goes on.
    return CmsgEngineCode::IsServerError(code) || code == mtcode::kLockedByOther ||
           code == mtcode::kNotLockOwner || code == mtcode::kNotConnected;
}

void CcmdTrsState::ClearStatusLine(CcmdTrs& cmd) {
    if (plat::UiStatus* status = cmd.Services().status) {
        status->StatusText("");
    }
}

// The flag ties one WaitCursor(-1) to the cursor this run has set, so a second call for the same
// run changes nothing.
void CcmdTrsState::EndWaitCursor(CcmdTrs& cmd) {
    if (!cmd.Run().waitCursor) {
        return;
    }
    cmd.Run().waitCursor = false;
    if (plat::UiStatus* status = cmd.Services().status) {
        status->WaitCursor(-1);
    }
}

// The engine's code serves as the message number itself. Server errors show nothing here; in
// doTranslateOne they count as fatal and lead to AbandonRun before this is reached.
void CcmdTrsState::ShowEngineCode(CcmdTrs& cmd, int code) {
    CmsgApi& msg = cmd.Msg();
    if (!CmsgEngineCode::IsServerError(code)) {
        msg.Display(cmd.FrameTarget(), static_cast<unsigned>(code), std::string_view());
    }
}

// Writes the progress of the current sentence. The return value tells only whether there is a run
// record: it is 1 also when the line was written too recently and is left alone.
int CcmdTrsState::DoConduct(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr) {
        return 0;
    }
    // The line is written a few times a second; its first and last
    // sentences always.
    DcmdTrsFrameRun& run = cmd.Run();
    const auto now = std::chrono::steady_clock::now();
    // In a run from 1 to 100, sentences 1 and 100 pass at once; sentence 50 is shown only if at
    // least 250 ms have gone by since the last line.
    if (info->current != info->first && info->current < info->last &&
        now - run.progressShown < kProgressEvery) {
        return 1;
    }
    run.progressShown = now;
    std::string text;
    // In a run over several files the text starts with the file's place, counted from 1: index 1
    // of 5 files reads 2/5.
    if (const CtoolTrsFileRunState* batch = cmd.FileRunState()) {
        text = plat::Sjis("ファイル翻訳中 ") + std::to_string(batch->GetIndex() + 1) + "/" +
               std::to_string(batch->GetTotal()) + " ";
    }
    // Progress counts within the run, not the document: in a run from 11 to 20, sentence 13 is
    // number 3 of 10.
    cmd.Host().SetProgress(cmd.Run().frame, info->current - info->first + 1,
                           info->last - info->first + 1, text, true, 3000);
    CmsgApi& msg = cmd.Msg();
    // Only the active window writes this message, so runs in other windows do not overwrite it.
    // With many sentences it also gives those still to come: 20 - 13 = 7.
    if (cmd.IsActiveFrame() && info->current != 0) {
        if (info->first == info->last) {
            msg.Display(kMsgStyleStatus, 40206, info->current);
        } else {
            msg.Display(kMsgStyleStatus, 40207, info->current, info->last - info->current);
        }
    }
    return 1;
}

// Ends a run that went through: shows what is written, gives the end message, reports losses, and
// only then clears the record. The record stays busy while a message box is open, so the window
// does not look idle before its run is over.
int CcmdTrsState::DoDone(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr) {
        return 0;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile(plat::Sjis("CcmdTrsState::DoDone() 翻訳終了 %d文目,Flag=%x"),
                         info->current, info->flags);
    // A run without a current sentence has nothing to report and is only cleared.
    if (info->current == 0) {
        info->Reset();
        return 1;
    }
    // A stop asked for before this completion came in wins over the normal end.
    if ((info->flags & DcmdTrsRunInfo::kStopRequested) != 0) {
        DoStop(cmd);
        return 1;
    }
    CcmdTrsHost& host = cmd.Host();
    host.AnimateIcon(cmd.Run().frame, false);
    host.SetProgress(cmd.Run().frame, 1, 1, plat::Sjis("翻訳終了"), true, 3000);
    const bool tmOnly = cmd.Run().options.tmOnly;
    ShowWrittenNow(cmd);
    // A run over locked sentences only translated none of them (a sentence
    // of its own has said so already).
    const bool allLocked = info->locked > 0 && info->locked >= info->last - info->first + 1;
    CmsgApi& msg = cmd.Msg();
    if (info->first != info->last) {
        if (allLocked) {
            msg.Display(kMsgStyleStatus, 40209);
        } else if (tmOnly) {
            msg.Display(kMsgStyleNotice, 40308, info->first, info->last);
        } else if (info->locked > 0 && info->memoryBusy > 0) {
            msg.Display(kMsgStyleStatus, 40273, info->first, info->last, info->locked,
                        info->memoryBusy);
        } else if (info->locked > 0) {
            msg.Display(kMsgStyleStatus, 40272, info->first, info->last, info->locked);
        } else if (info->memoryBusy > 0) {
            msg.Display(kMsgStyleStatus, 40274, info->first, info->last, info->memoryBusy);
        } else {
            msg.Display(kMsgStyleStatus, 40202, info->first, info->last);
        }
        if (cmd.Run().refused > 0) {
            msg.Display(kMsgStyleStatus, 40275, cmd.Run().refused);
        }
    } else if (tmOnly) {
        msg.Display(kMsgStyleNotice, 40307, info->last);
    } else if (info->notice != 1) {
        msg.Display(
            kMsgStyleStatus,
            static_cast<unsigned>(EndMessageOfOneSentence(cmd.Run().direction, info->optionCode)),
            info->last);
    }
    ReportLostRecords(cmd);
    ReportMemoriesInUse(cmd);
    // The messages above need the range and the counts, so the record is cleared after them. The
    // refused count is not part of the record and is cleared separately.
    info->Reset();
    cmd.Run().refused = 0;
    EndWaitCursor(cmd);
    cmd.PostToMainWindow(kCmdSimilarSearchAfterRun);
    cmd.EndFileOfRun(false);
    return 1;
}

// Ends a stopped run. A run that had no current sentence gives no stop message, but its losses are
// still reported and its record cleared. Reset also takes kStopRequested away; with it set,
// doTranslateOne would return at once in the next run.
int CcmdTrsState::DoStop(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr) {
        return 0;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile(plat::Sjis("CcmdTrsState::DoStop() 翻訳中止 %d文目,Flag=%x"),
                         info->current, info->flags);
    if (info->current != 0) {
        cmd.Host().AnimateIcon(cmd.Run().frame, false);
        cmd.Host().SetProgress(cmd.Run().frame, 1, 1, plat::Sjis("翻訳中止"), true, 3000);
        cmd.Msg().Display(kMsgStyleStatus, 40208, info->current);
    }
    ReportLostRecords(cmd);
    ReportMemoriesInUse(cmd);
    info->Reset();
    cmd.Run().refused = 0;
    EndWaitCursor(cmd);
    if (CeditNEditBase* pane = cmd.Pane()) {
        pane->PostTermUpdate();
    }
    return 1;
}

// Gives up the run from inside a step. The stop itself is posted and carried out after the step
// has returned; until then the flag makes doTranslateOne do nothing. The run record must exist.
int CcmdTrsState::AbandonRun(CcmdTrs& cmd) {
    cmd.GetRunInfo()->flags |= DcmdTrsRunInfo::kStopRequested;
    cmd.PostStop();
    SwitchTo(cmd, EcmdTrsStateKind::kStop);
    return 0;
}

// Unlike AbandonRun, this stops within the call and posts nothing.
int CcmdTrsState::StopNow(CcmdTrs& cmd) {
    SwitchTo(cmd, EcmdTrsStateKind::kStop);
    return Of(EcmdTrsStateKind::kStop).DoStop(cmd);
}

// The kFinishing flag marks the run as busy until the posted completion reaches the Done state,
// where DoDone clears it.
int CcmdTrsState::FinishRun(CcmdTrs& cmd) {
    cmd.GetRunInfo()->flags |= DcmdTrsRunInfo::kFinishing;
    cmd.PostCompletion();
    SwitchTo(cmd, EcmdTrsStateKind::kDone);
    return 0;
}

// The completion is posted, not called, so it is handled only after the state has been switched
// and the step has returned.
int CcmdTrsState::NextSentence(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    // At the last sentence current is not raised: in a run up to 5 it stays 5, since DoDone still
    // reports from this record.
    if (info->current + 1 > info->last) {
        return FinishRun(cmd);
    }
    ++info->current;
    cmd.PostCompletion();
    SwitchTo(cmd, EcmdTrsStateKind::kSkip);
    return 0;
}

// Decides what is to become of a sentence and leaves acting on it to doTranslateOne, which is why
// ReadAhead can use it for sentences not yet reached. The tests run in order and the first that
// applies sets the kind. Results go to *read and, through ExactAnswerOf, to the run's exact
// answers. The run record, pane and store must exist.
void CcmdTrsState::ReadSentence(CcmdTrs& cmd, int sentence, DcmdTrsSentenceRead* read) {
    using Read = DcmdTrsSentenceRead;
    const DcmdTrsRunInfo* info = cmd.GetRunInfo();
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    const DcmdTrsDocOptions& options = cmd.Run().options;
    const nstore::ListMode mode = pane->GetSentMode();
    read->sentence = sentence;
    read->memoryBusy = false;
    // An option run applies its one option to every sentence; otherwise each sentence brings its
    // own.
    read->optionCode = info->mode != DcmdTrsRunInfo::kOptionRun
                           ? static_cast<std::uint16_t>(store->GetOptionCode(sentence, mode))
                           : info->optionCode;

    const int status = store->GetStatus(sentence, mode) & nsent::kFlagsMask;
    const bool locked = (status & nsent::kLockMask) != 0;
    // The lock is looked at first, so a locked separator counts as locked and is included in the
    // run's locked total.
    if (locked || (status & nsent::kSeparator) != 0) {
        read->kind = locked ? Read::kLocked : Read::kExcluded;
        return;
    }
    // The tags are not checked in an option run whose option is 0; a sentence with option 0 in a
    // plain run is still checked.
    if (!(info->mode == DcmdTrsRunInfo::kOptionRun && read->optionCode == 0) &&
        pane->CheckTags(sentence) < 0) {
        read->kind = Read::kBadTags;
        return;
    }
    // Exactly 1024 visible characters still pass; 1025 are too many, and doTranslateOne tries to
    // split the sentence.
    if (store->GetVisibleLength(sentence, nstore::Side::kSource, mode, nstore::CharCount::kVisible,
                                0) > kSplitLength) {
        read->kind = Read::kTooLong;
        return;
    }

    if (!ReadVisibleSource(*store, sentence, mode, &read->visible)) {
        read->kind = Read::kEmpty;
        return;
    }

    const bool plainRun = read->optionCode == 0;
    // The memory is asked only if all of this holds: the run allows it, the source has phrase
    // class 0, some search is switched on, and the option is 0 or option runs may use the memory
    // too.
    const bool tryMemory = info->noMemory == 0 &&
                           pane->GetPhraseClass(sentence, nstore::Side::kSource) == 0 &&
                           (plainRun || options.optionRunUsesTm) && options.tmSearchFlags != 0;
    if (tryMemory) {
        CcmdTrsMemory* memory = cmd.Host().GetMemory();
        if (memory != nullptr && memory->IsBusy()) {
            // A busy memory is not waited for. The sentence goes on as if nothing had been found,
            // and the flag lets the run count it.
            read->memoryBusy = true;
        } else if (memory != nullptr) {
            // The first word of each list is its phrase count. An exact answer brings no phrases,
            // so the counts must already be 0 when it returns.
            read->sourcePhrases[0] = 0;
            read->translationPhrases[0] = 0;
            int flags = options.tmSearchFlags;
            if ((flags & CcmdTrsMemory::kSearchExact) != 0) {
                using Answer = CcmdTrsMemory::ExactAnswer;
                const Answer answer = ExactAnswerOf(cmd, *memory, sentence, read);
                if (answer == Answer::kFound) {
                    read->kind = Read::kMemoryHit;
                    read->memoryKind = CcmdTrsMemory::kKindExact;
                    return;
                }
                // A certain no makes a second exact search needless: exact with similar becomes
                // similar alone, and without similar nothing is left to search. An unknown answer
                // keeps the flags, so Search looks for the exact match itself.
                if (answer == Answer::kNone) {
                    flags = (flags & CcmdTrsMemory::kSearchSimilar) != 0
                                ? flags & ~CcmdTrsMemory::kSearchExact
                                : 0;
                }
            }
            char result[kSourceArea] = {};
            if (flags != 0 &&
                memory->Search(cmd.GetEngine(), read->visible.c_str(), result, sizeof result, flags,
                               read->sourcePhrases.data(), read->translationPhrases.data()) == 0) {
                read->kind = Read::kMemoryHit;
                // The low three bits carry the kind, which doTranslateOne later turns into a
                // status.
                read->memoryKind = memory->GetTranType() & 7;
                read->text.assign(result);
                return;
            }
        }
    }
    // In a memory-only run a sentence the memory did not answer stops here, also when the memory
    // was busy or was not asked. With noMemory set it goes on to the engine.
    if (info->noMemory == 0 && options.tmOnly) {
        read->kind = Read::kMemoryOnly;
        return;
    }

    char source[kSourceArea] = {};
    if (pane->GetEngineSource(sentence, source, sizeof source) <= 0) {
        read->kind = Read::kNoSource;
        return;
    }
    read->text.assign(source);
    // A similar search may have left phrases in the list, so it is cleared before the sentence's
    // own are read.
    read->sourcePhrases.fill(0);
    read->kind = pane->GetPhraseList(sentence, nstore::Side::kSource, read->sourcePhrases.data(),
                                     static_cast<int>(read->sourcePhrases.size())) < 0
                     ? Read::kNoPhrases
                     : Read::kEngine;
}

// Gives the visible source without its leading blanks and tabs: two blanks and abc give abc.
// Returns false with an empty string when nothing is left or the text could not be read.
bool CcmdTrsState::ReadVisibleSource(CdataNBase& store, int sentence, nstore::ListMode mode,
                                     std::string* source) {
    char visible[kVisibleSourceBytes] = {};
    const int visibleLength =
        store.GetVisibleText(sentence, nstore::Side::kSource, visible, sizeof visible, mode);
    int lead = 0;
    while (lead < visibleLength && lead < kSplitLength + 1 &&
           (visible[lead] == ' ' || visible[lead] == '\t')) {
        ++lead;
    }
    if (visibleLength <= 0 || lead >= visibleLength) {
        source->clear();
        return false;
    }
    source->assign(visible + lead);
    return true;
}

// Answers from a batch asked in one call, where sources[0] belongs to sentence exact.first. With
// first 10 and four sources, sentence 12 is at index 2 and sentence 14 starts a new batch. A batch
// is also asked afresh when the sentence's text differs from the one asked about, as after an edit
// or a split.
CcmdTrsMemory::ExactAnswer CcmdTrsState::ExactAnswerOf(CcmdTrs& cmd, CcmdTrsMemory& memory,
                                                       int sentence, DcmdTrsSentenceRead* read) {
    DcmdTrsExactAhead& exact = cmd.Run().exact;
    size_t at = static_cast<size_t>(sentence - exact.first);
    if (exact.first == 0 || sentence < exact.first || at >= exact.sources.size() ||
        exact.sources[at] != read->visible) {
        // This sentence and those after it, as far as the run goes.
        const nstore::ListMode mode = cmd.Pane()->GetSentMode();
        const int last =
            std::min(cmd.GetRunInfo()->last, sentence + static_cast<int>(exact.sentences) - 1);
        exact.first = sentence;
        exact.sources.assign(1, read->visible);
        std::string source;
        for (int next = sentence + 1; next <= last; ++next) {
            // A sentence without text adds an empty string, which keeps each index in step with
            // its sentence number.
            ReadVisibleSource(*cmd.Store(), next, mode, &source);
            exact.sources.push_back(source);
        }
        memory.SearchExactMany(exact.sources, &exact.translations, &exact.answers);
        // The next batch is twice as large, up to the limit, so a run that soon ends has not asked
        // about many sentences for nothing.
        exact.sentences = std::min(exact.sentences * 2, DcmdTrsExactAhead::kMostSentences);
        at = 0;
    }
    // Fewer answers than sources leave the rest unknown, and the caller falls back on its own
    // search.
    if (at >= exact.answers.size()) {
        return CcmdTrsMemory::ExactAnswer::kUnknown;
    }
    if (exact.answers[at] == CcmdTrsMemory::ExactAnswer::kFound) {
        read->text = exact.translations[at];
    }
    return exact.answers[at];
}

// Fills the queue of coming sentences while the engine works on the current one, and hands their
// sources to the engine. doTranslateOne takes its sentences from the front of this queue.
void CcmdTrsState::ReadAhead(CcmdTrs& cmd) {
    DcmdTrsReadAhead& ahead = cmd.Run().ahead;
    const DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info->first == info->last) {
        return;
    }
    std::deque<DcmdTrsSentenceRead>& reads = ahead.reads;
    // Half of what was read is still ahead, or the reads stopped at a
    // sentence to be split.
    if (reads.size() * 2 > ahead.sentences ||
        (!reads.empty() && reads.back().kind == DcmdTrsSentenceRead::kTooLong)) {
        return;
    }
    // With ahead.sentences at 8, current at 10 and an empty queue, this reads 11 to 18. A queue
    // that still holds some goes on after its last sentence.
    const int last = std::min(info->last, info->current + static_cast<int>(ahead.sentences));
    const int from = reads.empty() ? info->current + 1 : reads.back().sentence + 1;
    if (from > last) {
        return;
    }
    for (int next = from; next <= last; ++next) {
        reads.emplace_back();
        ReadSentence(cmd, next, &reads.back());
        // Splitting this sentence will renumber those after it, so reading further would store
        // them under numbers that soon are wrong.
        if (reads.back().kind == DcmdTrsSentenceRead::kTooLong) {
            break;
        }
    }
    ahead.sentences = std::min(ahead.sentences * 2, DcmdTrsReadAhead::kMostSentences);
    std::vector<std::string> sources;
    // The list is made from the whole queue, so it also names sentences handed over by an earlier
    // call.
    for (const DcmdTrsSentenceRead& read : reads) {
        if (read.kind == DcmdTrsSentenceRead::kEngine) {
            sources.push_back(read.text);
        }
    }
    if (!sources.empty()) {
        cmd.GetEngine()->TranslateAhead(sources);
    }
}

// Takes the current sentence one step further. Returns 1 when its outcome comes with a later
// completion, from the engine or posted for a memory hit; returns 0 when the step did nothing,
// passed the sentence over, or ended or abandoned the run.
int CcmdTrsState::doTranslateOne(CcmdTrs& cmd) {
    using Read = DcmdTrsSentenceRead;
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    HeldResultStore held(cmd);
    if (info == nullptr || !info->IsBusy() || (info->flags & DcmdTrsRunInfo::kStopRequested) != 0) {
        return 0;
    }
    // Commands for this window wait until the step returns; a window that
    // went away meanwhile has ended its run. Nothing is let in while a
    // result waits to be stored.
    if (cmd.Run().held.sentence == 0) {
        // What the pumped message does to the document is read afresh.
        cmd.Run().ForgetReadAhead();
        if (!cmd.PumpOnce()) {
            return 0;
        }
    }
    // The pumped message may have changed or closed the document, so the record, pane, store and
    // engine are fetched only now.
    info = cmd.GetRunInfo();
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    CmtBridgeBase* engine = cmd.GetEngine();
    if (info == nullptr || pane == nullptr || store == nullptr || engine == nullptr) {
        return 0;
    }
    DcmdTrsFrameRun& run = cmd.Run();
    CmsgApi& msg = cmd.Msg();
    const nstore::ListMode mode = pane->GetSentMode();
    const int sentence = info->current;
    const bool oneSentence = info->first == info->last;

    pane->ClearHighlightSent(0);
    pane->SetCaretPos({.sentence = sentence}, mode);
    // A pane whose painting is deferred brings the caret into view when it
    // is shown again.
    if (!pane->IsPaintingDeferred() && pane->EnsureCaretVisible() == 0) {
        const int previous = sentence == info->first ? sentence : sentence - 1;
        pane->RedrawSentence(previous, 0, nreason::kText, 0);
    }

    // The sentence was read in this step while one before it was with the
    // engine, or is read now.
    Read read;
    std::deque<Read>& reads = run.ahead.reads;
    // Reads of sentences already passed are dropped: with 12 and 13 queued and 13 current, 12 goes
    // and 13 is used. If the front lies further on, the current sentence is read now and the queue
    // stays.
    while (!reads.empty() && reads.front().sentence < sentence) {
        reads.pop_front();
    }
    if (!reads.empty() && reads.front().sentence == sentence) {
        read = std::move(reads.front());
        reads.pop_front();
    } else {
        ReadSentence(cmd, sentence, &read);
    }
    info->optionCode = read.optionCode;
    // For direction 1 the engine gets the option four bits higher: 3 is sent as 48, while for
    // direction 0 it stays 3.
    const int option = run.direction == 1 ? info->optionCode << 4 : info->optionCode;

    if (read.kind == Read::kLocked || read.kind == Read::kExcluded) {
        const bool locked = read.kind == Read::kLocked;
        // A run of many sentences keeps its progress on the line and counts
        // the locked ones at its end; a sentence of its own says why it was
        // not translated, after the run's progress text is gone.
        if (oneSentence) {
            info->notice = 1;
            ClearStatusLine(cmd);
            if (cmd.IsActiveFrame()) {
                msg.Display(kMsgStyleStatus, locked ? 40209 : 40326);
            }
        }
        if (locked) {
            ++info->locked;
        }
        return NextSentence(cmd);
    }
    info->notice = 0;
    if (read.kind == Read::kBadTags) {
        return NextSentence(cmd);
    }
    if (read.kind == Read::kTooLong) {
        // The held result belongs to an earlier sentence and is written before this one is
        // changed.
        held.Store();
        if (pane->SplitLongSentence(sentence, kSplitLength) < 0) {
            ClearStatusLine(cmd);
            return NextSentence(cmd);
        }
        // The split adds one sentence, so a run from 1 to 5 now goes to 6 and takes in the part
        // cut off.
        ++info->last;
        // The sentences after it are renumbered.
        run.ahead.Forget();
        pane->RedrawSentence(sentence, 0, nreason::kText, 0);
        // The number now stands for the first part, which is judged anew. If that is still too
        // long it is passed over, not split again.
        ReadSentence(cmd, sentence, &read);
        if (read.kind == Read::kLocked || read.kind == Read::kExcluded ||
            read.kind == Read::kBadTags || read.kind == Read::kTooLong) {
            return NextSentence(cmd);
        }
    }
    if (read.kind == Read::kEmpty) {
        held.Store();
        pane->ClearSentenceText(sentence, nstore::Side::kTarget);
        store->SetStatus(sentence, 0, mode, 0);
        return NextSentence(cmd);
    }
    // Counted here and not while reading, since a sentence read ahead may be dropped and read
    // again and would then count twice.
    if (read.memoryBusy) {
        ++info->memoryBusy;
    }

    if (read.kind == Read::kMemoryHit) {
        held.Store();
        info->flags |= DcmdTrsRunInfo::kFromMemory;
        run.sourcePhrases = read.sourcePhrases;
        run.translationPhrases = read.translationPhrases;
        const int kind = read.memoryKind;
        const char* result = read.text.c_str();
        pane->SetSentenceText(sentence, nstore::Side::kTarget, result);
        pane->SetSentenceFlags(sentence, static_cast<std::uint16_t>(MemoryHitStatus(kind)));
        pane->SetSentenceOption(sentence, info->optionCode);
        bool linked = false;
        // For kind 4 the engine is asked how the stored pair's phrases belong together. Other
        // kinds, and a request that fails, leave the sentence without phrase links and at level
        // -1.
        if (kind == 4) {
            CmtBridgeParam block;
            block.SetEquivText(read.visible, result);
            if (engine->Request(eRequestTypeGetTranslateInfo, &block) != 0) {
                const std::string& bytes = block.GetTranslateInfoBytes();
                const int length =
                    static_cast<int>(std::min<size_t>(bytes.size(), CcmdTrsState::kInfoArea));
                pane->UpdatePhrases(sentence, bytes.data(), length, run.translationPhrases.data());
                pane->SetTranslateInfo(sentence, length, bytes.data(), run.sourcePhrases.data(),
                                       run.translationPhrases.data());
                linked = true;
            }
        }
        if (!linked) {
            pane->UpdatePhrases(sentence, nullptr, 0, nullptr);
            pane->SetSentenceLevel(sentence, -1);
        }
        pane->ClearHighlightSent(1);
        // No engine request is under way for this sentence, so the run has to post its own
        // completion or it would stand still.
        cmd.PostCompletion();
        return 1;
    }

    if (read.kind == Read::kMemoryOnly) {
        held.Store();
        pane->ClearSentenceText(sentence, nstore::Side::kTarget);
        pane->ClearHighlightSent(1);
        return NextSentence(cmd);
    }
    if (read.kind == Read::kNoSource) {
        held.Store();
        pane->ClearSentenceText(sentence, nstore::Side::kTarget);
        return NextSentence(cmd);
    }
    if (read.kind == Read::kNoPhrases) {
        msg.Display(cmd.FrameTarget(), kMsgStyleFailure, 40294, info->last - info->first);
        return NextSentence(cmd);
    }
    // The run keeps the phrases beyond this step, while read ends with it.
    run.sourcePhrases = read.sourcePhrases;

    // The sentence loses the marks of an earlier translation; one without
    // any is not edited.
    const int fullStatus = store->GetStatus(sentence, mode);
    // A status of 0x0301 becomes 0x0001: the high byte goes and the low byte stays.
    if ((fullStatus & 0xFF00) != 0) {
        store->SetStatus(sentence, static_cast<std::uint16_t>(fullStatus & 0xFF), mode, 0);
    }

    // The list is its count followed by three words for each phrase: 2 phrases take 1 + 3 * 2 = 7
    // words. A negative count is taken as 0, and the span below never reaches past the array.
    const int phraseWords = 1 + 3 * std::max<int>(0, run.sourcePhrases[0]);
    CmtBridgeParam block;
    block.SetTranslateOriginalText(option, read.text);
    block.SetTranslatePhraseOrg(std::span<const std::int16_t>(
        run.sourcePhrases.data(), std::min<size_t>(phraseWords, run.sourcePhrases.size())));
    // The engine's answer goes to the run's own sink, whichever window is
    // shown.
    block.SetTranslateSink(run.sink);
    if (engine->Request(eRequestTypeTranslate, &block) != 0) {
        run.requestPending = true;
        // The sink compares a completion's number with this one through Awaits, so a late answer
        // to an earlier request is not taken for this sentence's.
        run.sequence = block.GetTranslateSequence();
        // The engine translates this sentence while the next one is read
        // (and goes to it as soon as this one is done) and the one before
        // is stored.
        ReadAhead(cmd);
        held.Store();
        return 1;
    }

    // The request was refused. The old translation is cleared, so it does not stay behind looking
    // like the result of this run.
    held.Store();
    pane->ClearSentenceText(sentence, nstore::Side::kTarget);
    pane->RedrawSentence(sentence, 0, nreason::kText, 0);
    ClearStatusLine(cmd);
    const int code = engine->GetResultCode();
    // A fatal refusal would meet the following sentences as well, so the run is given up instead
    // of trying each.
    if (IsFatalRefusal(code)) {
        if (!CmsgEngineCode::IsServerError(code)) {
            msg.Display(cmd.FrameTarget(), kMsgStyleFailure, 40215, sentence, code);
        }
        return AbandonRun(cmd);
    }
    // The sentence is passed over; a run of one sentence says why.
    if (oneSentence) {
        ShowEngineCode(cmd, code);
        info->notice = 1;
    } else {
        // DoDone adds this total to its end message when the run had many sentences.
        ++run.refused;
    }
    return NextSentence(cmd);
}
