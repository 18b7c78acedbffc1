// The review dialog of the English check ("英文チェック"): the sentence, the
// finding's message and its corrections, with the buttons of the review.
// What each button does is CgcReview's; the dialog ends with its result.
#pragma once

#include <wx/dialog.h>

#include <string>

class CgcReview;
class wxButton;
class wxListBox;
class wxTextCtrl;

class CgcReviewDlg : public wxDialog {
  public:
    // helpFolder holds the program's help pages.
    CgcReviewDlg(wxWindow* parent, CgcReview& review, std::string helpFolder);

  private:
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
