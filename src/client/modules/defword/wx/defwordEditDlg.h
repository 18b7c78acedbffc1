// The defined-word editor (dialog 801): headword, translation and semantic
// feature of one word, in register mode (mode 0, "定義語の登録") or change
// mode (mode 1, "定義語の変更"). While the user types it corrects what
// breaks the input rules, with a message, and proposes the word table's
// translations of the headword in the translation's drop-down; a worker
// collects them and the dialog's timer takes them over. OK checks both texts
// once more before it closes.
#pragma once

#include <wx/timer.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "client/modules/defword/dataDefinedWordRecord.h"
#include "client/modules/defword/defwordRunControl.h"
#include "client/modules/defword/defwordTables.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxChoice;
class wxComboBox;
class wxTextCtrl;

class CdefwordEditDlg : public platwx::Dialog {
  public:
    // direction: 0 EJ, 1 JE. record fills the fields (Shift-JIS); its
    // semantic code selects the feature ("自動" when no row has it).
    CdefwordEditDlg(wxWindow* parent, int mode, int direction,
                    const CdataDefinedWordRecord& record);
    ~CdefwordEditDlg() override;

    // What the fields hold, the semantic name turned into its code.
    CdataDefinedWordRecord GetRecord() const;

  private:
    std::string TranslationText() const;
    void SetTranslationText(const std::string& sjis);
    void SelectSemanticName(const std::string& sjis);
    // Corrects a text that breaks a rule and says so; false when it did.
    bool CheckHeadword();
    bool CheckTranslation();
    void UpdateOkButton();
    void StartCandidates();
    void StopCandidates();
    void FillCandidates(bool selectFirst);

    void OnTimer(wxTimerEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnTranslationChosen(wxCommandEvent& event);

    int mode_;
    int direction_;
    bool tables_;
    wxTextCtrl* headword_ = nullptr;
    wxComboBox* translationCombo_ = nullptr;
    wxTextCtrl* translationText_ = nullptr;
    wxChoice* semantic_ = nullptr;
    wxButton* ok_ = nullptr;
    wxTimer timer_;
    bool headwordChanged_ = false;
    bool translationChanged_ = false;
    bool filling_ = false;

    // The candidate worker and what it found; the timer takes the result.
    std::thread worker_;
    std::unique_ptr<CdefwordRunControl> workerControl_;
    std::mutex foundMutex_;
    bool foundReady_ = false;
    std::vector<DdefwordAssignElementData> found_;
    std::vector<DdefwordAssignElementData> candidates_;
};
