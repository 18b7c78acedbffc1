/*
 * Keeps a page's state in three flags, so that its controls are made once, filled on first
 * activation, and its values written by either OnOK or StoreData.
 */
#include "client/modules/opt/wx/optPropertyPage.h"

#include <wx/toplevel.h>

#include "client/modules/opt/wx/optSheetRequest.h"

void CoptPropertyPage::StoreData() {
    // Once initialized, the controls hold the user's latest values and the copy may be stale, so
    // it must not be written here.
    if (m_bInitialized || !m_bPending) {
        return;
    }
    CopyCopyToCurrent();
    m_bPending = false;
}

void CoptPropertyPage::ResetData() {
    CopyDefaultsToCopy();
    m_bPending = true;
    if (m_bInitialized) {
        ShowData();
    }
}

void CoptPropertyPage::MakeControls() {
    if (m_bControlsMade) {
        return;
    }
    CreateControls();
    m_bControlsMade = true;
}

void CoptPropertyPage::InitPage() {
    if (m_bInitialized) {
        return;
    }
    MakeControls();
    ShowData();
    m_bInitialized = true;
}

bool CoptPropertyPage::OnSetActive() {
    SendToSheet(kOptRequestEnableReset, 1);
    InitPage();
    return true;
}

void CoptPropertyPage::OnOK() {
    if (!m_bInitialized) {
        return;
    }
    SaveControls();
    m_bPending = false;
}

long CoptPropertyPage::SendToSheet(int code, std::intptr_t argument) {
    return SendOptSheetRequest(wxGetTopLevelParent(this), code, argument);
}
