/*
 * Opens the commands' dialogs under one parent window. The registration, phrase and batch dialogs
 * live on the stack, run modally and work on the core the caller passes in. The progress window is
 * shown without blocking instead, and stays until the caller lets go of the object it was given.
 */
#include "client/modules/cmd/wx/cmdWxDialogHost.h"

#include "client/modules/cmd/wx/attrPhraseCollectDlg.h"
#include "client/modules/cmd/wx/toolTrsFileRunDlg.h"
#include "client/modules/cmd/wx/trmCollectEntryDlg.h"
#include "client/modules/find/wx/findCancelDlg.h"

namespace {

class WxProgress : public CcmdProgress {
  public:
    WxProgress(wxWindow* parent, const std::string& title, int low, int high)
        : dialog_(new CfindCancelDlg(parent)) {
        dialog_->SetTitle(title, true);
        // The range is set before the position, so that low is already a valid position when it is
        // set.
        dialog_->SetRange(low, high);
        dialog_->SetPos(low);
        dialog_->Show();
    }
    // Destroy instead of delete lets the toolkit put off the deletion until the window's pending
    // events are handled, which is why the dialog is made on the heap.
    ~WxProgress() override { dialog_->Destroy(); }
    WxProgress(const WxProgress&) = delete;
    WxProgress& operator=(const WxProgress&) = delete;

    bool IsCancelled() const override { return dialog_->IsCancelled(); }
    void SetPos(int position) override { dialog_->SetPos(position); }
    void SetText(const std::string& text) override { dialog_->SetText(text); }

  private:
    CfindCancelDlg* dialog_;
};

}  // namespace

bool CcmdWxDialogHost::RunTrmCollectEntryDlg(CtrmCollectEntryDlgCore& core) {
    CtrmCollectEntryDlg dialog(parent_, core);
    return dialog.ShowModal() == wxID_OK;
}

std::unique_ptr<CcmdProgress> CcmdWxDialogHost::CreateProgress(const std::string& title, int low,
                                                               int high) {
    return std::make_unique<WxProgress>(parent_, title, low, high);
}

void CcmdWxDialogHost::RunPhraseCollectDlg(CattrPhraseCollectDlgCore& core) {
    CattrPhraseCollectDlg dialog(parent_, core);
    // The result is not passed on: the phrase work is done by the dialog's buttons while it is
    // open, so there is no choice to report.
    dialog.ShowModal();
}

bool CcmdWxDialogHost::RunTrsFileRunDlg(CtoolTrsFileRunDlgCore& core) {
    CtoolTrsFileRunDlg dialog(parent_, core);
    return dialog.ShowModal() == wxID_OK;
}
