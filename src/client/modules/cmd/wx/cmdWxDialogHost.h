// The windows of the translation-memory and phrase commands: the bulk
// registration dialog, the progress window of a bulk registration (the find
// module's Cancel dialog) and the bulk phrase dialog, all under one parent.
// The application makes one with its main frame and registers it with
// SetCmdDialogHost.
#pragma once

#include <wx/window.h>

#include "client/modules/cmd/cmdDialogHost.h"

class CcmdWxDialogHost : public CcmdDialogHost {
  public:
    explicit CcmdWxDialogHost(wxWindow* parent) : parent_(parent) {}

    bool RunTrmCollectEntryDlg(CtrmCollectEntryDlgCore& core) override;
    std::unique_ptr<CcmdProgress> CreateProgress(const std::string& title, int low,
                                                 int high) override;
    void RunPhraseCollectDlg(CattrPhraseCollectDlgCore& core) override;

  private:
    wxWindow* parent_;
};
