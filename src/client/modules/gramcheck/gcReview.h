// The review of one finding: what the review dialog shows and what each of
// its buttons does. The dialog copies these values into its controls and
// ends with the result a button returns.
#pragma once

#include <string>
#include <vector>

#include "components/gramchk/gramchkApi.h"

// Results that end the review dialog.
inline constexpr int kGcReviewNext = 0;     // go on with the next finding
inline constexpr int kGcReviewHandled = 1;  // the finding is handled
inline constexpr int kGcReviewAgain = 3;    // show the same finding again

class CgcReview {
  public:
    // The review dialog's control ids.
    enum ControlId : int {
        kIdSentence = 4000,
        kIdMessage = 4001,
        kIdExplain = 4002,
        kIdReplace = 4003,
        kIdDelete = 4004,
        kIdIgnore = 4005,
        kIdSkipSentence = 4006,
        kIdStop = 4007,
        kIdRuleStatus = 4008,
        kIdPartOfSpeech = 4012,
        kIdList = 4015,
        kIdListLabel = 4026,
    };

    CgcReview(DgcError& error, std::string sentence);

    // Fetches the message and the corrections; false when the message could
    // not be fetched (the dialog then ends with kGcReviewNext).
    bool Start();

    const std::string& Sentence() const { return sentence_; }
    int SpanStart() const { return spanStart_; }
    int SpanLength() const { return spanLength_; }
    const std::string& Message() const { return message_; }
    // An empty row when there is nothing to offer.
    const std::vector<std::string>& Corrections() const { return corrections_; }
    bool ListEnabled() const { return listEnabled_ && !typing_; }
    bool CanReplace() const { return canReplace_ || typing_; }
    bool CanDelete() const { return error_.deletion && !typing_; }
    bool CanIgnore() const { return canIgnore_ && !typing_; }
    bool CanExplain() const { return error_.hasExplanation; }
    bool CanPartOfSpeech() const;
    // "置換(&A)", or "編集(&A)" once the user has typed in the sentence.
    std::string ReplaceLabel() const;

    // The sentence box changed: by the user's typing, or by the dialog.
    void OnEdited(const std::string& text, bool byTyping);
    int Replace(int row, const std::string& text);
    int Delete(const std::string& text);
    int Ignore();
    int Skip();
    int SkipRestOfSentence();
    int Stop();
    bool SkipSentence() const { return skipSentence_; }

    // The explanation laid out in lines; false when it could not be fetched
    // (the dialog then ends with kGcReviewNext).
    bool Explain(std::vector<std::string>* lines);
    DgcError& Error() { return error_; }

  private:
    void FillCorrections();

    DgcError& error_;
    std::string sentence_;
    int spanStart_ = 0;
    int spanLength_ = 0;
    std::string message_;
    std::vector<std::string> corrections_;
    bool listEnabled_ = false;
    bool canReplace_ = false;
    bool canIgnore_ = false;
    bool typing_ = false;
    bool textChanged_ = false;
    bool skipSentence_ = false;
};

// Texts of the checker as the dialog shows them: braces and brackets become
// apostrophes, and the checker's name for its dictionaries becomes ours.
std::string GcDisplayText(const std::string& sjis);
