#include "platform/wx/focusInFrameWx.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <map>

namespace platwx {

namespace {

// The window each inactive frame gives the focus to when it is activated.
std::map<wxTopLevelWindow*, wxWeakRef<wxWindow>>& Pending() {
    static std::map<wxTopLevelWindow*, wxWeakRef<wxWindow>> pending;
    return pending;
}

bool g_activating = false;

void OnFrameActivate(wxActivateEvent& event);
void OnFrameDestroy(wxWindowDestroyEvent& event);

void Forget(wxTopLevelWindow* frame) {
    if (Pending().erase(frame) != 0) {
        frame->Unbind(wxEVT_ACTIVATE, &OnFrameActivate);
        frame->Unbind(wxEVT_DESTROY, &OnFrameDestroy);
    }
}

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
    Forget(frame);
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
        Forget(frame);
    }
}

}  // namespace

void FocusInFrame(wxWindow& window) {
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&window));
    if (frame == nullptr || g_activating || frame->IsActive()) {
        if (frame != nullptr) {
            Forget(frame);
        }
        window.SetFocus();
        return;
    }
    if (Pending().insert_or_assign(frame, wxWeakRef<wxWindow>(&window)).second) {
        frame->Bind(wxEVT_ACTIVATE, &OnFrameActivate);
        frame->Bind(wxEVT_DESTROY, &OnFrameDestroy);
    }
}

}  // namespace platwx
