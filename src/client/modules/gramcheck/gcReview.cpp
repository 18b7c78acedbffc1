/*
 * Takes one finding from the checker's data to the user's decision. Start has to run first, since
 * it fills the marked span, the message and the corrections that the dialog shows. The button
 * methods then return the code that ends the dialog, and record in the finding how it was resolved
 * where that applies. Replace and Delete change the document through GcApplyEdit, which also asks
 * for the re-check, while Stop reaches the run through the shared GcCheckValues(). The finding is
 * held by reference and must outlive the review.
 */
#include "client/modules/gramcheck/gcReview.h"

#include <algorithm>

#include "client/modules/gramcheck/gcBinding.h"
#include "client/modules/gramcheck/gcExplainLayout.h"
#include "client/modules/gramcheck/gcState.h"
#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// Mode 0 answers "more to come" with 703; a checker that keeps answering so
// is not asked for ever.
constexpr int kMaxSpellRounds = 8;
constexpr int kExplanationColumns = 72;

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t pos = text.find(from); pos != std::string::npos;
         pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

// Start and length are clamped to the text: in 10 bytes, start 8 with length 5 replaces the last
// 2, and a start past the end appends.
std::string Splice(const std::string& text, int start, int length, const std::string& insert) {
    const size_t from = std::min<size_t>(std::max(start, 0), text.size());
    const size_t count = std::min<size_t>(std::max(length, 0), text.size() - from);
    std::string out = text;
    out.replace(from, count, insert);
    return out;
}

// The word of a finding, as the checker's word table holds it.
std::string FindingWord(const DgcError& error) {
    const DgcUser& user = GcState().user;
    return error.word >= 0 && error.word < static_cast<int>(user.words.size())
               ? user.words[static_cast<size_t>(error.word)]
               : std::string();
}

}  // namespace

std::string GcDisplayText(const std::string& sjis) {
    // Only single-byte characters are exchanged, because the second byte of a double-byte
    // character can equal a bracket or brace.
    const std::string apostrophes = plat::SjisReplaceSingleBytes(sjis, [](char c) -> const char* {
        return c == '{' || c == '}' || c == '[' || c == ']' ? "'" : nullptr;
    });
    return ReplaceAll(apostrophes, plat::Sjis("メイン辞書にもユーザー辞書にも"),
                      plat::Sjis("英文チェック用辞書に"));
}

CgcReview::CgcReview(DgcError& error, std::string sentence)
    : error_(error), sentence_(std::move(sentence)) {}

bool CgcReview::Start() {
    DgcState& s = GcState();
    // The cases are tried in order: a finding on the whole sentence ignores its offsets, and a
    // deletion marks the part to be deleted rather than the finding's own span.
    if (error_.wholeSentence) {
        spanStart_ = 0;
        spanLength_ = static_cast<int>(sentence_.size());
    } else if (error_.deletion) {
        spanStart_ = error_.deleteStart;
        spanLength_ = error_.deleteLength;
    } else {
        spanStart_ = error_.spanStart;
        spanLength_ = error_.spanLength;
    }
    DgcMessage request;
    request.kind = kGcMessageFull;
    if (Gmessage(1, error_, request, s.user) != kGcOk) {
        GcMessage("Gmessage() からエラーが返されました");
        return false;
    }
    std::string text = request.text;
    if (!request.detail.empty()) {
        std::string detail;
        for (char c : request.detail) {
            detail += c == '\r' || c == '\x01' ? std::string("\r\n") : std::string(1, c);
        }
        text += "\r\n\r\n" + detail;
    }
    message_ = GcDisplayText(text);
    // Uses the same request as the first call, so it comes after the texts have been copied out.
    Gmessage(2, error_, request, s.user);

    const std::string word = FindingWord(error_);
    // Adding a word needs the finding's permission flag and a word not yet in the personal
    // dictionary; without the flag the dictionary is not asked.
    canIgnore_ = (error_.flags & kGcMayAddToDict) != 0 &&
                 Gspell(word, nullptr, 1, s.user) != kGcWordInPersonalDict;
    FillCorrections();
    return true;
}

void CgcReview::FillCorrections() {
    DgcState& s = GcState();
    corrections_.clear();
    listEnabled_ = false;
    canReplace_ = false;
    // Corrections that came with the finding take precedence. The speller is asked only when there
    // are none and the finding is one of spelling.
    if (!error_.corrections.empty()) {
        corrections_ = error_.corrections;
    } else if ((error_.flags & kGcSpellFinding) != 0) {
        const std::string word = FindingWord(error_);
        std::vector<std::string> alternatives;
        int listed = Gspell(word, &alternatives, 0, s.user);
        // In mode 0 this code means that more is to come, unlike in the mode 1 call of Start.
        // Counting from 1 allows 7 further calls, 8 in all; alternatives are used only if the last
        // answer is kGcAlternatives.
        for (int round = 1; listed == kGcWordInPersonalDict && round < kMaxSpellRounds; ++round) {
            listed = Gspell(word, &alternatives, 0, s.user);
        }
        Gspell(word, nullptr, 2, s.user);
        if (listed == kGcAlternatives) {
            corrections_ = alternatives;
        }
    }
    // The list still gets one empty row, but stays disabled. Replace becomes available only once
    // the user types.
    if (corrections_.empty()) {
        corrections_.emplace_back();
        return;
    }
    listEnabled_ = true;
    canReplace_ = true;
}

bool CgcReview::CanPartOfSpeech() const {
    const DgcState& s = GcState();
    return s.lastResult != 3 && (s.flags & kGcCheckAll) != 0 && !typing_;
}

std::string CgcReview::ReplaceLabel() const {
    return plat::Sjis(typing_ ? "編集(&A)" : "置換(&A)");
}

void CgcReview::OnEdited(const std::string& text, bool byTyping) {
    if (byTyping) {
        // The corrections were meant for the sentence as it was, so typing discards them. Nothing
        // resets typing_, so this review stays in editing mode until it ends.
        typing_ = true;
        corrections_.assign(1, std::string());
    } else if (text != sentence_) {
        textChanged_ = true;
    }
}

int CgcReview::Replace(int row, const std::string& text) {
    std::string edited = text;
    bool tookCorrection = false;
    if (typing_) {
        error_.resolution = 3;
    } else if (listEnabled_ && row >= 0 && row < static_cast<int>(corrections_.size())) {
        // The correction replaces the finding's span, or everything for a whole-sentence finding:
        // in "He go home", span 3 with length 2 and "goes" give "He goes home".
        const bool whole = error_.wholeSentence;
        edited =
            Splice(text, whole ? 0 : error_.spanStart,
                   whole ? static_cast<int>(text.size()) : error_.spanLength, corrections_[row]);
        error_.resolution = 1;
        tookCorrection = true;
    }
    // With nothing typed, changed or chosen, the document is left alone and no re-check follows.
    // If the document refuses the edit, the review moves on to the next finding.
    if ((typing_ || textChanged_ || tookCorrection) && !GcApplyEdit(edited)) {
        return kGcReviewNext;
    }
    return kGcReviewHandled;
}

int CgcReview::Delete(const std::string& text) {
    textChanged_ = true;
    error_.resolution = 1;
    if (!GcApplyEdit(Splice(text, error_.deleteStart, error_.deleteLength, std::string()))) {
        return kGcReviewNext;
    }
    return kGcReviewHandled;
}

int CgcReview::Ignore() {
    DgcState& s = GcState();
    // The dictionary is opened when the first word is to be added. If that fails, the word is not
    // added, but the review still goes on.
    if (s.dict.opened == 0) {
        const int opened = Gadddict(1, s.dict, s.user);
        if (opened != kGcOk) {
            GcMessage(opened == 1     ? "Insufficient memory to initialize Personal Dictionary"
                      : opened == -16 ? "Personal Dictionary Not Implemented."
                                      : "Unable to initialize Personal Dictionary");
            return kGcReviewNext;
        }
    }
    s.dict.word = FindingWord(error_);
    if (Gadddict(2, s.dict, s.user) != kGcOk) {
        GcMessage("個人用辞書への単語の追加中にエラーが発生しました");
    }
    return kGcReviewNext;
}

int CgcReview::Skip() {
    // After typing, Skip discards the text instead of the finding: ReviewSentence answers this
    // code with a new review of the same finding.
    if (typing_) {
        return kGcReviewAgain;
    }
    error_.resolution = 2;
    return kGcReviewHandled;
}

int CgcReview::SkipRestOfSentence() {
    // ReviewSentence reads this flag after the dialog closes and leaves the sentence's other
    // findings unreviewed.
    skipSentence_ = true;
    return kGcReviewHandled;
}

int CgcReview::Stop() {
    // Pump turns this flag into kGcRunStopped, and RecheckEdited starts no further round once it
    // is set.
    GcCheckValues().stop = true;
    return kGcReviewHandled;
}

bool CgcReview::Explain(std::vector<std::string>* lines) {
    DgcState& s = GcState();
    DgcMessage request;
    request.kind = kGcMessageExplain;
    if (Gmessage(1, error_, request, s.user) != kGcOk) {
        GcMessage("Gmessage() からエラーが返されました");
        return false;
    }
    *lines = GcLayoutExplanation(request.explanation, kExplanationColumns);
    Gmessage(2, error_, request, s.user);
    return true;
}
