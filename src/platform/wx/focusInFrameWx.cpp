#include "platform/wx/focusInFrameWx.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <map>
#include <set>

namespace platwx {

namespace {

// The window each inactive frame gives the focus to when it is activated.
std::map<wxTopLevelWindow*, wxWeakRef<wxWindow>>& Pending() {
    static std::map<wxTopLevelWindow*, wxWeakRef<wxWindow>> pending;
    return pending;
}

// The frames that carry this file's handlers. The handlers stay bound for
// the frame's life: unbound from inside its own dispatch, before the focus
// sends the frame further events, the toolkit's table of the frame shrank
// under the walk that called them, and the walk read past its end.
std::set<wxTopLevelWindow*>& Watched() {
    static std::set<wxTopLevelWindow*> watched;
    return watched;
}

bool g_activating = false;

void OnFrameActivate(wxActivateEvent& event) {
    event.Skip();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
    if (!event.GetActive() || frame == nullptr) {
        return;
    }
    const auto found = Pending().find(frame);
    if (found == Pending().end()) {
        return;
    }
    wxWindow* window = found->second.get();
    Pending().erase(found);
    if (window != nullptr) {
        // The frame is the active one now, whatever it answers yet; a window
        // that passes the focus on to a child asks here again.
        const bool was = g_activating;
        g_activating = true;
        window->SetFocus();
        g_activating = was;
    }
}

void OnFrameDestroy(wxWindowDestroyEvent& event) {
    event.Skip();
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
        frame != nullptr && event.GetWindow() == frame) {
        Pending().erase(frame);
        Watched().erase(frame);
    }
}

}  // namespace

void FocusInFrame(wxWindow& window) {
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (frame == nullptr || g_activating || frame->IsActive()) {
        if (frame != nullptr) {
            Pending().erase(frame);
        }
        window.SetFocus();
        return;
    }
    Pending().insert_or_assign(frame, wxWeakRef<wxWindow>(&window));
    if (Watched().insert(frame).second) {
        frame->Bind(wxEVT_ACTIVATE, &OnFrameActivate);
        frame->Bind(wxEVT_DESTROY, &OnFrameDestroy);
    }
}

}  // namespace platwx
