/*
 * Shows the counted words in a dialog and writes them to the output file on request. Run picks the
 * language, loads the list and opens the dialog. Refill copies the words to show into shown_, from
 * which the list control draws its rows. OnOutput writes with the same choice of words and closes
 * the dialog only when the file was written.
 */
#include "components/tallyx/wx/tallyxListDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstring>

#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// A list control that reads its rows from the dialog's words.
class WordList : public wxListCtrl {
  public:
    // The control is virtual: it stores no rows but asks OnGetItemText for each cell it draws. It
    // keeps a reference to the vector, which must therefore outlive it and be changed in place.
    WordList(wxWindow* parent, const std::vector<DtallyxWord>& words, bool japanese)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(420, 320),
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
          words_(words),
          japanese_(japanese) {
        AppendColumn(plat::WxLiteral("単語"), wxLIST_FORMAT_LEFT, 220);
        if (japanese_) {
            AppendColumn(plat::WxLiteral("品詞"), wxLIST_FORMAT_LEFT, 90);
        }
        AppendColumn(plat::WxLiteral("出現回数"), wxLIST_FORMAT_RIGHT, 80);
    }

  private:
    wxString OnGetItemText(long item, long column) const override {
        // Covers a request for a row that the vector does not hold, so that no index runs past its
        // end.
        if (item < 0 || static_cast<size_t>(item) >= words_.size()) {
            return {};
        }
        const DtallyxWord& word = words_[static_cast<size_t>(item)];
        if (column == 0) {
            return plat::WxFromSjis(word.word);
        }
        // English has no part-of-speech column, so there column 1 is already the count.
        if (japanese_ && column == 1) {
            return plat::WxFromSjis(word.pos);
        }
        return wxString::Format("%d", word.count);
    }

    const std::vector<DtallyxWord>& words_;
    bool japanese_;
};

}  // namespace

CtallyxListDlg::CtallyxListDlg(wxWindow* parent, CtallyxList& list, CmsgApi& msg,
                               std::string outputName)
    : platwx::Dialog(parent, plat::WxLiteral("出現語リスト"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      list_(list),
      msg_(msg),
      outputName_(std::move(outputName)) {
    const bool japanese = list_.GetLanguage() == CtallyxCounter::kJapanese;
    auto* content = new wxBoxSizer(wxVERTICAL);
    // Given the still empty shown_; the rows appear when Refill sets the item count.
    words_ = new WordList(this, shown_, japanese);
    content->Add(words_, 1, wxEXPAND | wxBOTTOM, Gap());
    totals_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    content->Add(totals_);
    if (japanese) {
        // Made for Japanese alone, since English words are never marked as function words.
        // Elsewhere a null pointer means that all words are listed.
        functionWords_ =
            new wxCheckBox(this, wxID_ANY, plat::WxLiteral("助詞・助動詞を含める(&P)"));
        functionWords_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Refill(); });
        content->Add(functionWords_, 0, wxTOP, Gap());
    }
    // The output name is the document's: an "&" in it is shown as it is.
    auto* output = new wxStaticText(this, wxID_ANY, wxEmptyString);
    output->SetLabelText(plat::WxLiteral("出力先: ") + plat::WxFromSjis(outputName_));
    content->Add(output, 0, wxTOP, Gap());
    SetContent(content,
               ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("出力(&O)")));
    platwx::BindAfterClick(*this, wxID_OK, [this] { OnOutput(); });
    // Comes after the controls are made, because Refill uses the list, the totals and the check
    // box.
    Refill();
    CentreOnParent();
}

void CtallyxListDlg::Refill() {
    shown_ = list_.Listed(functionWords_ == nullptr || functionWords_->GetValue());
    // The count follows the new vector, so the control asks only for rows that are there.
    words_->SetItemCount(static_cast<long>(shown_.size()));
    // Rows may differ although their number is the same, so they are redrawn in any case.
    words_->Refresh();
    // The first number is the count of different words, the second the sum of their occurrences:
    // two words met 3 times and 2 times give 2 and 5.
    totals_->SetLabel(wxString::Format(plat::WxLiteral("異なり語数 %zu　延べ語数 %d"),
                                       shown_.size(), CtallyxList::TotalCount(shown_)));
}

void CtallyxListDlg::OnOutput() {
    // The same rule as in Refill, so the file holds the words on show.
    const bool functionWords = functionWords_ == nullptr || functionWords_->GetValue();
    if (const int error = list_.Write(outputName_, functionWords); error != 0) {
        // The dialog stays, so that the user may free the file and try again
        // or leave.
        msg_.Display(kMsgStyleFailure, plat::Sjis("%s を書き込めませんでした。(%s)"), outputName_,
                     plat::Sjis(std::strerror(error)));
        return;
    }
    EndModal(wxID_OK);
}

// Returns 1 when the dialog ended with OK, which OnOutput does after a successful write, and 2 on
// Cancel or when the list could not be loaded.
int CtallyxListDlg::Run(wxWindow* parent, CtallyxList& list, CmtBridgeBase* engine, CmsgApi* msg,
                        const std::string& workFile, const std::string& outputName) {
    if (msg == nullptr) {
        return 2;
    }
    const int language = engine != nullptr && engine->GetEngineType() == 1
                             ? CtallyxCounter::kJapanese
                             : CtallyxCounter::kEnglish;
    std::string error;
    int loaded = 0;
    {
        // The block ends the busy cursor before a message or the dialog appears.
        wxBusyCursor busy;
        loaded = list.Load(workFile, language, &error);
    }
    if (loaded != 0) {
        // A positive result is an errno value; -1 comes with its reason in error, which is
        // converted from UTF-8.
        msg->Display(kMsgStyleFailure, plat::Sjis("単語を数えられませんでした。(%s)"),
                     loaded > 0 ? plat::Sjis(std::strerror(loaded)) : plat::SjisFromUtf8(error));
        return 2;
    }
    CtallyxListDlg dialog(parent, list, *msg, outputName);
    return dialog.ShowModal() == wxID_OK ? 1 : 2;
}
