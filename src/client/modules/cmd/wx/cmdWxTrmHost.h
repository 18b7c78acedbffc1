// What the translation-memory commands ask of the main frame, realised over
// its docking manager: the memory through the main frame's binding
// (initialised again first), the memory pane by its docking name, the
// shared title from the application, and the modal state as every window
// that exists when it starts disabled (a progress window opened afterwards
// stays usable). The main frame makes one and puts it in the commands'
// services.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <string>

#include "client/modules/cmd/trm/cmdTrmHost.h"
#include "client/modules/cmd/trm/cmdTrmMemoryBinding.h"

class CcmdWxTrmHost : public CcmdTrmHost {
  public:
    CcmdWxTrmHost(wxAuiManager& aui, std::string tmPaneName,
                  std::function<std::string()> sharedTitle);

    CcmdTrmMemory* GetMemory() override;
    bool IsTmBarVisible() override;
    void ShowTmBar() override;
    std::string GetSharedTitle() override;
    void SetModal(bool modal) override;

  private:
    wxAuiManager& aui_;
    std::string tmPaneName_;
    std::function<std::string()> sharedTitle_;
    CtrmAccessManage* bound_ = nullptr;
    std::unique_ptr<CcmdTrmMemoryBinding> memory_;
    std::unique_ptr<wxWindowDisabler> disabler_;
};
