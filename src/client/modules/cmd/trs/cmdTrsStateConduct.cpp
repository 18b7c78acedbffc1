/*
 * Takes the completion of a sentence under translation, reads the engine's answer and moves the
 * run on. DoDone sorts the completion by the run's flags; TakeResult puts an accepted answer into
 * the run's held result, Refused deals with a refusal, and Advance starts the next sentence or
 * hands over to Done. Except for the last sentence, the held result is stored only after the next
 * step has begun, so the engine need not wait for the store. After certain refusals the sentence
 * is cut in two, marked as phrases and sent once more; info->retried names the sentence that has
 * had this second try.
 */
#include "client/modules/cmd/trs/cmdTrsStateConduct.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"
#include "platform/uiStatus.h"

namespace {

constexpr int kResultBufferSize = 2048;

// Refusals of the sentence as a whole, which the engine may get past when the
// sentence is sent again in comma-separated phrases.
bool IsRetryCode(int code) {
    return code == mtcode::kNoTranslationMade || code == mtcode::kSentenceTooComplex ||
           code == mtcode::kSentenceUnparsed || code == mtcode::kSentenceTooLong;
}

bool IsEnglishMark(unsigned char c) {
    return c == ' ' || c == ',' || c == '.' || c == '?' || c == '!' || c == ';' || c == ':';
}

// Full-width marks by their trail byte after 0x81.
bool IsWideSentenceMark(unsigned char trail) {
    switch (trail) {
        case 0x42:  // 。
        case 0x41:  // 、
        case 0x43:  // ，
        case 0x48:  // ？
        case 0x49:  // ！
        case 0x47:  // ；
        case 0x46:  // ：
            return true;
        default:
            return false;
    }
}

// Wider than IsWideSentenceMark: these two extra characters are dropped beside a split or at the
// end of a sentence, but are no place to split at.
bool IsWideTrailingMark(unsigned char trail) {
    return IsWideSentenceMark(trail) || trail == 0x44 /* ． */ || trail == 0x40 /* blank */;
}

// The character starts of the text, and its length as the last entry.
std::vector<int> CharStarts(std::string_view text) {
    // A lead byte that ends the text counts as one character, so no entry passes n. The bytes 0x41
    // 0x82 0xA0 give 0, 1, 3, which is two characters: the size less one.
    std::vector<int> starts;
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n) {
        starts.push_back(i);
        i += plat::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < n ? 2 : 1;
    }
    starts.push_back(n);
    return starts;
}

// The position must be a character start, because 0x81 can also be the second byte of a Shift-JIS
// character.
bool IsWideAt(std::string_view text, int at, int end, unsigned char trail) {
    return at + 1 < end && static_cast<unsigned char>(text[at]) == 0x81 &&
           static_cast<unsigned char>(text[at + 1]) == trail;
}

// Takes the last ", " in the window that has text after it; the comma and the marks behind it
// belong to neither part. "If it rains, we stay home" has 25 bytes and the window 6 to 18, so the
// comma at 11 gives 0-11 and 13-25. A comma with only marks up to the end serves when no other was
// found, and the last blank in the window when there is no comma at all.
bool FindEnglishSplit(std::string_view text, int start, int end, int windowStart, int windowEnd,
                      CcmdTrsStateConduct::DcommaSplit* split) {
    int candidate = -1;
    int candidateRest = -1;
    int stopped = -1;
    size_t from = static_cast<size_t>(windowStart);
    while (true) {
        const size_t comma = text.substr(0, static_cast<size_t>(end)).find(", ", from);
        if (comma == std::string_view::npos || static_cast<int>(comma) > windowEnd) {
            break;
        }
        int rest = static_cast<int>(comma) + 1;
        while (rest < end && IsEnglishMark(static_cast<unsigned char>(text[rest]))) {
            ++rest;
        }
        if (rest >= end) {
            stopped = static_cast<int>(comma);
            break;
        }
        candidate = static_cast<int>(comma);
        candidateRest = rest;
        from = static_cast<size_t>(rest);
    }
    if (candidate >= 0) {
        *split = {start, candidate, candidateRest, end};
        return true;
    }
    if (stopped >= 0) {
        *split = {start, stopped, stopped + 1, end};
        return true;
    }
    for (int blank = windowEnd; blank >= windowStart; --blank) {
        if (blank < end && text[blank] == ' ') {
            int rest = blank;
            while (rest < end && text[rest] == ' ') {
                ++rest;
            }
            *split = {start, blank, rest, end};
            return true;
        }
    }
    return false;
}

// Later matches overwrite earlier ones, so the last place in the window wins. Only character
// starts are tried, since the second byte of a two-byte character can look like a mark or a lead
// byte.
bool FindJapaneseSplit(std::string_view text, const std::vector<int>& starts, int start, int end,
                       int windowStart, int windowEnd, CcmdTrsStateConduct::DcommaSplit* split) {
    bool found = false;
    for (int c : starts) {
        if (c < windowStart || c > windowEnd || c >= end) {
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[c]);
        int rest = -1;
        // A half-width mark counts only with a blank after it, so the point in 3.5 does not split
        // a number.
        if (IsEnglishMark(byte) && byte != ' ' && c + 1 < end && text[c + 1] == ' ') {
            rest = c + 1;
            while (rest < end && IsEnglishMark(static_cast<unsigned char>(text[rest]))) {
                ++rest;
            }
        } else if (byte == 0x81 && c + 1 < end &&
                   IsWideSentenceMark(static_cast<unsigned char>(text[c + 1]))) {
            rest = c + 2;
            while (rest < end) {
                if (text[rest] == ' ') {
                    ++rest;
                } else if (IsWideAt(text, rest, end, 0x76) ||
                           (static_cast<unsigned char>(text[rest]) == 0x81 && rest + 1 < end &&
                            IsWideTrailingMark(static_cast<unsigned char>(text[rest + 1])))) {
                    rest += 2;
                } else {
                    break;
                }
            }
        }
        if (rest >= 0 && rest < end) {
            *split = {start, c, rest, end};
            found = true;
        }
    }
    if (found) {
        return true;
    }
    // A hiragana followed by a kanji: the rest starts at the kanji.
    for (int c : starts) {
        // The second part needs at least one byte, so a pair that reaches the end is passed over.
        // No mark is dropped here: a match at 12 ends the first part and starts the second at 14.
        if (c < windowStart || c > windowEnd || c + 2 >= end) {
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[c]);
        const auto trail = static_cast<unsigned char>(text[c + 1]);
        if (lead == 0x82 && trail >= 0x92 && trail <= 0xFC &&
            static_cast<unsigned char>(text[c + 2]) > 0x87) {
            *split = {start, c + 2, c + 2, end};
            found = true;
        }
    }
    return found;
}

}  // namespace

bool CcmdTrsStateConduct::FindCommaSplit(std::string_view text, bool englishSource,
                                         DcommaSplit* split) {
    const std::vector<int> starts = CharStarts(text);
    int first = 0;  // index into starts
    const int count = static_cast<int>(starts.size()) - 1;
    while (first < count) {
        const int at = starts[static_cast<size_t>(first)];
        const auto byte = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
        if (byte <= 0x20 ||
            (!englishSource && IsWideAt(text, at, count > 0 ? starts.back() : 0, 0x40))) {
            ++first;
        } else {
            break;
        }
    }
    // Trailing blanks and marks are cut first so that they do not shift the middle of the
    // sentence. A half-width comma at the end is kept. Text made of nothing else leaves last equal
    // to first, and there is no split.
    int last = count;  // one past the last kept character
    while (last > first) {
        const int at = starts[static_cast<size_t>(last - 1)];
        const auto byte = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
        const bool wide = starts[static_cast<size_t>(last)] - at == 2;
        const bool trailing = wide ? (!englishSource && byte == 0x81 &&
                                      IsWideTrailingMark(static_cast<unsigned char>(
                                          text[static_cast<size_t>(at + 1)])))
                                   : (byte <= 0x20 || (IsEnglishMark(byte) && byte != ','));
        if (!trailing) {
            break;
        }
        --last;
    }
    if (last <= first) {
        return false;
    }
    const int start = starts[static_cast<size_t>(first)];
    const int end = starts[static_cast<size_t>(last)];
    // The split must fall in the middle half, so that neither part is a mere scrap: 40 bytes from
    // 0 give the window 10 to 30.
    const int windowStart = start + (end - start) / 4;
    const int windowEnd = start + 3 * (end - start) / 4;
    if (englishSource) {
        return FindEnglishSplit(text, start, end, windowStart, windowEnd, split);
    }
    return FindJapaneseSplit(text, starts, start, end, windowStart, windowEnd, split);
}

// Works only while the run's first source phrase entry is 0, so phrases already there are not
// mixed with the automatic ones. Either both parts are marked or neither is.
bool CcmdTrsStateConduct::MarkCommaPhrases(CcmdTrs& cmd, const char* source) {
    DcmdTrsFrameRun& run = cmd.Run();
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    if (run.sourcePhrases[0] != 0 || pane == nullptr || store == nullptr) {
        return false;
    }
    const std::string_view text(source);
    DcommaSplit split;
    if (!FindCommaSplit(text, run.direction == 0, &split)) {
        return false;
    }
    // The split is in bytes but AddPhrase is given characters: a prefix of one two-byte character
    // and a comma is 3 bytes and gives 2.
    auto chars = [&text](int byte) {
        return static_cast<int>(CharStarts(text.substr(0, static_cast<size_t>(byte))).size()) - 1;
    };
    const int sentence = cmd.GetRunInfo()->current;
    const nstore::ListMode mode = pane->GetSentMode();
    if (store->AddPhrase(sentence, chars(split.firstStart), chars(split.firstEnd),
                         nstore::Side::kSource, mode, 5, 1, 0, 0) != 0 ||
        store->AddPhrase(sentence, chars(split.secondStart), chars(split.secondEnd),
                         nstore::Side::kSource, mode, 5, 1, 0, 0) != 0) {
        // The first part may have been added before the second was refused; half a split must not
        // stay in the sentence.
        store->ClearPhrases(sentence, nstore::Side::kSource, mode, 0);
        return false;
    }
    return true;
}

// The order of the tests matters: a finishing run and a memory step have no engine answer to read,
// so they leave before the engine is asked. Returns 0 without advancing when the window has lost
// its engine, store or pane.
int CcmdTrsStateConduct::DoDone(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr) {
        return 0;
    }
    DcmdTrsFrameRun& run = cmd.Run();
    if ((info->flags & DcmdTrsRunInfo::kFinishing) != 0) {
        SwitchTo(cmd, EcmdTrsStateKind::kDone);
        return Of(EcmdTrsStateKind::kDone).DoDone(cmd);
    }
    if (!info->IsBusy()) {
        ClearStatusLine(cmd);
        return 1;
    }
    // The flag covers one step only. Left set, it would make the next sentence's engine answer be
    // skipped as a memory hit.
    if ((info->flags & DcmdTrsRunInfo::kFromMemory) != 0) {
        info->flags &= static_cast<std::uint8_t>(~DcmdTrsRunInfo::kFromMemory);
        return Advance(cmd);
    }
    if (info->current < 1) {
        ClearStatusLine(cmd);
        SwitchTo(cmd, EcmdTrsStateKind::kDone);
        return Of(EcmdTrsStateKind::kDone).DoDone(cmd);
    }
    CmtBridgeBase* engine = cmd.GetEngine();
    CdataNBase* store = cmd.Store();
    CeditNEditBase* pane = cmd.Pane();
    if (engine == nullptr || store == nullptr || pane == nullptr) {
        return 0;
    }
    const int rememberedStatus = store->GetStatus(info->current, pane->GetSentMode());
    CmtBridgeParam block;
    block.SetTranslateBufferSize(kResultBufferSize);
    // The answer the completion announced (or the watchdog gave up on) is
    // read once.
    const int accepted = engine->Request(eRequestTypeTranslateResult, &block);
    // The code is fetched before the break request below goes through the same engine object.
    int code = accepted != 0 ? 0 : engine->GetResultCode();
    cmd.StopWatchdog();
    run.requestPending = false;
    if (accepted == 0 && run.watchdogExpired && run.holdsLock) {
        engine->Request(eRequestTypeBreakTranslate, nullptr);
    }
    run.watchdogExpired = false;
    if (accepted != 0 && block.GetTranslateSequence() != run.sequence) {
        // The connection translated something else meanwhile (the memory's
        // synchronous request): the answer is not this sentence's.
        code = mtcode::kNoTranslation;
    }
    if (code == 0) {
        TakeResult(cmd, block, rememberedStatus);
        // The last sentence is stored now; any other once the next one is
        // with the engine.
        if (info->current >= info->last) {
            StoreHeldResult(cmd);
        }
        return Advance(cmd);
    }
    bool retried = false;
    const int result = Refused(cmd, code, &retried);
    // After a retry the result is final: advancing as well would pass over the sentence whose
    // parts were just sent. A 0 means the run is ending, so only a plain refusal within a longer
    // run advances.
    return retried || result == 0 ? result : Advance(cmd);
}

// Only fills the run's held result; StoreHeldResult writes it to the store. Everything that
// belongs to this sentence is copied, because by the time of the store info->current may already
// name the next one.
void CcmdTrsStateConduct::TakeResult(CcmdTrs& cmd, const CmtBridgeParam& block,
                                     int rememberedStatus) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    DcmdTrsFrameRun& run = cmd.Run();
    info->retried = 0;
    DcmdTrsHeldResult& held = run.held;
    held.sentence = info->current;
    // The sentence keeps its own flags; its translation is now the engine's.
    held.status = (rememberedStatus & nsent::kFlagsMask) | nsent::kOriginMt | nsent::kTranslated;
    held.optionCode = info->optionCode;
    held.text = block.GetTranslateText();
    held.info = block.GetTranslateInfoBytes();
    held.sourcePhrases = run.sourcePhrases;
    // Cleared first, so that no phrase of an earlier sentence remains in entries the engine does
    // not fill.
    held.translationPhrases.fill(0);
    block.GetTranslatePhraseTrs(held.translationPhrases);
}

// Tries the split once for a retry code, then treats the refusal as final. Sets *retried only when
// the sentence went through doTranslateOne again; otherwise 1 tells DoDone to advance and 0 that
// the run is ending here.
int CcmdTrsStateConduct::Refused(CcmdTrs& cmd, int code, bool* retried) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    const int sentence = info->current;
    const nstore::ListMode mode = pane->GetSentMode();
    CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
    CtraceApi::TraceFile(
        "CcmdTrsStateConduct::DoDone() eRequestTypeTranslateResult nRetCode = %d,count = %d", code,
        info->last - info->first);
    if (IsRetryCode(code)) {
        // The second refusal of the same sentence: the automatic phrases did not help and are
        // taken out again, and the code below handles the refusal. This test is also what keeps a
        // sentence from being retried endlessly.
        if (info->retried == sentence) {
            store->ClearPhrases(sentence, nstore::Side::kSource, mode, 0);
        } else {
            char source[kSourceArea] = {};
            if (pane->GetEngineSource(sentence, source, sizeof source) > 0 &&
                MarkCommaPhrases(cmd, source)) {
                // The retry is this step's last word: whatever it did (sent
                // the parts, or passed the sentence over) stands.
                info->retried = sentence;
                *retried = true;
                const int result = doTranslateOne(cmd);
                if (result != 0) {
                    ShowProgress(cmd);
                }
                return result;
            }
        }
    }
    info->retried = 0;
    ClearStatusLine(cmd);
    pane->ClearHighlightSent(1);
    const bool fatal = IsFatalRefusal(code);
    // The user is told at once when the run has a single sentence or cannot go on. In a run of
    // sentences 3 to 7, an ordinary refusal of 5 is only counted in run.refused and the run goes
    // on with 6.
    if (info->first == info->last || fatal) {
        cmd.Host().ActivateFrame(cmd.Run().frame);
        ShowEngineCode(cmd, code);
        if (fatal) {
            return AbandonRun(cmd);
        }
        info->notice = 1;
        cmd.PostCompletion();
        SwitchTo(cmd, EcmdTrsStateKind::kDone);
        return 0;
    }
    ++cmd.Run().refused;
    return 1;
}

// With last at 7, a current of 6 becomes 7 and is translated. At 7 the run is over: current stays
// at 7, which Done's DoDone needs to see that the run reached its end, and the posted completion
// brings that call.
int CcmdTrsStateConduct::Advance(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info->current + 1 <= info->last) {
        ++info->current;
        const int result = doTranslateOne(cmd);
        if (result != 0) {
            ShowProgress(cmd);
        }
        return result;
    }
    cmd.PostCompletion();
    SwitchTo(cmd, EcmdTrsStateKind::kDone);
    return 1;
}

int CcmdTrsStateConduct::DoStop(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr) {
        return 0;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CcmdTrsStateConduct::DoStop()");
    // Set before stopping, so that a completion which still reaches Done's DoDone resets the run
    // instead of ending it as finished.
    info->flags |= DcmdTrsRunInfo::kStopRequested;
    return StopNow(cmd);
}
