#include "platform/wx/dialogWx.h"

#include <glib-object.h>
#include <wx/button.h>

#include "platform/wx/sjisWxText.h"

namespace {

// Whether widget is the button GTK puts inside a choice list (a GtkComboBox)
// to show the choice and open the list.
bool IsChoiceListButton(GObject* widget) {
    const GType button = g_type_from_name("GtkToggleButton");
    const GType combo = g_type_from_name("GtkComboBox");
    if (button == 0 || combo == 0 || !g_type_is_a(G_OBJECT_TYPE(widget), button)) {
        return false;
    }
    GObject* ancestor = nullptr;
    g_object_get(widget, "parent", &ancestor, nullptr);
    while (ancestor != nullptr && !g_type_is_a(G_OBJECT_TYPE(ancestor), combo)) {
        GObject* next = nullptr;
        g_object_get(ancestor, "parent", &next, nullptr);
        g_object_unref(ancestor);
        ancestor = next;
    }
    if (ancestor == nullptr) {
        return false;
    }
    g_object_unref(ancestor);
    return true;
}

// GTK gives Enter to the focused widget instead of the window's default one
// when the focused widget "receives default", as a choice list's button does:
// Enter then opened the list. With a default button in the dialog, the list's
// button leaves Enter to it; Space and Alt+Down still open the list, and Enter
// in an open list still picks the item.
void OnGtkSetFocus(GObject* /*window*/, GObject* focus, gpointer data) {
    if (focus == nullptr || !IsChoiceListButton(focus)) {
        return;
    }
    const auto* dialog = static_cast<const platwx::Dialog*>(data);
    const gboolean receivesDefault = dialog->GetDefaultItem() == nullptr ? TRUE : FALSE;
    g_object_set(focus, "receives-default", receivesDefault, nullptr);
}

}  // namespace

namespace platwx {

Dialog::Dialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style) {
    g_signal_connect(GetHandle(), "set-focus", G_CALLBACK(OnGtkSetFocus), this);
}

Dialog::~Dialog() {
    g_signal_handlers_disconnect_by_data(GetHandle(), this);
}

wxStdDialogButtonSizer* Dialog::ButtonRow(unsigned buttons, const wxString& okLabel,
                                          const wxString& cancelLabel, wxWindowID okId) {
    auto* row = new wxStdDialogButtonSizer();
    if ((buttons & kButtonOk) != 0) {
        auto* ok = new wxButton(this, okId, okLabel.empty() ? plat::WxLiteral("OK") : okLabel);
        ok->SetDefault();
        row->SetAffirmativeButton(ok);
        SetAffirmativeId(okId);
    }
    if ((buttons & (kButtonCancel | kButtonClose)) != 0) {
        const char* label = (buttons & kButtonClose) != 0 ? "閉じる" : "キャンセル";
        row->AddButton(new wxButton(this, wxID_CANCEL,
                                    cancelLabel.empty() ? plat::WxLiteral(label) : cancelLabel));
        SetEscapeId(wxID_CANCEL);
    }
    row->Realize();
    return row;
}

void Dialog::SetContent(wxSizer* content, wxSizer* buttons) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND | wxALL, Margin());
    if (buttons != nullptr) {
        top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Margin());
    }
    SetSizerAndFit(top);
}

void Dialog::SetContentBesideButtons(wxSizer* content, wxSizer* buttonColumn) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(content, 1, wxEXPAND | wxRIGHT, Margin());
    row->Add(buttonColumn);
    SetContent(row, nullptr);
}

}  // namespace platwx
