/*
 * Lets the active event loop handle UI events only, and runs the review dialog over the
 * application's top window, not over the owner passed in.
 */
#include "client/modules/gramcheck/wx/gcWindowsWx.h"

#include <wx/app.h>
#include <wx/evtloop.h>

#include "client/modules/gramcheck/gcReview.h"
#include "client/modules/gramcheck/wx/gcReviewDlg.h"

void CgcWindowsWx::PumpOne() {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
    }
}

int CgcWindowsWx::RunReview(CgcReview& review, MsgOwnerWindow) {
    // A failed start shows nothing and lets the check go on.
    if (!review.Start()) {
        return kGcReviewNext;
    }
    CgcReviewDlg dialog(wxTheApp->GetTopWindow(), review, helpFolder_);
    return dialog.ShowModal();
}
