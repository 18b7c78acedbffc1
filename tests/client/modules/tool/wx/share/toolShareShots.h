// Helpers of the shared-files window tests: where pictures go, letting the
// toolkit settle, and running a modal dialog with a script that drives it.
#pragma once

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace toolshare {

inline std::string ShotPath(const std::string& name) {
    const char* folder = std::getenv("TOOL_SHOTS");
    return (folder != nullptr ? std::string(folder)
                              : std::filesystem::temp_directory_path().string()) +
           "/" + name;
}

inline void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

// A click on the dialog's button, as the user's.
inline void Click(wxDialog& dialog, int id) {
    auto* button = wxDynamicCast(dialog.FindWindow(id), wxButton);
    if (button == nullptr || !button->IsEnabled()) {
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// Shows the dialog modally and runs script once it is up; a dialog the
// script left open is cancelled. The modal result.
inline int RunModal(wxDialog& dialog, const std::function<void()>& script) {
    wxTheApp->CallAfter([&dialog, script] {
        Settle();
        script();
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_CANCEL);
        }
    });
    return dialog.ShowModal();
}

}  // namespace toolshare
