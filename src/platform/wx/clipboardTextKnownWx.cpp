#include "platform/wx/clipboardTextKnownWx.h"

#include <glib-object.h>
#include <wx/app.h>

#include "platform/wx/gtkCallWx.h"

namespace plat {

namespace {

// An answer on a display that reports no owner changes stands this long:
// less than it takes to go from copying elsewhere to opening a menu here.
constexpr std::chrono::milliseconds kUnwatchedAnswerLife{300};

// GDK's predefined atom of the CLIPBOARD selection.
void* ClipboardSelectionAtom() {
    return reinterpret_cast<void*>(std::uintptr_t{69});
}

}  // namespace

ClipboardTextKnown& ClipboardTextKnown::Get() {
    static ClipboardTextKnown known;
    return known;
}

ClipboardTextKnown::ClipboardTextKnown() {
    using ClipboardGetFn = gpointer (*)(gpointer selection);
    using DisplayGetDefaultFn = gpointer (*)();
    using RequestNotificationFn = gboolean (*)(gpointer display, gpointer selection);
    const auto clipboardGet = platwx::LoadedGtkCall<ClipboardGetFn>("gtk_clipboard_get");
    const auto displayGetDefault =
        platwx::LoadedGtkCall<DisplayGetDefaultFn>("gdk_display_get_default");
    const auto requestNotification =
        platwx::LoadedGtkCall<RequestNotificationFn>("gdk_display_request_selection_notification");
    if (clipboardGet != nullptr && displayGetDefault != nullptr && requestNotification != nullptr) {
        gpointer clipboard = clipboardGet(ClipboardSelectionAtom());
        gpointer display = displayGetDefault();
        if (clipboard != nullptr && display != nullptr &&
            requestNotification(display, ClipboardSelectionAtom()) != FALSE) {
            g_signal_connect(clipboard, "owner-change", G_CALLBACK(OnOwnerChange), this);
            seesOwnerChanges_ = true;
        }
    }
    // Another program's copy may have gone unreported while the program was
    // in the background.
    if (wxTheApp != nullptr) {
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, [this](wxActivateEvent& event) {
            if (event.GetActive()) {
                Forget();
            }
            event.Skip();
        });
    }
}

void ClipboardTextKnown::OnOwnerChange(void* /*clipboard*/, void* /*event*/, void* self) {
    static_cast<ClipboardTextKnown*>(self)->Forget();
}

std::optional<bool> ClipboardTextKnown::Answer() const {
    if (!hasText_ || learnedAt_.events != events_) {
        return std::nullopt;
    }
    if (!seesOwnerChanges_ &&
        std::chrono::steady_clock::now() - learnedAt_.at > kUnwatchedAnswerLife) {
        return std::nullopt;
    }
    return hasText_;
}

ClipboardTextKnown::Stamp ClipboardTextKnown::Now() const {
    return Stamp{events_, std::chrono::steady_clock::now()};
}

void ClipboardTextKnown::Learn(bool hasText, Stamp askedAt) {
    hasText_ = hasText;
    learnedAt_ = askedAt;
}

void ClipboardTextKnown::Forget() {
    ++events_;
    hasText_.reset();
}

}  // namespace plat
