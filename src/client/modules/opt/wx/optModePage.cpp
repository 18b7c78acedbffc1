/*
 * Builds thirteen check boxes from one table and moves their values between the page and a
 * CoptModeData record. The position in the table is the key throughout: Box(i), boxes_[i] and
 * kFields[i] must mean the same field. ShowData fills the boxes from the page's copy, while
 * SaveControls writes straight to the current record and leaves the copy alone. OnKillActive runs
 * before the user changes tabs or confirms the sheet, and can refuse either.
 */
#include "client/modules/opt/wx/optModePage.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "client/modules/opt/sheet/optModeRules.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::WxLiteral;

// Fields in record order with their controls.
struct Field {
    std::int32_t CoptModeData::*value;
    int id;
    const char* label;
};

// The order must stay in step with the indices used below: 4 is the katakana box, 8 to 11 are the
// methods, 12 is the memory box. The number of rows must match the 13 slots of boxes_.
constexpr Field kFields[] = {
    {&CoptModeData::m_nUp, CoptModePage::kIdUpper, "大文字を小文字にして訳す(&U)"},
    {&CoptModeData::m_nLong, CoptModePage::kIdLong, "長い文章を節・句ごとに区切って訳す(&L)"},
    {&CoptModeData::m_nMeirei, CoptModePage::kIdImperative, "命令文を平叙文として訳す(&I)"},
    {&CoptModeData::m_nDesumasu, CoptModePage::kIdPolite, "ですます調で訳す(&D)"},
    {&CoptModeData::m_nNakaguro, CoptModePage::kIdKatakana, "カタカナを「・」でつなぐ(&K)"},
    {&CoptModeData::m_nProperNoun, CoptModePage::kIdProperNoun, "固有名詞を英語のまま表示する(&R)"},
    {&CoptModeData::m_nCompound, CoptModePage::kIdCompound, "合成語を分割して訳す(&C)"},
    {&CoptModeData::m_nApostropheS, CoptModePage::kIdApostropheS, "「～'s」を常に所有格と訳す(&Y)"},
    {&CoptModeData::m_nExact, CoptModePage::kIdExact, "完全一致文検索(&E)"},
    {&CoptModeData::m_nPattern, CoptModePage::kIdPattern, "文型一致文検索(&P)"},
    {&CoptModeData::m_nNear, CoptModePage::kIdNear, "類似文検索(&S)"},
    {&CoptModeData::m_nQuorin, CoptModePage::kIdMachine, "機械翻訳(&H)"},
    {&CoptModeData::m_nOptTranUseTM, CoptModePage::kIdUseMemory, "翻訳メモリを訳に反映させる(&T)"},
};

constexpr int kFirstMethod = 8;  // exact search; machine translation is 11
constexpr int kMachine = 11;
constexpr int kUseMemory = 12;

}  // namespace

wxString CoptModePage::GetCaption() const {
    return WxLiteral("翻訳");
}

void CoptModePage::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, WxLiteral("オプション翻訳"));
    for (size_t i = 0; i < boxes_.size(); ++i) {
        wxWindow* parent = i == kUseMemory ? group->GetStaticBox() : static_cast<wxWindow*>(this);
        boxes_[i] = new wxCheckBox(parent, kFields[i].id, WxLiteral(kFields[i].label));
    }
    for (int i = 0; i < kFirstMethod; ++i) {
        column->Add(Box(i), 0, wxALL, 4);
    }
    // The katakana joining is no choice of the engine any more.
    Box(4)->Hide();
    Box(4)->Disable();
    // The generation methods keep their order of priority but are not
    // offered: translation memory and engine are chosen elsewhere.
    for (int i = kFirstMethod; i <= kMachine; ++i) {
        Box(i)->Hide();
    }
    group->Add(Box(kUseMemory), 0, wxALL, 4);
    column->Add(group, 0, wxEXPAND | wxALL, 4);
    SetSizer(column);
}

void CoptModePage::ShowData() {
    if (m_pInfo == nullptr) {
        return;
    }
    for (size_t i = 0; i < boxes_.size(); ++i) {
        // Nonzero shows as checked, so a record value of 2 comes back from SaveControls as 1.
        boxes_[i]->SetValue(m_copy.*kFields[i].value != 0);
    }
    // Replaces what the loop has just set for box 11, so it must follow the loop.
    Box(kMachine)->SetValue(OptMachineTranslationShown(m_copy.m_nExact, m_copy.m_nPattern,
                                                       m_copy.m_nNear, m_copy.m_nQuorin));
}

void CoptModePage::SaveControls() {
    if (m_pCurrent == nullptr) {
        return;
    }
    for (size_t i = 0; i < boxes_.size(); ++i) {
        m_pCurrent->*kFields[i].value = boxes_[i]->GetValue() ? 1 : 0;
    }
}

bool CoptModePage::OnKillActive() {
    if (SendToSheet(kOptRequestCheckStyleName, 0) < 0) {
        return false;
    }
    // With none of fields 8 to 11 set, machine translation is switched on: 0, 0, 0, 0 becomes 0,
    // 0, 0, 1. IsInitialized comes first because boxes_ holds null pointers until the controls are
    // made.
    if (IsInitialized() && !Box(kFirstMethod)->GetValue() && !Box(kFirstMethod + 1)->GetValue() &&
        !Box(kFirstMethod + 2)->GetValue() && !Box(kMachine)->GetValue()) {
        Box(kMachine)->SetValue(true);
    }
    return true;
}
