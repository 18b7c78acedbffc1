/*
 * Puts a CgcReview on screen and turns clicks into calls on it. The constructor fills the controls
 * from the review; after that most buttons run one review method and close the dialog with the
 * number it returns. Typing goes to the review through OnText, and UpdateButtons then asks it
 * again what is allowed. The buttons for the explanation, the rule and the part of speech open a
 * further dialog and leave this one open, except when there is no explanation to show. The review
 * is held by reference and must outlive the dialog.
 */
#include "client/modules/gramcheck/wx/gcReviewDlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/gramcheck/gcReview.h"
#include "client/modules/gramcheck/wx/gcExplainDlg.h"
#include "client/modules/gramcheck/wx/gcPartOfSpeechDlg.h"
#include "client/modules/gramcheck/wx/gcRuleStatusDlg.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

CgcReviewDlg::CgcReviewDlg(wxWindow* parent, CgcReview& review, std::string helpFolder)
    : platwx::Dialog(parent, plat::WxLiteral("英文チェック"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      review_(review),
      helpFolder_(std::move(helpFolder)) {
    sentence_ = new wxTextCtrl(this, kIdSentence, wxEmptyString, wxDefaultPosition,
                               FromDIP(wxSize(520, 70)), wxTE_MULTILINE);
    message_ = new wxTextCtrl(this, kIdMessage, wxEmptyString, wxDefaultPosition,
                              FromDIP(wxSize(520, 90)), wxTE_MULTILINE | wxTE_READONLY);
    list_ = new wxListBox(this, kIdList, wxDefaultPosition, FromDIP(wxSize(520, 100)));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("原文(&S)")));
    left->Add(sentence_, 1, wxEXPAND | wxBOTTOM, Gap());
    left->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("エラー情報(&M)")));
    left->Add(message_, 1, wxEXPAND | wxBOTTOM, Gap());
    left->Add(new wxStaticText(this, kIdListLabel, plat::WxLiteral("候補リスト(&L)")));
    left->Add(list_, 1, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto addButton = [&](int id, const char* label) {
        auto* button = new wxButton(this, id, plat::WxLiteral(label));
        right->Add(button, 0, wxEXPAND | wxBOTTOM, Gap());
        return button;
    };
    replace_ = addButton(kIdReplace, "置換(&A)");
    delete_ = addButton(kIdDelete, "削除(&D)");
    ignore_ = addButton(kIdIgnore, "無視(&P)");
    addButton(wxID_CANCEL, "スキップ(&I)");
    addButton(kIdSkipSentence, "S&kip Sentence");
    addButton(kIdStop, "中止(&T)");
    right->AddSpacer(Gap());
    explain_ = addButton(kIdExplain, "&Explain");
    addButton(kIdRuleStatus, "&Rule Status");
    partOfSpeech_ = addButton(kIdPartOfSpeech, "Part &of Speech");

    SetContentBesideButtons(left, right);

    // ChangeValue raises no text event, so filling the box does not count as an edit.
    sentence_->ChangeValue(plat::WxFromSjis(review_.Sentence()));
    message_->ChangeValue(plat::WxFromSjis(review_.Message()));
    for (const std::string& correction : review_.Corrections()) {
        list_->Append(plat::WxFromSjis(correction));
    }
    list_->SetSelection(0);
    // The control wants an end position, not a length: start 4 and length 3 select from 4 to 7.
    sentence_->SetSelection(review_.SpanStart(), review_.SpanStart() + review_.SpanLength());
    // Runs before the focus is set, so that the list is already enabled or disabled when
    // ListEnabled decides which control gets the focus.
    UpdateButtons();
    replace_->SetDefault();
    (review_.ListEnabled() ? static_cast<wxWindow*>(list_) : sentence_)->SetFocus();
    CentreOnScreen();

    sentence_->Bind(wxEVT_TEXT, &CgcReviewDlg::OnText, this);
    // A double click does not pass through OnButton, so it has to test the state of the replace
    // button itself before doing the same work.
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        if (replace_->IsEnabled()) {
            EndModal(review_.Replace(list_->GetSelection(), SentenceText()));
        }
    });
    // Button events travel up to the parent window, so this one handler on the dialog serves the
    // whole button column.
    Bind(wxEVT_BUTTON, &CgcReviewDlg::OnButton, this);
    // Bound later, so handled before OnButton takes the click.
    for (const int id : {kIdExplain, kIdRuleStatus, kIdPartOfSpeech}) {
        // OnButton looks only at the id, so a fresh event carrying the id is enough to reach the
        // right case.
        platwx::BindAfterClick(*this, id, [this, id] {
            wxCommandEvent event(wxEVT_BUTTON, id);
            OnButton(event);
        });
    }
    Bind(wxEVT_CLOSE_WINDOW, &CgcReviewDlg::OnClose, this);
}

std::string CgcReviewDlg::SentenceText() const {
    return plat::SjisFromWx(sentence_->GetValue());
}

// Takes label and states from the review and keeps none here, so it must run after whatever
// changes the review. Skip, skip sentence and stop are not touched and stay available.
void CgcReviewDlg::UpdateButtons() {
    replace_->SetLabel(plat::WxFromSjis(review_.ReplaceLabel()));
    replace_->Enable(review_.CanReplace());
    list_->Enable(review_.ListEnabled());
    delete_->Enable(review_.CanDelete());
    ignore_->Enable(review_.CanIgnore());
    explain_->Enable(review_.CanExplain());
    partOfSpeech_->Enable(review_.CanPartOfSpeech());
}

void CgcReviewDlg::OnText(wxCommandEvent&) {
    // Program changes use ChangeValue, so every event here is the user's typing.
    review_.OnEdited(SentenceText(), true);
    // The corrections belonged to the text before the edit. With the list empty, GetSelection
    // gives wxNOT_FOUND, and Replace gets that together with the typed sentence.
    list_->Clear();
    UpdateButtons();
}

void CgcReviewDlg::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kIdReplace:
            EndModal(review_.Replace(list_->GetSelection(), SentenceText()));
            break;
        case kIdDelete:
            EndModal(review_.Delete(SentenceText()));
            break;
        case kIdIgnore:
            EndModal(review_.Ignore());
            break;
        // Escape comes here too, as wxWidgets maps it to wxID_CANCEL by default; it skips this
        // finding and does not stop the check.
        case wxID_CANCEL:
            EndModal(review_.Skip());
            break;
        case kIdSkipSentence:
            EndModal(review_.SkipRestOfSentence());
            break;
        case kIdStop:
            EndModal(review_.Stop());
            break;
        case kIdExplain: {
            std::vector<std::string> lines;
            // Without an explanation the review of this finding ends and the check goes on.
            if (!review_.Explain(&lines)) {
                EndModal(kGcReviewNext);
                break;
            }
            CgcExplainDlg(this, lines).ShowModal();
            break;
        }
        case kIdRuleStatus:
            RunGcRuleStatusDlg(this, review_.Error());
            break;
        case kIdPartOfSpeech:
            CgcPartOfSpeechDlg(this, helpFolder_).ShowModal();
            partOfSpeech_->SetFocus();
            break;
        default:
            event.Skip();
            break;
    }
}

// Closing the window stops the check. Without this handler wxDialog would by default treat the
// close as a cancel, which means skip here.
void CgcReviewDlg::OnClose(wxCloseEvent&) {
    EndModal(review_.Stop());
}
