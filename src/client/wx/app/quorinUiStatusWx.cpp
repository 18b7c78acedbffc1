/*
 * Shows the wait cursor and the status line for callers on any thread. A call from a worker thread
 * is queued to the main thread and repeated there, so levels_ and the windows are touched only on
 * the main thread. Waits nest, and the destructor ends those still open.
 */
#include "client/wx/app/quorinUiStatusWx.h"

#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <string>

#include "platform/codePage.h"

namespace {

bool AnyWindowShown() {
    for (const wxWindow* window : wxTopLevelWindows) {
        if (window->IsShown()) {
            return true;
        }
    }
    return false;
}

}  // namespace

CquorinUiStatusWx::CquorinUiStatusWx(wxFrame& frame) : frame_(frame) {}

CquorinUiStatusWx::~CquorinUiStatusWx() {
    EndAllWaits();
}

void CquorinUiStatusWx::WaitCursor(int delta) {
    if (!wxThread::IsMain()) {
        // The weak pointer expires with this object, so a queued call that arrives later does
        // nothing.
        frame_.CallAfter([this, alive = std::weak_ptr<bool>(alive_), delta] {
            if (!alive.expired()) {
                WaitCursor(delta);
            }
        });
        return;
    }
    if (delta > 0) {
        const bool seen = AnyWindowShown();
        // Each level remembers whether it changed the cursor. A wait begun before any window shows
        // stores false, and its end then leaves the cursor alone even if a window has appeared
        // since.
        levels_.push_back(seen);
        if (seen) {
            wxBeginBusyCursor();
        }
    } else if (delta < 0 && !levels_.empty()) {
        if (levels_.back()) {
            wxEndBusyCursor();
        }
        levels_.pop_back();
    }
}

void CquorinUiStatusWx::StatusText(std::string_view text) {
    if (!wxThread::IsMain()) {
        // The view's characters may be gone when the queued call runs, so it carries its own copy.
        frame_.CallAfter([this, alive = std::weak_ptr<bool>(alive_), copy = std::string(text)] {
            if (!alive.expired()) {
                StatusText(copy);
            }
        });
        return;
    }
    wxStatusBar* bar = frame_.GetStatusBar();
    if (bar == nullptr) {
        return;
    }
    // The editor clears the line at every caret move: set it only when it
    // changes.
    const wxString shown = wxString::FromUTF8(plat::Utf8FromSjis(text));
    if (bar->GetStatusText(0) != shown) {
        bar->SetStatusText(shown, 0);
    }
}

void CquorinUiStatusWx::EndAllWaits() {
    while (!levels_.empty()) {
        WaitCursor(-1);
    }
}
