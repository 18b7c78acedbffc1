#include "client/wx/app/quorinDownloadRunWx.h"

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "client/app/quorinSharedFiles.h"

int RunSharedDownload(wxWindow* parent, const std::function<int()>& copy,
                      CquorinDownloadProgress& progress) {
    std::atomic<bool> finished{false};
    int result = 0;
    std::thread worker([&] {
        result = copy();
        finished = true;
        wxWakeUpIdle();
    });
    std::unique_ptr<wxProgressDialog> dialog;
    // Counted among the program's modal windows while it is up: a request
    // to end the program closes it, which stops the copy as its button does.
    std::unique_ptr<wxModalDialogHookExitGuard> counted;
    while (!finished) {
        const std::size_t total = progress.Total();
        if (total > 0 && !progress.IsStopped()) {
            const std::size_t done = std::min(progress.Done(), total - 1);
            const wxString text = wxString::Format(
                wxString::FromUTF8("共有ファイルを読み込んでいます (%zu/%zu)"), done + 1, total);
            if (dialog == nullptr) {
                dialog = std::make_unique<wxProgressDialog>(
                    wxString::FromUTF8("共有ファイルの読み込み"), text, static_cast<int>(total),
                    parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
                wxModalDialogHook::CallEnter(dialog.get());
                counted = std::make_unique<wxModalDialogHookExitGuard>(dialog.get());
            }
            // Update serves the dialog's events; false once its button was
            // pressed. The copy stops before its next file.
            if (!dialog->Update(static_cast<int>(done), text)) {
                progress.Stop();
            }
        } else {
            // Only the dialog (when there is one) takes input meanwhile.
            wxTheApp->SafeYieldFor(dialog.get(), wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
        }
        wxMilliSleep(20);
    }
    worker.join();
    return result;
}
