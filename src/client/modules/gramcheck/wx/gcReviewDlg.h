// The review dialog of the English check ("英文チェック"): the sentence, the
// finding's message and its corrections, with the buttons of the review.
// What each button does is CgcReview's; the dialog ends with its result.
#pragma once

#include <string>
#include "client/modules/gramcheck/gcReview.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

class CgcReviewDlg : public platwx::Dialog {
  public:
    // helpFolder holds the program's help pages.
    CgcReviewDlg(wxWindow* parent, CgcReview& review, std::string helpFolder);

  private:
    using enum CgcReview::ControlId;

    void UpdateButtons();
    std::string SentenceText() const;
    void OnText(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    CgcReview& review_;
    std::string helpFolder_;
    wxTextCtrl* sentence_ = nullptr;
    wxTextCtrl* message_ = nullptr;
    wxListBox* list_ = nullptr;
    wxButton* replace_ = nullptr;
    wxButton* delete_ = nullptr;
    wxButton* ignore_ = nullptr;
    wxButton* explain_ = nullptr;
    wxButton* partOfSpeech_ = nullptr;
};
