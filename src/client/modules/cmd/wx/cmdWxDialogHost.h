// The windows of the translation-memory, phrase and batch commands: the bulk
// registration dialog, the progress window of a bulk registration (the find
// module's Cancel dialog), the bulk phrase dialog and the batch translation
// dialog, all under one parent.
// The application makes one with its main frame and puts it in the commands'
// services.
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
    bool RunTrsFileRunDlg(CtoolTrsFileRunDlgCore& core) override;

  private:
    wxWindow* parent_;
};
