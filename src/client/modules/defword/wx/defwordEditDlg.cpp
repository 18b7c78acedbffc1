/*
 * Runs the word editor on two threads: the GUI thread owns the controls, and a worker searches the
 * word table for the current headword. Text events only set flags; the timer's tick acts on them,
 * checks the changed text, corrects it and starts a new search. The worker leaves its result in
 * found_ under foundMutex_, and a later tick moves it to candidates_ and into the drop-down. A new
 * search, like the destructor, first cancels and joins the running one, so at most one worker
 * exists.
 */
#include "client/modules/defword/wx/defwordEditDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordEditCheck.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

constexpr int kCheckMilliseconds = 100;
constexpr int kFieldWidth = 320;
constexpr unsigned long kMaxLength = 1024;

}  // namespace

// Creates either the combo box or the plain text field for the translation, depending on whether
// word tables exist. The pointer of the other stays null, and the methods below test
// translationCombo_ to tell which one is there.
CdefwordEditDlg::CdefwordEditDlg(wxWindow* parent, int mode, int direction,
                                 const CdataDefinedWordRecord& record)
    : platwx::Dialog(parent, WxLiteral(mode == 0 ? "定義語の登録" : "定義語の変更")),
      mode_(mode),
      direction_(direction),
      tables_(CdefwordAssignor::HasWordTables()),
      timer_(this) {
    headword_ = new wxTextCtrl(this, wxID_ANY, WxFromSjis(record.m_strHeadword), wxDefaultPosition,
                               wxSize(FromDIP(kFieldWidth), -1));
    headword_->SetMaxLength(kMaxLength);
    wxWindow* translation = nullptr;
    if (tables_) {
        translationCombo_ = new wxComboBox(this, wxID_ANY, WxFromSjis(record.m_strTranslation),
                                           wxDefaultPosition, wxSize(FromDIP(kFieldWidth), -1));
        translation = translationCombo_;
    } else {
        translationText_ = new wxTextCtrl(this, wxID_ANY, WxFromSjis(record.m_strTranslation),
                                          wxDefaultPosition, wxSize(FromDIP(kFieldWidth), -1));
        translationText_->SetMaxLength(kMaxLength);
        translation = translationText_;
    }
    // The items follow the rows of the semantic table, and SelectSemanticName falls back to the
    // first of them.
    semantic_ = new wxChoice(this, wxID_ANY);
    for (const DdefwordAssignMeaningData& row : CdefwordAssignor::LoadSemanticTable(direction_)) {
        semantic_->Append(WxFromSjis(row.displayName));
    }
    SelectSemanticName(CdefwordAssignor::GetSemanticName(record.m_strSemanticCode, direction_));

    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, WxLiteral("見出し語(&H)：")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(headword_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, WxLiteral("訳語(&T)：")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(translation, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, WxLiteral("意味素性(&S)：")), 0,
              wxALIGN_CENTER_VERTICAL);
    grid->Add(semantic_, 1, wxEXPAND);

    wxStdDialogButtonSizer* buttons = ButtonRow(platwx::kButtonOk | platwx::kButtonCancel,
                                                WxLiteral(mode == 0 ? "登録" : "変更"));
    ok_ = buttons->GetAffirmativeButton();
    SetContent(grid, buttons);
    CentreOnParent();

    headword_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { headwordChanged_ = true; });
    translation->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!filling_) {
            translationChanged_ = true;
        }
    });
    if (translationCombo_ != nullptr) {
        translationCombo_->Bind(wxEVT_COMBOBOX, &CdefwordEditDlg::OnTranslationChosen, this);
    }
    Bind(wxEVT_TIMER, &CdefwordEditDlg::OnTimer, this);
    Bind(wxEVT_BUTTON, &CdefwordEditDlg::OnOk, this, wxID_OK);

    UpdateOkButton();
    if (mode_ == 0) {
        headword_->SetFocus();
        headword_->SelectAll();
    } else {
        translation->SetFocus();
        if (translationCombo_ != nullptr) {
            translationCombo_->SelectAll();
        } else {
            translationText_->SelectAll();
        }
    }
    // Pre-filled texts come from outside the dialog: the rules look at them
    // at the first tick, and the table's candidates fill the drop-down.
    headwordChanged_ = !record.m_strHeadword.empty();
    translationChanged_ = !record.m_strTranslation.empty();
    if (tables_) {
        StartCandidates();
    }
    // Started last, when the controls and flags a tick uses are all set.
    timer_.Start(kCheckMilliseconds);
}

// The worker writes to members of this dialog, so it must be joined before they are destroyed;
// destroying a joinable std::thread would also end the program.
CdefwordEditDlg::~CdefwordEditDlg() {
    timer_.Stop();
    StopCandidates();
}

CdataDefinedWordRecord CdefwordEditDlg::GetRecord() const {
    CdataDefinedWordRecord record;
    record.m_strHeadword = SjisFromWx(headword_->GetValue());
    record.m_strTranslation = TranslationText();
    record.m_strSemanticCode =
        CdefwordAssignor::GetSemanticCode(SjisFromWx(semantic_->GetStringSelection()), direction_);
    return record;
}

std::string CdefwordEditDlg::TranslationText() const {
    return SjisFromWx(translationCombo_ != nullptr ? translationCombo_->GetValue()
                                                   : translationText_->GetValue());
}

// Sets a text on the program's behalf. While filling_ is set, the text handler does not mark the
// translation as changed, so the text is not checked again as if it had been typed.
void CdefwordEditDlg::SetTranslationText(const std::string& sjis) {
    filling_ = true;
    if (translationCombo_ != nullptr) {
        translationCombo_->ChangeValue(WxFromSjis(sjis));
        translationCombo_->SelectAll();
    } else {
        translationText_->ChangeValue(WxFromSjis(sjis));
        translationText_->SelectAll();
    }
    filling_ = false;
}

void CdefwordEditDlg::SelectSemanticName(const std::string& sjis) {
    const wxString name = WxFromSjis(sjis);
    int found = 0;
    for (unsigned i = 0; i < semantic_->GetCount(); ++i) {
        // The first item that begins with the name is taken. An empty name would match every item,
        // so it is left out and selects item 0.
        if (!name.empty() && semantic_->GetString(i).StartsWith(name)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (semantic_->GetCount() > 0) {
        semantic_->SetSelection(found);
    }
}

// ChangeValue raises no text event, so the corrected headword does not set headwordChanged_ again.
// The correction is in the field before the message opens, so the user sees it behind the message.
bool CdefwordEditDlg::CheckHeadword() {
    const DdefwordInputCheck check =
        CheckDefwordHeadwordInput(SjisFromWx(headword_->GetValue()), direction_);
    if (!check.broken) {
        return true;
    }
    headword_->ChangeValue(WxFromSjis(check.fixed));
    headword_->SelectAll();
    headword_->ShowPosition(headword_->GetLastPosition());
    wxMessageDialog(this, WxFromSjis(check.message), WxLiteral("定義語"), wxOK | wxICON_INFORMATION)
        .ShowModal();
    return false;
}

bool CdefwordEditDlg::CheckTranslation() {
    const DdefwordInputCheck check = CheckDefwordTranslationInput(TranslationText(), direction_);
    if (!check.broken) {
        return true;
    }
    SetTranslationText(check.fixed);
    wxMessageDialog(this, WxFromSjis(check.message), WxLiteral("入力文字エラー"), wxOK).ShowModal();
    return false;
}

void CdefwordEditDlg::UpdateOkButton() {
    // A correction raises no text event, so OnTimer and OnOk call this themselves after their
    // checks.
    ok_->Enable(!headword_->IsEmpty());
}

// The earlier worker must be stopped first: assigning to a joinable std::thread ends the program,
// and that worker still uses the control replaced here. The headword is read before the thread
// starts, because controls belong to the GUI thread.
void CdefwordEditDlg::StartCandidates() {
    StopCandidates();
    workerControl_ = std::make_unique<CdefwordRunControl>();
    CdefwordRunControl* control = workerControl_.get();
    const std::string headword = SjisFromWx(headword_->GetValue());
    const int direction = direction_;
    worker_ = std::thread([this, control, headword, direction] {
        std::vector<DdefwordAssignElementData> found =
            CollectDefwordCandidates(headword, direction, *control);
        // A cancelled search delivers nothing, as its list may be incomplete or belong to an older
        // headword.
        if (control->IsCancelled()) {
            return;
        }
        std::lock_guard<std::mutex> lock(foundMutex_);
        found_ = std::move(found);
        foundReady_ = true;
    });
}

// Cancels before joining, so that the wait is short. The mutex is taken only after the join,
// because the worker needs it to deliver its result; holding it earlier could block both. Clearing
// foundReady_ drops a result that arrived but was not yet taken over.
void CdefwordEditDlg::StopCandidates() {
    if (workerControl_ != nullptr) {
        workerControl_->Cancel();
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    std::lock_guard<std::mutex> lock(foundMutex_);
    foundReady_ = false;
}

void CdefwordEditDlg::FillCandidates(bool selectFirst) {
    if (translationCombo_ == nullptr) {
        return;
    }
    // Clear() empties the text field along with the list, so the user's text is saved here and put
    // back afterwards.
    const wxString text = translationCombo_->GetValue();
    filling_ = true;
    translationCombo_->Clear();
    const std::vector<std::string> labels = DefwordCandidateLabels(candidates_, direction_);
    for (const std::string& label : labels) {
        translationCombo_->Append(WxFromSjis(label));
    }
    translationCombo_->ChangeValue(text);
    filling_ = false;
    if (selectFirst && !candidates_.empty()) {
        SetTranslationText(candidates_.front().translation);
        SelectSemanticName(
            CdefwordAssignor::GetSemanticName(candidates_.front().semanticCode, direction_));
    }
}

void CdefwordEditDlg::OnTimer(wxTimerEvent&) {
    {
        // A unique_lock, so that it can be released before the controls are filled; only the move
        // out of found_ needs it.
        std::unique_lock<std::mutex> lock(foundMutex_);
        if (foundReady_) {
            foundReady_ = false;
            candidates_ = std::move(found_);
            lock.unlock();
            // A headword typed by the user takes the table's first proposal;
            // a pre-filled translation stays.
            FillCandidates(TranslationText().empty());
        }
    }
    if (!translationChanged_ && !headwordChanged_) {
        return;
    }
    // A message below shows modally: no further tick meanwhile.
    timer_.Stop();
    // The flag is cleared before the check, so that a change arriving meanwhile is kept for the
    // next tick.
    if (translationChanged_) {
        translationChanged_ = false;
        CheckTranslation();
    }
    if (headwordChanged_) {
        headwordChanged_ = false;
        CheckHeadword();
        UpdateOkButton();
        // Comes after CheckHeadword, so the search uses the corrected headword.
        if (tables_) {
            StartCandidates();
        }
    }
    timer_.Start(kCheckMilliseconds);
}

// Both checks run even when the first one fails, so both texts are corrected in one go. After a
// correction the dialog stays open, and the user has to press OK again to accept the corrected
// texts.
void CdefwordEditDlg::OnOk(wxCommandEvent&) {
    timer_.Stop();
    const bool headwordFine = CheckHeadword();
    const bool translationFine = CheckTranslation();
    headwordChanged_ = false;
    translationChanged_ = false;
    UpdateOkButton();
    // The headword is tested again because a correction can leave it empty.
    if (headwordFine && translationFine && !headword_->IsEmpty()) {
        EndModal(wxID_OK);
        return;
    }
    timer_.Start(kCheckMilliseconds);
}

void CdefwordEditDlg::OnTranslationChosen(wxCommandEvent&) {
    const int chosen = translationCombo_->GetSelection();
    // The selection is -1 when no item is chosen. The index is used directly on candidates_, which
    // relies on the drop-down having one label per candidate in the same order.
    if (chosen < 0 || static_cast<size_t>(chosen) >= candidates_.size()) {
        return;
    }
    const DdefwordAssignElementData& candidate = candidates_[static_cast<size_t>(chosen)];
    // Replaces the label the combo box has just put in its field with the bare translation.
    SetTranslationText(candidate.translation);
    SelectSemanticName(CdefwordAssignor::GetSemanticName(candidate.semanticCode, direction_));
}
