#include "platform/wx/inputMethodWx.h"

#include <glib-object.h>

namespace platwx {

namespace {

// The toolkit keeps a window's input context to itself; a class of its own
// may name it.
struct ContextOf : wxWindow {
    static GtkIMContext* wxWindow::*Member() { return &ContextOf::m_imContext; }
};

}  // namespace

InputMethodWatch::InputMethodWatch(wxWindow& window) : window_(window) {
    window_.Bind(wxEVT_CREATE, &InputMethodWatch::OnCreated, this);
    Attach();
}

InputMethodWatch::~InputMethodWatch() {
    window_.Unbind(wxEVT_CREATE, &InputMethodWatch::OnCreated, this);
    if (context_ != nullptr) {
        g_signal_handler_disconnect(context_, started_);
        g_signal_handler_disconnect(context_, ended_);
    }
}

void InputMethodWatch::Attach() {
    GtkIMContext* context = window_.*ContextOf::Member();
    if (context == nullptr || context == context_) {
        return;
    }
    context_ = context;
    started_ =
        g_signal_connect(context_, "preedit-start", G_CALLBACK(&InputMethodWatch::OnStart), this);
    ended_ = g_signal_connect(context_, "preedit-end", G_CALLBACK(&InputMethodWatch::OnEnd), this);
}

// The toolkit makes the context when it realizes the window, and then says
// the window was created.
void InputMethodWatch::OnCreated(wxWindowCreateEvent& event) {
    if (event.GetWindow() == &window_) {
        Attach();
    }
    event.Skip();
}

void InputMethodWatch::OnStart(GtkIMContext*, void* self) {
    static_cast<InputMethodWatch*>(self)->open_ = true;
}

void InputMethodWatch::OnEnd(GtkIMContext*, void* self) {
    static_cast<InputMethodWatch*>(self)->open_ = false;
}

}  // namespace platwx
