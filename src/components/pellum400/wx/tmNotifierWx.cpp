/*
 * Passes what the engine reports to the user-interface thread by queuing events and calls, so that
 * the reporting thread touches no window itself. The targets and handlers are shared state under
 * mutex_: setting them and posting to them exclude each other, so once Detach returns nothing more
 * is posted to the old frame or pane.
 */
#include "components/pellum400/wx/tmNotifierWx.h"

#include <wx/app.h>

#include "components/pellum400/wx/tmLibraryEvent.h"
#include "components/pellum400/wx/tmResultPane.h"

namespace pellum {

void CtmNotifierWx::Attach(wxEvtHandler* frame, CtmResultPane* pane) {
    std::lock_guard<std::mutex> lock(mutex_);
    frame_ = frame;
    pane_ = pane;
}

void CtmNotifierWx::Notify(int code) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (frame_ != nullptr) {
        // The pane goes as a wxWindow pointer, since the payload is a bare void* and must be cast
        // back to the same type.
        TmPostLibraryEvent(*frame_, kTmSearchNotifyName, static_cast<uintptr_t>(code),
                           static_cast<wxWindow*>(pane_));
    }
}

void CtmNotifierWx::OnRebuildWanted(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    rebuildWanted_ = std::move(handler);
}

void CtmNotifierWx::RebuildWanted() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rebuildWanted_ && wxTheApp != nullptr) {
        wxTheApp->CallAfter(rebuildWanted_);
    }
}

void CtmNotifierWx::OnMemoriesInUse(std::function<void(const std::vector<std::string>&)> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    memoriesInUse_ = std::move(handler);
}

void CtmNotifierWx::MemoriesInUse(std::vector<std::string> files) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (memoriesInUse_ && wxTheApp != nullptr) {
        // The queued call owns copies of the handler and the list, so replacing the handler later
        // does not stop it.
        wxTheApp->CallAfter(
            [handler = memoriesInUse_, files = std::move(files)] { handler(files); });
    }
}

void CtmNotifierWx::ShowResults(std::vector<TmResultRow> rows, std::vector<std::string> inUse) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (pane_ != nullptr) {
        // Queued on the pane itself: a pane destroyed before the call drops it.
        CtmResultPane* pane = pane_;
        pane->CallAfter([pane, rows = std::move(rows), inUse = std::move(inUse)]() mutable {
            pane->ShowInUse(inUse);
            pane->SetRows(std::move(rows));
        });
    }
}

}  // namespace pellum
