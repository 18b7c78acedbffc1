/*
 * Defers a pane's drawing: SetStatusText calls DoUpdateStatusText, which only marks the pane for
 * repainting while atNextPaint_ is set.
 */
#include "client/wx/app/quorinStatusBarWx.h"

void CquorinStatusBarWx::SetTextAtNextPaint(const wxString& text, int pane) {
    if (GetStatusText(pane) == text) {
        return;
    }
    atNextPaint_ = true;
    SetStatusText(text, pane);
    atNextPaint_ = false;
}

void CquorinStatusBarWx::DoUpdateStatusText(int pane) {
    if (!atNextPaint_) {
        wxStatusBar::DoUpdateStatusText(pane);
        return;
    }
    wxRect field;
    if (GetFieldRect(pane, field)) {
        RefreshRect(field);
    } else {
        // Without a rectangle for the pane, the whole bar is marked.
        Refresh();
    }
}
