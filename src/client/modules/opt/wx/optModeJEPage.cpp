/*
 * Edits two records on one page: the base class moves the mode record between defaults, copy and
 * current, and the overrides here do the same for the number-style record. ShowData fills the
 * controls from both copies, and SaveControls writes them straight to the current records.
 * OnKillActive can refuse to leave the page and makes sure that a translation method is chosen. In
 * the subject and object boxes item 0 is the user's own text and the fixed phrases start at 1, a
 * numbering that filling, showing and saving all share.
 */
#include "client/modules/opt/wx/optModeJEPage.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/modules/opt/sheet/optModeRules.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

// Indices into methods_. The first four boxes also take consecutive ids from kIdExact, so 3 gives
// 6201, which is kIdMachine; the memory box is created apart from them.
constexpr int kMethodMachine = 3;
constexpr int kMethodMemory = 4;

wxArrayString Items(std::initializer_list<const char*> utf8) {
    wxArrayString items;
    for (const char* text : utf8) {
        items.Add(WxLiteral(text));
    }
    return items;
}

// A list's selection for a stored value, none for a value it does not have.
void SelectIndex(wxChoice* box, std::int32_t value) {
    box->SetSelection(value >= 0 && value < static_cast<std::int32_t>(box->GetCount())
                          ? static_cast<int>(value)
                          : wxNOT_FOUND);
}

// A list with nothing selected saves 0. SelectIndex selects nothing for a value out of range, so
// such a value becomes 0 once the page is saved.
std::int32_t SelectionOrZero(const wxChoice* box) {
    return box->GetSelection() == wxNOT_FOUND ? 0 : box->GetSelection();
}

// The own text as item 0 and the fixed items after it.
void FillOwnAndFixed(wxComboBox* box, const std::string& own, const char* placeholder,
                     const std::vector<std::string>& fixed) {
    box->Clear();
    // Item 0 is added even when the own text is empty, which keeps the first fixed phrase at index
    // 1. The placeholder is used only if there is no own text.
    box->Append(own.empty() && placeholder != nullptr ? wxString(placeholder) : WxFromSjis(own));
    for (const std::string& item : fixed) {
        box->Append(WxFromSjis(item));
    }
}

// The typed text stands for a fixed item or is an own text.
void SaveOwnOrFixed(const wxComboBox* box, const std::vector<std::string>& fixed,
                    std::int32_t& index, std::string& own) {
    const std::string text = SjisFromWx(box->GetValue());
    index = OptMatchFixedItem(text, fixed);
    // Index 0 means that no fixed phrase matched. When one did, the stored own text is left alone,
    // so choosing a phrase does not erase what the user typed earlier.
    if (index == 0) {
        own = text;
    }
}

// Shows the own text, or the fixed item the record chose.
void ShowOwnOrFixed(wxComboBox* box, std::int32_t index, const std::string& own) {
    // The own text goes in first and stays if the index is 0 or out of range. With three fixed
    // phrases the box has four items, so 1 to 3 select a phrase and 4 falls back to the own text.
    box->ChangeValue(WxFromSjis(own));
    if (index > 0 && index < static_cast<std::int32_t>(box->GetCount())) {
        box->SetSelection(static_cast<int>(index));
    }
}

}  // namespace

CoptModeJEPage::CoptModeJEPage()
    : notify_([this](const wxString& text) {
          wxMessageBox(text, wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
      }) {}

wxString CoptModeJEPage::GetCaption() const {
    return WxLiteral("翻訳");
}

void CoptModeJEPage::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));

    const char* modes[] = {"主語を補う（入力可）(&M)", "受身にする(&Z)", "主語を省略する(&O)"};
    for (int i = 0; i < 3; ++i) {
        // The loop index is both the offset from kIdSupplySubject and the value stored in
        // m_nSubject, so the order of the labels must not change. wxRB_GROUP on the first button
        // alone makes the three exclude each other.
        subjectModes_[static_cast<size_t>(i)] =
            new wxRadioButton(this, kIdSupplySubject + i, WxLiteral(modes[i]), wxDefaultPosition,
                              wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        subjectModes_[static_cast<size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
            EnableSubjectControls(CheckedSubjectMode());
        });
    }
    subject_ = new wxComboBox(this, kIdSubject, wxEmptyString, wxDefaultPosition, wxSize(160, -1),
                              0, nullptr, wxCB_DROPDOWN);
    verbPerson_ =
        new wxChoice(this, kIdVerbPerson, wxDefaultPosition, wxDefaultSize,
                     Items({"Be …/Take …", "Am …/Take …", "Are …/Take …", "Is …/Takes …"}));
    supplyObject_ = new wxCheckBox(this, kIdSupplyObject, WxLiteral("目的語を補う（入力可）(&J)"));
    // The handler uses object_, which is created just below; it runs only on a click, when the box
    // exists.
    supplyObject_->Bind(wxEVT_CHECKBOX,
                        [this](wxCommandEvent&) { object_->Enable(supplyObject_->GetValue()); });
    object_ = new wxComboBox(this, kIdObject, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0,
                             nullptr, wxCB_DROPDOWN);

    grid->Add(SubjectMode(0), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(subject_, 0, wxEXPAND);
    grid->Add(SubjectMode(1), 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    grid->Add(SubjectMode(2), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(verbPerson_, 0, wxEXPAND);
    // The empty cell places the note in the second column, under the verb list it explains.
    grid->AddSpacer(0);
    grid->Add(
        new wxStaticText(this, kIdVerbPersonNote, WxLiteral("（動詞の人称・数を選択します）")));
    grid->Add(supplyObject_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(object_, 0, wxEXPAND);

    auto addList = [&](int id, const char* label, wxArrayString items) {
        auto* box = new wxChoice(this, id, wxDefaultPosition, wxDefaultSize, items);
        grid->Add(new wxStaticText(this, wxID_ANY, WxLiteral(label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(box, 0, wxEXPAND);
        return box;
    };
    // For the negation, progressive and unknown-word lists the item position is the stored value,
    // so their order is part of the record. The number list must keep the order of
    // OptNumberKeywords, and the article list is saved by its item text.
    not_ = addList(kIdNot, "NOTの表記(&N)", Items({"is not/cannot", "isn't/can't"}));
    progressive_ = addList(kIdProgressive, "「～している」の訳(&R)",
                           Items({"現在形で訳す", "現在進行形で訳す", "完了形で訳す"}));
    unknown_ = addList(kIdUnknown, "未知語(&U)", Items({"原文のまま", "ローマ字にする"}));
    article_ = addList(kIdArticle, "冠詞推定(&A)", Items({"自動", "無冠詞優先"}));
    numbers_ = addList(kIdNumbers, "数の訳(&K)",
                       Items({"自動", "契約書（\"one hundred (100)\"）", "数字（\"100\"）",
                              "スペルアウト（\"one hundred\"）"}));
    column->Add(grid, 0, wxALL, 8);

    // The generation methods keep their values but are not offered: the
    // memory and the engine are chosen elsewhere.
    const char* methods[] = {"完全一致文検索(&E)", "文型一致文検索(&P)", "類似文検索(&S)",
                             "機械翻訳(&H)"};
    // Although hidden, these four boxes are still filled by ShowData, checked by OnKillActive and
    // read back by SaveControls.
    for (int i = 0; i < 4; ++i) {
        methods_[static_cast<size_t>(i)] =
            new wxCheckBox(this, kIdExact + i, WxLiteral(methods[i]));
        methods_[static_cast<size_t>(i)]->Hide();
    }
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, WxLiteral("オプション翻訳"));
    methods_[kMethodMemory] = new wxCheckBox(group->GetStaticBox(), kIdUseMemory,
                                             WxLiteral("翻訳メモリを訳に反映させる(&T)"));
    group->Add(methods_[kMethodMemory], 0, wxALL, 4);
    column->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(column);
    // Needs both combo boxes to exist, and must run before ShowData, which selects fixed phrases
    // by their index.
    FillCombos();
}

// Runs once, when the controls are created, and takes the own texts from the current record.
// Without a record, item 0 shows "[S]" or "[O]". Later loads change the text of the box, not this
// item.
void CoptModeJEPage::FillCombos() {
    FillOwnAndFixed(subject_, m_pCurrent != nullptr ? m_pCurrent->m_strSubject : std::string(),
                    m_pCurrent != nullptr ? nullptr : "[S]", OptFixedSubjects());
    FillOwnAndFixed(object_, m_pCurrent != nullptr ? m_pCurrent->m_strObject : std::string(),
                    m_pCurrent != nullptr ? nullptr : "[O]", OptFixedObjects());
}

// The three overrides from here on repeat for the number-style record what the base class does for
// the mode record. Dropping one would let the two records drift apart, for instance when defaults
// are restored. The number-style record is optional, hence the null checks.
void CoptModeJEPage::LoadData() {
    CoptRecordPage::LoadData();
    if (m_pPartCurrent != nullptr) {
        m_partCopy = *m_pPartCurrent;
    }
}

void CoptModeJEPage::CopyDefaultsToCopy() {
    CoptRecordPage::CopyDefaultsToCopy();
    if (m_pPartDefaults != nullptr) {
        m_partCopy = *m_pPartDefaults;
    }
}

void CoptModeJEPage::CopyCopyToCurrent() {
    CoptRecordPage::CopyCopyToCurrent();
    if (m_pPartCurrent != nullptr) {
        *m_pPartCurrent = m_partCopy;
    }
}

void CoptModeJEPage::ShowData() {
    if (m_pInfo == nullptr) {
        return;
    }
    const CoptModeJEData& mode = m_copy;
    for (int i = 0; i < 3; ++i) {
        SubjectMode(i)->SetValue(mode.m_nSubject == i);
    }
    ShowOwnOrFixed(subject_, mode.m_nSubjectIndex, mode.m_strSubject);
    SelectIndex(verbPerson_, mode.m_nOmission);
    // Called by hand because setting a radio button from code raises no event. The same holds for
    // the object check box below.
    EnableSubjectControls(mode.m_nSubject);

    supplyObject_->SetValue(mode.m_nObject != 0);
    ShowOwnOrFixed(object_, mode.m_nObjectIndex, mode.m_strObject);
    object_->Enable(mode.m_nObject != 0);

    not_->SetSelection(OptTwoWayIndex(mode.m_nNotShort));
    SelectIndex(progressive_, mode.m_nSiteiru);
    Method(0)->SetValue(mode.m_nExact != 0);
    Method(1)->SetValue(mode.m_nPattern != 0);
    Method(2)->SetValue(mode.m_nNear != 0);
    // The machine translation box is worked out from all four method flags, not from m_nQuorin
    // alone. SaveControls stores what the box shows.
    Method(kMethodMachine)
        ->SetValue(OptMachineTranslationShown(mode.m_nExact, mode.m_nPattern, mode.m_nNear,
                                              mode.m_nQuorin));
    Method(kMethodMemory)->SetValue(mode.m_nOptTranUseTM != 0);
    unknown_->SetSelection(OptTwoWayIndex(mode.m_nUnknownRoman));
    SelectIndex(article_, mode.m_nArticle);
    // The number style is kept as a keyword text, not an index; SaveControls turns the selection
    // back into the keyword.
    numbers_->SetSelection(OptNumberKeywordIndex(m_partCopy.m_strText));
}

void CoptModeJEPage::SaveControls() {
    if (m_pCurrent == nullptr) {
        return;
    }
    CoptModeJEData& mode = *m_pCurrent;
    mode.m_nSubject = CheckedSubjectMode();
    SaveOwnOrFixed(subject_, OptFixedSubjects(), mode.m_nSubjectIndex, mode.m_strSubject);
    mode.m_nOmission = SelectionOrZero(verbPerson_);
    mode.m_nObject = supplyObject_->GetValue() ? 1 : 0;
    SaveOwnOrFixed(object_, OptFixedObjects(), mode.m_nObjectIndex, mode.m_strObject);
    mode.m_nNotShort = SelectionOrZero(not_);
    mode.m_nSiteiru = SelectionOrZero(progressive_);
    mode.m_nExact = Method(0)->GetValue() ? 1 : 0;
    mode.m_nPattern = Method(1)->GetValue() ? 1 : 0;
    mode.m_nNear = Method(2)->GetValue() ? 1 : 0;
    mode.m_nQuorin = Method(kMethodMachine)->GetValue() ? 1 : 0;
    mode.m_nOptTranUseTM = Method(kMethodMemory)->GetValue() ? 1 : 0;
    mode.m_nUnknownRoman = SelectionOrZero(unknown_);
    // Compared by text, so this label must match the one given in CreateControls. With nothing
    // selected the result is 0.
    mode.m_nArticle = article_->GetStringSelection() == WxLiteral("無冠詞優先") ? 1 : 0;
    const int number = numbers_->GetSelection();
    // Without a selection the index is negative and the stored keyword stays as it is.
    if (m_pPartCurrent != nullptr && number >= 0 &&
        number < static_cast<int>(OptNumberKeywords().size())) {
        m_pPartCurrent->m_strText = OptNumberKeywords()[static_cast<size_t>(number)];
    }
}

bool CoptModeJEPage::OnKillActive() {
    // The sheet is asked first, even if this page has not been initialized; a negative answer
    // keeps the page active.
    if (SendToSheet(kOptRequestCheckStyleName, 0) < 0) {
        return false;
    }
    if (!IsInitialized()) {
        return true;
    }
    // The subject is checked first and the object only if the subject passes, so the user gets one
    // message at a time.
    if (!CheckOwnTextLength(subject_) || !CheckOwnTextLength(object_)) {
        return false;
    }
    // With all four methods off, machine translation is switched on. The memory option does not
    // count as a method here: with only that box checked, machine translation is still turned on.
    if (!Method(0)->GetValue() && !Method(1)->GetValue() && !Method(2)->GetValue() &&
        !Method(kMethodMachine)->GetValue()) {
        Method(kMethodMachine)->SetValue(true);
    }
    return true;
}

bool CoptModeJEPage::CheckOwnTextLength(wxComboBox* box) {
    // The limit counts Shift-JIS bytes, so ten double-byte characters fill it.
    if (SjisFromWx(box->GetValue()).size() <= kOptOwnTextMaxBytes) {
        return true;
    }
    notify_(WxFromSjis(OptOwnTextTooLongText()));
    // Set after the notice, so that the user returns to the text that has to be shortened.
    box->SetFocus();
    return false;
}

// Disabling a control does not clear it: a subject typed earlier is still saved in passive mode,
// and is there again when the user switches back.
void CoptModeJEPage::EnableSubjectControls(int missingSubject) {
    subject_->Enable(missingSubject == 0);
    verbPerson_->Enable(missingSubject == 2);
}

int CoptModeJEPage::CheckedSubjectMode() const {
    for (int i = 0; i < 3; ++i) {
        if (SubjectMode(i)->GetValue()) {
            return i;
        }
    }
    // No button checked counts as mode 0, supplying a subject.
    return 0;
}
