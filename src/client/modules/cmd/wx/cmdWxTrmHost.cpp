/*
 * Answers the translation-memory commands from the main frame's services and its docking manager.
 * GetMemory wraps the current access manager in a binding that is kept between calls, the pane is
 * looked up by name on each call, and the modal state lasts as long as a disabler object is held.
 */
#include "client/modules/cmd/wx/cmdWxTrmHost.h"

#include <utility>

#include "client/modules/trm/trmAccessManage.h"
#include "client/seams/quorinMainFrameServices.h"

CcmdWxTrmHost::CcmdWxTrmHost(wxAuiManager& aui, std::string tmPaneName,
                             std::function<std::string()> sharedTitle)
    : aui_(aui), tmPaneName_(std::move(tmPaneName)), sharedTitle_(std::move(sharedTitle)) {}

CcmdTrmMemory* CcmdWxTrmHost::GetMemory() {
    CquorinMainFrameServices* mainFrame = QuorinMainFrameServices();
    if (mainFrame == nullptr) {
        return nullptr;
    }
    if (CtrmAccessManage* always = mainFrame->GetTrmAccessManage(true)) {
        always->Init();
    }
    CtrmAccessManage* manage = mainFrame->GetTrmAccessManage(false);
    if (manage == nullptr) {
        return nullptr;
    }
    // The same manager keeps the same binding, so a pointer returned earlier stays valid until a
    // different manager turns up. The host keeps the ownership.
    if (manage != bound_) {
        memory_ = std::make_unique<CcmdTrmMemoryBinding>(*manage);
        bound_ = manage;
    }
    return memory_.get();
}

bool CcmdWxTrmHost::IsTmBarVisible() {
    const wxAuiPaneInfo& pane = aui_.GetPane(wxString::FromUTF8(tmPaneName_));
    // An unknown name gives a pane that is not OK instead of a null, so IsOk has to be asked
    // first.
    return pane.IsOk() && pane.IsShown();
}

void CcmdWxTrmHost::ShowTmBar() {
    wxAuiPaneInfo& pane = aui_.GetPane(wxString::FromUTF8(tmPaneName_));
    if (pane.IsOk()) {
        pane.Show();
        // Show only changes the pane's settings; Update lays the frame out again and makes the
        // change visible.
        aui_.Update();
    }
}

std::string CcmdWxTrmHost::GetSharedTitle() {
    return sharedTitle_ ? sharedTitle_() : std::string();
}

void CcmdWxTrmHost::SetModal(bool modal) {
    if (modal) {
        // The disabler's constructor disables the windows and its destructor enables them again,
        // so resetting it ends the modal state.
        disabler_ = std::make_unique<wxWindowDisabler>(true);
    } else {
        disabler_.reset();
    }
}
