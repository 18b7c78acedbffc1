/*
 * Edits one system-settings record through controls. ShowData fills them from m_copy, the handlers
 * keep dependent controls in step, and SaveControls writes the result to m_pCurrent. The reset
 * tick and the sharing switches also lean on m_copy after loading: the first as a mark that the
 * user has confirmed, the second as the source of values while their boxes are hidden.
 * CreateControls must have run before the other steps touch a control.
 */
#include "client/modules/opt/wx/optSystemPage.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "client/modules/opt/sheet/optPageNumber.h"
#include "components/sharevault/sharedFileMgr.h"
#include "platform/wx/sjisWxText.h"

namespace {

bool SharingAvailable() {
    const CsharedFileMgr* shared = CsharedFileMgr::GetInstance();
    return shared != nullptr && shared->IsSharingAvailable();
}

}  // namespace

CoptSystemPage::CoptSystemPage() : m_ask(AskByMessageBox) {}

wxString CoptSystemPage::GetCaption() const {
    return plat::WxLiteral("システム共通");
}

void CoptSystemPage::CreateControls() {
    auto* page = new wxBoxSizer(wxVERTICAL);

    auto* layout = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("画面のレイアウト"));
    layout->Add(
        new wxStaticText(this, wxID_ANY,
                         plat::WxLiteral("次回起動時に、画面の位置やサイズ、コントロールペインや\n"
                                         "ツールバーを初期状態に戻します。")),
        0, wxALL, 4);
    m_resetLayout = new wxCheckBox(this, kIdResetLayout, plat::WxLiteral("初期状態に戻す(&D)"));
    layout->Add(m_resetLayout, 0, wxALL, 4);
    page->Add(layout, 0, wxEXPAND | wxALL, 6);

    // The backup interval and the start-up window kind are not edited here;
    // their hidden controls carry the values through.
    auto* backup = new wxBoxSizer(wxHORIZONTAL);
    auto* intervalLabel = new wxStaticText(this, wxID_ANY, plat::WxLiteral("間隔:(&I)"));
    m_interval = new wxTextCtrl(this, kIdInterval);
    m_intervalSpin = new wxSpinButton(this, kIdIntervalSpin);
    backup->Add(intervalLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    backup->Add(m_interval, 0, wxALIGN_CENTER_VERTICAL);
    backup->Add(m_intervalSpin, 0, wxALIGN_CENTER_VERTICAL);
    page->Add(backup, 0, wxALL, 6);
    auto* newType = new wxBoxSizer(wxHORIZONTAL);
    const char* newTypeLabels[3] = {"EJのみ(&E)", "JEのみ(&J)", "EJ,JE両方とも(&B)"};
    // The index is both the offset from kIdNewTypeEJ and the value stored in m_nNewType, so the
    // three ids must stay consecutive and in this order. wxRB_GROUP on the first button alone
    // makes the three exclude one another.
    for (int i = 0; i < 3; ++i) {
        m_newType[i] = new wxRadioButton(this, kIdNewTypeEJ + i, plat::WxLiteral(newTypeLabels[i]),
                                         wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        newType->Add(m_newType[i], 0, wxRIGHT, 8);
    }
    page->Add(newType, 0, wxALL, 6);
    for (wxWindow* hidden :
         {static_cast<wxWindow*>(intervalLabel), static_cast<wxWindow*>(m_interval),
          static_cast<wxWindow*>(m_intervalSpin)}) {
        hidden->Hide();
    }
    for (wxRadioButton* radio : m_newType) {
        radio->Hide();
    }

    auto* shared = new wxStaticBoxSizer(
        new wxStaticBox(this, kIdSharedGroup, plat::WxLiteral("起動時の共有ファイルの読み込み")),
        wxVERTICAL);
    m_sharedGroup = shared->GetStaticBox();
    m_downloadOnBoot = new wxCheckBox(this, kIdDownloadOnBoot,
                                      plat::WxLiteral("更新された共有ファイルを読み込む(&H)"));
    m_downloadAsk = new wxCheckBox(this, kIdDownloadAsk,
                                   plat::WxLiteral("読み込む前に確認メッセージを表示する(&C)"));
    shared->Add(m_downloadOnBoot, 0, wxALL, 4);
    shared->Add(m_downloadAsk, 0, wxLEFT | wxRIGHT | wxBOTTOM, 4);
    page->Add(shared, 0, wxEXPAND | wxALL, 6);

    SetSizerAndFit(page);

    m_resetLayout->Bind(wxEVT_CHECKBOX, &CoptSystemPage::OnResetLayout, this);
    m_downloadOnBoot->Bind(wxEVT_CHECKBOX, &CoptSystemPage::OnDownloadOnBoot, this);
    m_intervalSpin->Bind(wxEVT_SPIN, &CoptSystemPage::OnIntervalSpin, this);
}

// Asks the control, not the file manager, so that saving follows what ShowData last displayed even
// if sharing has come or gone since. IsShown gives the control's own flag, so it stays true while
// another page covers this one.
bool CoptSystemPage::SharingShown() const {
    return m_downloadOnBoot->IsShown();
}

void CoptSystemPage::ShowData() {
    m_resetLayout->SetValue(m_copy.m_nResetLayout != 0);
    m_intervalSpin->SetRange(0, kIntervalMax);
    // The member takes the stored number as it is, even beyond kIntervalMax. ChangeValue then
    // shows it without raising a text event.
    m_nInterval = m_copy.m_nBackupInterval;
    m_interval->ChangeValue(std::to_string(m_nInterval));
    // A kind outside 0 to 2 would index past the array, so it falls back to the first button. A
    // stored 5 is shown as 0, and SaveControls then writes 0.
    const bool knownType = m_copy.m_nNewType >= 0 && m_copy.m_nNewType < 3;
    m_newType[knownType ? m_copy.m_nNewType : 0]->SetValue(true);
    const bool sharing = SharingAvailable();
    m_sharedGroup->Show(sharing);
    m_downloadOnBoot->Show(sharing);
    m_downloadAsk->Show(sharing);
    if (sharing) {
        m_downloadOnBoot->SetValue(m_copy.m_nDownloadOnBoot != 0);
        m_downloadAsk->SetValue(m_copy.m_nDLOnBootShowMsg != 0);
        // The confirmation matters only when files are loaded at start-up. Disabling the box
        // leaves its tick in place, so the choice survives switching the loading off and on.
        m_downloadAsk->Enable(m_copy.m_nDownloadOnBoot != 0);
    }
    // Showing or hiding the group changes the space the sizer has to share out.
    Layout();
}

// Resetting the layout throws away the user's toolbars, so the first tick
// asks; once confirmed the box toggles freely until the copy is loaded or
// reset again.
void CoptSystemPage::OnResetLayout(wxCommandEvent&) {
    // The copy's flag means "already confirmed" here. Unticking the box later does not clear it,
    // which is why SaveControls reads the box and not the copy.
    if (m_copy.m_nResetLayout != 0) {
        return;
    }
    const int answer =
        m_ask(plat::WxLiteral(
                  "起動画面の位置やサイズ及びコントロールペインやツールバーを初期状態に戻します。\n"
                  "カスタマイズされたツールバーも初期化されて復元されませんが、よろしいですか?"),
              plat::WxLiteral("画面情報のリセット"), wxYES_NO | wxICON_QUESTION);
    m_copy.m_nResetLayout = answer == wxYES ? 1 : 0;
    // A refusal takes the tick back. SetValue raises no checkbox event, so the question is not
    // asked again.
    m_resetLayout->SetValue(answer == wxYES);
}

void CoptSystemPage::OnDownloadOnBoot(wxCommandEvent&) {
    m_downloadAsk->Enable(m_downloadOnBoot->GetValue());
}

void CoptSystemPage::OnIntervalSpin(wxSpinEvent& event) {
    m_interval->ChangeValue(std::to_string(event.GetPosition()));
}

// The interval edit is hidden: a stored value out of range cannot be mended
// by the user, so it is checked only where it can be seen, and travels
// unchanged otherwise.
bool CoptSystemPage::OnKillActive() {
    // The tests run left to right: before initialization there may be no edit to look at, and a
    // hidden edit skips the check. A visible edit that fails it keeps the page active.
    if (IsInitialized() && m_interval->IsShown() &&
        !CheckNumberField(m_interval, m_interval, 0, kIntervalMax, m_ask, &m_nInterval)) {
        return false;
    }
    return CoptRecordPage<CoptSystemData>::OnKillActive();
}

void CoptSystemPage::SaveControls() {
    if (m_pCurrent == nullptr) {
        return;
    }
    // Whatever this check reports, m_nInterval is what gets saved; ShowData loaded it with the
    // stored number beforehand.
    CheckNumberText(m_interval->GetValue().utf8_string(), 0, kIntervalMax, &m_nInterval);
    m_pCurrent->m_nResetLayout = m_resetLayout->GetValue() ? 1 : 0;
    m_pCurrent->m_nBackupInterval = m_nInterval;
    // Zero stands if no button is on, which matches the fallback in ShowData.
    m_pCurrent->m_nNewType = 0;
    for (int i = 0; i < 3; ++i) {
        if (m_newType[i]->GetValue()) {
            m_pCurrent->m_nNewType = i;
        }
    }
    // Hidden switches were never shown, so their values stay the copy's.
    if (SharingShown()) {
        m_pCurrent->m_nDownloadOnBoot = m_downloadOnBoot->GetValue() ? 1 : 0;
        m_pCurrent->m_nDLOnBootShowMsg = m_downloadAsk->GetValue() ? 1 : 0;
    } else {
        // ShowData leaves hidden boxes unfilled, so reading them could turn a stored 1 into 0.
        m_pCurrent->m_nDownloadOnBoot = m_copy.m_nDownloadOnBoot;
        m_pCurrent->m_nDLOnBootShowMsg = m_copy.m_nDLOnBootShowMsg;
    }
}
