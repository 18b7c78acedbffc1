// CoptModeJEPage: the page "翻訳" of a Japanese-to-English translation-settings
// sheet: how a missing subject or object is supplied, the short negation,
// the rendering of "～している", unknown words, articles, the
// translation-memory switch and the way numbers are written. It edits the
// mode record and the number-style record together.
#pragma once

#include <array>
#include <functional>

#include "client/modules/opt/optModeJEData.h"
#include "client/modules/opt/optPartData.h"
#include "client/modules/opt/wx/optPropertyPage.h"

class wxCheckBox;
class wxChoice;
class wxComboBox;
class wxRadioButton;

class CoptModeJEPage : public CoptRecordPage<CoptModeJEData> {
  public:
    // The page's control ids.
    enum ControlId : int {
        kIdSupplySubject = 6178,
        kIdPassive = 6179,
        kIdOmitSubject = 6180,
        kIdSubject = 6181,
        kIdVerbPerson = 6182,
        kIdSupplyObject = 6191,
        kIdObject = 6192,
        kIdExact = 6198,
        kIdPattern = 6199,
        kIdNear = 6200,
        kIdMachine = 6201,
        kIdNot = 6203,
        kIdProgressive = 6205,
        kIdUnknown = 6208,
        kIdVerbPersonNote = 6213,
        kIdArticle = 6453,
        kIdUseMemory = 6492,
        kIdNumbers = 6510,
    };

    // Shows a refusal; a message box unless a test replaces it.
    using Notify = std::function<void(const wxString& text)>;

    CoptModeJEPage();

    void SetPartRecords(CoptPartJEData* defaults, CoptPartJEData* current) {
        m_pPartDefaults = defaults;
        m_pPartCurrent = current;
    }
    void SetNotify(Notify notify) { notify_ = std::move(notify); }

    wxString GetCaption() const override;
    void LoadData() override;
    void ShowData() override;
    void SaveControls() override;
    bool OnKillActive() override;

    // 0 supplies a subject (typed or chosen), 2 omits it and asks for the
    // verb's person, anything else (passive) needs neither.
    void EnableSubjectControls(int missingSubject);

    wxRadioButton* SubjectMode(int index) const {
        return subjectModes_[static_cast<size_t>(index)];
    }
    wxComboBox* SubjectBox() const { return subject_; }
    wxComboBox* ObjectBox() const { return object_; }
    wxChoice* VerbPersonBox() const { return verbPerson_; }
    wxChoice* NotBox() const { return not_; }
    wxChoice* NumbersBox() const { return numbers_; }
    wxCheckBox* Method(int index) const { return methods_[static_cast<size_t>(index)]; }

  protected:
    void CreateControls() override;
    void CopyDefaultsToCopy() override;
    void CopyCopyToCurrent() override;

  private:
    void FillCombos();
    int CheckedSubjectMode() const;
    // False, after telling the user, when the box's text is too long.
    bool CheckOwnTextLength(wxComboBox* box);

    CoptPartJEData* m_pPartDefaults = nullptr;
    CoptPartJEData* m_pPartCurrent = nullptr;
    CoptPartJEData m_partCopy;
    Notify notify_;

    std::array<wxRadioButton*, 3> subjectModes_{};
    wxComboBox* subject_ = nullptr;
    wxChoice* verbPerson_ = nullptr;
    wxCheckBox* supplyObject_ = nullptr;
    wxComboBox* object_ = nullptr;
    wxChoice* not_ = nullptr;
    wxChoice* progressive_ = nullptr;
    wxChoice* unknown_ = nullptr;
    wxChoice* article_ = nullptr;
    wxChoice* numbers_ = nullptr;
    // Exact, pattern, similar search, machine translation, memory reflected.
    std::array<wxCheckBox*, 5> methods_{};
};
