#include "platform/wx/messageButtonsWx.h"

#include <glib-object.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include "platform/wx/gtkCallWx.h"

namespace {

// Control, Alt, Super and Meta: a key held with them is not a plain letter.
constexpr unsigned kCommandModifiers = (1u << 2) | (1u << 3) | (1u << 26) | (1u << 28);

// A plain key that a button's label marks presses that button.
gboolean OnMessageBoxKey(GObject* window, void* event, gpointer) {
    using EventValue = gboolean (*)(const void*, guint*);
    using ToLower = guint (*)(guint);
    using WindowModifier = guint (*)(GObject*);
    using Activate = gboolean (*)(GObject*, guint, guint);
    static const auto keyvalOf = platwx::LoadedGtkCall<EventValue>("gdk_event_get_keyval");
    static const auto stateOf = platwx::LoadedGtkCall<EventValue>("gdk_event_get_state");
    static const auto toLower = platwx::LoadedGtkCall<ToLower>("gdk_keyval_to_lower");
    static const auto modifierOf =
        platwx::LoadedGtkCall<WindowModifier>("gtk_window_get_mnemonic_modifier");
    static const auto activate = platwx::LoadedGtkCall<Activate>("gtk_window_mnemonic_activate");
    guint keyval = 0;
    guint state = 0;
    if (keyvalOf == nullptr || stateOf == nullptr || toLower == nullptr || modifierOf == nullptr ||
        activate == nullptr || !keyvalOf(event, &keyval) || !stateOf(event, &state) ||
        (state & kCommandModifiers) != 0) {
        return FALSE;
    }
    return activate(window, toLower(keyval), modifierOf(window));
}

// GTK places a box from where it last knew its owner to be, which at the
// start is the screen's corner: once shown, the box goes over the middle of
// the owner as it now is.
void CentreOnOwner(wxMessageDialog& box) {
    using WindowSize = void (*)(void*, int*, int*);
    using MoveWindow = void (*)(void*, int, int);
    static const auto sizeOf = platwx::LoadedGtkCall<WindowSize>("gtk_window_get_size");
    static const auto move = platwx::LoadedGtkCall<MoveWindow>("gtk_window_move");
    const wxWindow* owner = box.GetParent();
    if (sizeOf == nullptr || move == nullptr || owner == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    sizeOf(box.GetHandle(), &width, &height);
    const wxRect area = owner->GetScreenRect();
    move(box.GetHandle(), area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

}  // namespace

namespace platwx {

void JapaneseButtons(wxMessageDialog& dialog) {
    const wxString yes = wxString::FromUTF8("はい(&Y)");
    const wxString no = wxString::FromUTF8("いいえ(&N)");
    const wxString cancel = wxString::FromUTF8("キャンセル");
    const wxString ok = wxString::FromUTF8("OK");
    // Each setter only takes labels for buttons the style has.
    const long style = dialog.GetMessageDialogStyle();
    if ((style & wxYES_NO) != 0) {
        if ((style & wxCANCEL) != 0) {
            dialog.SetYesNoCancelLabels(yes, no, cancel);
        } else {
            dialog.SetYesNoLabels(yes, no);
        }
    } else if ((style & wxCANCEL) != 0) {
        dialog.SetOKCancelLabels(ok, cancel);
    } else {
        dialog.SetOKLabel(ok);
    }
    // GTK makes the box's window when it is shown; the window's loop then
    // runs this.
    if (wxTheApp != nullptr) {
        wxWeakRef<wxMessageDialog> box(&dialog);
        wxTheApp->CallAfter([box] {
            if (box && box->GetHandle() != nullptr) {
                g_signal_connect(box->GetHandle(), "key-press-event", G_CALLBACK(OnMessageBoxKey),
                                 nullptr);
                CentreOnOwner(*box);
            }
        });
    }
}

int MessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
    // wxMessageBox's own default icon when the style names none.
    if ((style & (wxICON_MASK | wxICON_NONE)) == 0) {
        style |= (style & wxYES) != 0 ? wxICON_QUESTION : wxICON_INFORMATION;
    }
    wxMessageDialog dialog(parent, text, caption, style);
    JapaneseButtons(dialog);
    switch (dialog.ShowModal()) {
        case wxID_YES:
            return wxYES;
        case wxID_NO:
            return wxNO;
        case wxID_OK:
            return wxOK;
        default:
            return wxCANCEL;
    }
}

}  // namespace platwx
