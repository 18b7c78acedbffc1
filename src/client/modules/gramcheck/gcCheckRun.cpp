// DuckCheckGc: the check of a text, engine sentence by engine sentence, with
// the review of each sentence's findings and the re-checks of edited ones.
#include <algorithm>

#include "client/modules/gramcheck/gcBinding.h"
#include "client/modules/gramcheck/gcReview.h"
#include "client/modules/gramcheck/gcState.h"
#include "client/modules/gramcheck/gcWindows.h"

namespace {

// The edited sentence is bounded as the dialog's text was.
constexpr size_t kMaxEditedBytes = 3519;

// The findings table ends at its first null slot, so an empty slot 0 means there are none.
bool HasFindings(const DgcUser& user) {
    return user.errors[0] != nullptr;
}

void SendSelect() {
    // The command carries only an id, so the view takes the sentence's position from
    // GcCheckValues(). SetSpan therefore has to come before this call.
    DgcState& s = GcState();
    s.target->OnCheckCommand(s.selectId);
}

void SetSpan(int start, int end) {
    DgcCheckValues& values = GcCheckValues();
    values.spanStart = start;
    values.spanEnd = end;
}

int Pump() {
    DgcState& s = GcState();
    // The stop flag is read after the pump, so a stop that arrives during this call already
    // counts.
    s.windows->PumpOne();
    return GcCheckValues().stop ? kGcRunStopped : 0;
}

// Walks the findings of the last GCS and shows each in the review dialog.
void ReviewSentence() {
    DgcState& s = GcState();
    std::array<bool, kGcMaxFindings> handled{};
    bool skipSentence = false;
    for (int slot = 0; slot < kGcMaxFindings && s.user.errors[slot] != nullptr; ++slot) {
        if (handled[slot]) {
            continue;
        }
        // GcApplyEdit raises this flag while the dialog is up. Clearing it for each finding makes
        // the test after the dialog speak of this finding alone.
        s.recheck = false;
        DgcError& error = *s.user.errors[slot];
        std::uint8_t state = kGcRuleOff;
        const int read =
            Gprofile(error.ruleSet, error.ruleType, kGcProfileRead, &state, error.ruleFile, s.user);
        if (read != kGcOk) {
            // The rule's state is unknown: its finding is passed over and
            // the sentence's review ends with it.
            GcMessage("Gprofile() エラー : %d", read);
            break;
        }
        if (state == kGcRuleOn || state == kGcRuleOff) {
            int result = 0;
            do {
                // Each round builds a new CgcReview, so text typed but not applied is dropped when
                // Skip answers kGcReviewAgain. During a re-check the findings refer to the edited
                // text, so that text is the one shown.
                CgcReview review(error, s.edited ? s.editedText : s.sentence);
                result = s.windows->RunReview(review, s.owner);
                skipSentence = skipSentence || review.SkipSentence();
            } while (result == kGcReviewAgain);
        }
        // After an applied edit the remaining findings still carry offsets into the old wording.
        // The walk stops here and RecheckEdited fetches new ones.
        if (s.recheck || skipSentence) {
            break;
        }
        handled[slot] = true;
        if (Pump() != 0) {
            break;
        }
    }
}

// Re-checks the edited sentence while the review keeps correcting it.
void RecheckEdited() {
    DgcState& s = GcState();
    const int flags = s.flags | kGcRecheck;
    while (s.recheck && !GcCheckValues().stop) {
        // Cleared before the engine call, so only a further edit made in ReviewSentence brings
        // another round. A round without an edit, or with a result other than kGcOk or 3, ends the
        // loop.
        s.recheck = false;
        const std::string text = s.editedText;
        int consumed = 0;
        const int result =
            GCS(text.c_str(), static_cast<int>(text.size()) + 1, flags, 0, &consumed, s.user);
        if ((result == kGcOk || result == 3) && HasFindings(s.user)) {
            ReviewSentence();
        }
    }
}

void ShowSentenceResult(int result) {
    // After the named codes the run goes on with the next sentence. A code that lands in default
    // is returned by CheckNextSentence and ends the run.
    switch (result) {
        case 2:
            GcMessage("この文は多量のエラーを含んでいるので、処理できません。");
            break;
        case -50:
            GcMessage("この文はスキップします。");
            break;
        case -51:
            GcMessage(
                "この文に対して文法チェックをすることができませんでした。"
                "スペルチェックのみを行ないます。");
            break;
        case -52:
            GcMessage("メモリが不足したため、この文の処理をスキップします。");
            break;
        default:
            GcMessage("Return code %d received from GCS()", result);
            break;
    }
}

// Checks the next engine sentence of the working copy; 0 to go on, 4 at the
// end of the text, or a code that ends the run.
int CheckNextSentence(const std::string& working, int& position, int& remaining) {
    DgcState& s = GcState();
    // remaining is one more than the bytes left: a range of 10 bytes starts at 11, so 1 means that
    // nothing is left.
    if (remaining <= 1 || position >= static_cast<int>(working.size())) {
        return kGcEndOfText;
    }
    int consumed = 0;
    int result = GCS(working.c_str(), static_cast<int>(working.size()) + 1, s.flags, position,
                     &consumed, s.user);
    s.lastResult = result;
    s.edited = false;
    s.editedText.clear();
    // With nothing consumed, position would never move and the same place would be checked again
    // without end. Setting remaining to 0 ends the loop in DuckCheckGc, although 0 is returned.
    if (result == kGcEndOfText || consumed <= 0) {
        remaining = 0;
        return 0;
    }
    // Trailing blanks and line breaks are not part of the sentence the user
    // sees; the next sentence starts at them.
    std::string sentence = working.substr(position, consumed);
    while (!sentence.empty() &&
           (sentence.back() == '\n' || sentence.back() == '\r' || sentence.back() == ' ')) {
        sentence.pop_back();
    }
    // The shortened length also moves the offsets below: for "Hi. " the engine may consume 4
    // bytes, but only 3 are counted, and the next call starts at the blank.
    consumed = static_cast<int>(sentence.size());
    s.sentence = sentence;
    SetSpan(s.editorOffset, s.editorOffset + consumed);
    SendSelect();
    if (sentence.empty()) {
        remaining = 0;
        return 0;
    }
    switch (result) {
        case kGcOk:
        case 3:
            result = 0;
            if (HasFindings(s.user)) {
                ReviewSentence();
            }
            RecheckEdited();
            break;
        case kGcSentenceClean:
            result = 0;
            break;
        case 2:
        case -50:
        case -51:
        case -52:
            ShowSentenceResult(result);
            result = 0;
            break;
        default:
            ShowSentenceResult(result);
            return result;
    }
    // The working copy is never edited, while the document is, so the two positions drift apart.
    // If a sentence of 20 bytes was corrected to 23, position and textOffset move by 20 but
    // editorOffset by 23, which is where the next sentence now starts in the view.
    s.textOffset += consumed;
    s.editorOffset += s.edited ? static_cast<int>(s.editedText.size()) : consumed;
    remaining -= consumed;
    position += consumed;
    return 0;
}

}  // namespace

bool GcApplyEdit(const std::string& text) {
    DgcState& s = GcState();
    const std::string previous = s.editedText;
    const bool wasEdited = s.edited;
    // The length of what the document holds now: the sentence as checked before the first edit,
    // the previous edit's text after that. A wrong length would make the replace command overwrite
    // too little or part of the next sentence.
    const int oldLength =
        wasEdited ? static_cast<int>(previous.size()) : static_cast<int>(s.sentence.size());
    s.editedText = text.substr(0, kMaxEditedBytes);
    s.edited = true;
    DgcCheckValues& values = GcCheckValues();
    values.replacement = s.editedText;
    SetSpan(s.editorOffset, s.editorOffset + oldLength);
    // The span still covers the old text here, because that is what gets replaced. On refusal the
    // former text and flag come back, so that editorOffset later advances by what the document
    // really holds.
    if (!s.target->OnCheckCommand(s.replaceId)) {
        s.editedText = previous;
        s.edited = wasEdited;
        return false;
    }
    // The new text may have another length, so the span is set again before it is selected.
    SetSpan(s.editorOffset, s.editorOffset + static_cast<int>(s.editedText.size()));
    SendSelect();
    s.recheck = true;
    return true;
}

int DuckCheckGc(IgcCheckTarget& target, MsgOwnerWindow targetWindow, int selectId, int replaceId,
                const char* text, int length, int rangeStart, int rangeEnd, int spellCheck) {
    DgcState& s = GcState();
    // The run keeps its position, flags and target in the one shared DgcState, so a second check
    // started from within the first is turned away.
    if (!s.started || s.running) {
        return kGcRunBusy;
    }
    if (text == nullptr || rangeStart < 0 || rangeEnd < rangeStart) {
        return kGcBadParameters;
    }
    // The end is clamped first and the start to it: with a length of 50, the range 60 to 80
    // becomes 50 to 50. remaining is then 1 and the loop is not entered.
    rangeEnd = std::min(rangeEnd, length);
    rangeStart = std::min(rangeStart, rangeEnd);
    s.running = true;
    s.target = &target;
    s.owner = targetWindow;
    s.selectId = selectId;
    s.replaceId = replaceId;
    s.flags = (spellCheck != 0 ? kGcCheckAll : kGcCheckSpelling) |
              (GcCheckValues().afterClause ? kGcAfterClause : 0);
    s.edited = false;
    s.recheck = false;
    s.textOffset = rangeStart;
    s.editorOffset = rangeStart;
    GcCheckValues().stop = false;

    const std::string working(text + rangeStart, text + rangeEnd);
    int remaining = rangeEnd - rangeStart + 1;
    int position = 0;
    int result = Gstat(1, s.user);
    if (result == kGcStatNotCollected) {
        result = 0;
    }
    // Both this flag and kGcAfterClause apply to the first sentence only. They are removed after
    // CheckNextSentence returns, so re-checks of that first sentence still carry them.
    s.flags |= kGcFirstCall;
    while (result == 0 && remaining > 1) {
        result = Pump();
        if (result != 0) {
            break;
        }
        result = CheckNextSentence(working, position, remaining);
        s.flags &= ~(kGcFirstCall | kGcAfterClause);
    }
    if (GcCheckValues().stop) {
        SetSpan(0, 0);
        SendSelect();
    }
    if (result == kGcEndOfText) {
        result = 0;
    }
    // Messages go to the main window again once the view's check is over.
    s.owner = s.parent;
    // The target belongs to the caller and is only borrowed for the run, so no pointer to it is
    // kept.
    s.target = nullptr;
    s.running = false;
    return result;
}
