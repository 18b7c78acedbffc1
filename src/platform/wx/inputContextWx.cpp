#include "platform/wx/inputContextWx.h"

#include <glib-object.h>

#include "platform/wx/gtkCallWx.h"

namespace platwx {

namespace {

// GDK's GdkRectangle and the event types of a key.
struct Rectangle {
    int x;
    int y;
    int width;
    int height;
};
constexpr int kKeyPress = 8;
constexpr int kKeyRelease = 9;

struct GtkCalls {
    GtkIMContext* (*newContext)() = LoadedGtkCall<decltype(newContext)>("gtk_im_multicontext_new");
    void (*setClientWindow)(GtkIMContext*, void*) =
        LoadedGtkCall<decltype(setClientWindow)>("gtk_im_context_set_client_window");
    void (*setUsePreedit)(GtkIMContext*, gboolean) =
        LoadedGtkCall<decltype(setUsePreedit)>("gtk_im_context_set_use_preedit");
    gboolean (*filterKey)(GtkIMContext*, void*) =
        LoadedGtkCall<decltype(filterKey)>("gtk_im_context_filter_keypress");
    void (*focusIn)(GtkIMContext*) = LoadedGtkCall<decltype(focusIn)>("gtk_im_context_focus_in");
    void (*focusOut)(GtkIMContext*) = LoadedGtkCall<decltype(focusOut)>("gtk_im_context_focus_out");
    void (*reset)(GtkIMContext*) = LoadedGtkCall<decltype(reset)>("gtk_im_context_reset");
    void (*setCursorLocation)(GtkIMContext*, const Rectangle*) =
        LoadedGtkCall<decltype(setCursorLocation)>("gtk_im_context_set_cursor_location");
    void (*preeditString)(GtkIMContext*, char**, void**, int*) =
        LoadedGtkCall<decltype(preeditString)>("gtk_im_context_get_preedit_string");
    int (*eventType)(const void*) = LoadedGtkCall<decltype(eventType)>("gdk_event_get_event_type");
    unsigned (*installKeySnooper)(int (*)(GtkWidget*, void*, void*), void*) =
        LoadedGtkCall<decltype(installKeySnooper)>("gtk_key_snooper_install");
    void (*removeKeySnooper)(unsigned) =
        LoadedGtkCall<decltype(removeKeySnooper)>("gtk_key_snooper_remove");
    gboolean (*isAncestor)(GtkWidget*, GtkWidget*) =
        LoadedGtkCall<decltype(isAncestor)>("gtk_widget_is_ancestor");
    gboolean (*isFocus)(GtkWidget*) = LoadedGtkCall<decltype(isFocus)>("gtk_widget_is_focus");

    bool Complete() const {
        return newContext != nullptr && setClientWindow != nullptr && setUsePreedit != nullptr &&
               filterKey != nullptr && focusIn != nullptr && focusOut != nullptr &&
               reset != nullptr && setCursorLocation != nullptr && preeditString != nullptr &&
               eventType != nullptr && installKeySnooper != nullptr &&
               removeKeySnooper != nullptr && isAncestor != nullptr && isFocus != nullptr;
    }
};

const GtkCalls& Gtk() {
    static const GtkCalls calls;
    return calls;
}

}  // namespace

InputContext::InputContext(wxWindow& window, Handlers handlers)
    : window_(window), handlers_(std::move(handlers)) {
    // A native control composes through its own context; a process without
    // GTK has no input method.
    if (window_.m_wxwindow == nullptr || !Gtk().Complete()) {
        return;
    }
    context_ = Gtk().newContext();
    Gtk().setUsePreedit(context_, TRUE);
    g_signal_connect(context_, "commit", G_CALLBACK(&InputContext::OnCommit), this);
    g_signal_connect(context_, "preedit-start", G_CALLBACK(&InputContext::OnPreeditStart), this);
    g_signal_connect(context_, "preedit-changed", G_CALLBACK(&InputContext::OnPreeditChanged),
                     this);
    g_signal_connect(context_, "preedit-end", G_CALLBACK(&InputContext::OnPreeditEnd), this);
    // "event" comes before the key's own signal, which the toolkit's key
    // handling is connected to.
    widget_ = window_.m_wxwindow;
    keyHandler_ = g_signal_connect(widget_, "event", G_CALLBACK(&InputContext::OnEvent), this);
    unrealizeHandler_ =
        g_signal_connect(widget_, "unrealize", G_CALLBACK(&InputContext::OnUnrealize), this);
    window_.Bind(wxEVT_CREATE, &InputContext::OnCreated, this);
    window_.Bind(wxEVT_SET_FOCUS, &InputContext::OnFocus, this);
    window_.Bind(wxEVT_KILL_FOCUS, &InputContext::OnFocus, this);
    Realized();
}

InputContext::~InputContext() {
    if (context_ == nullptr) {
        return;
    }
    window_.Unbind(wxEVT_CREATE, &InputContext::OnCreated, this);
    window_.Unbind(wxEVT_SET_FOCUS, &InputContext::OnFocus, this);
    window_.Unbind(wxEVT_KILL_FOCUS, &InputContext::OnFocus, this);
    if (keySnooper_ != 0) {
        Gtk().removeKeySnooper(keySnooper_);
    }
    g_signal_handler_disconnect(widget_, keyHandler_);
    g_signal_handler_disconnect(widget_, unrealizeHandler_);
    // The input method's module may hold the context beyond this.
    g_signal_handlers_disconnect_by_data(context_, this);
    Gtk().setClientWindow(context_, nullptr);
    g_object_unref(context_);
}

// The toolkit makes its own context as it realizes the window, and then says
// the window was created.
void InputContext::Realized() {
    GdkWindow* drawing = window_.GTKGetDrawingWindow();
    if (drawing == nullptr) {
        return;
    }
    if (window_.m_imContext != nullptr) {
        g_object_unref(window_.m_imContext);
        window_.m_imContext = nullptr;
    }
    Gtk().setClientWindow(context_, drawing);
    // The input method's module, loaded as the context above got its client,
    // hands every key to the context last told it has the keyboard, from a
    // snooper of its own that sees the key before any window does, the grab
    // of an open menu's too. Snoopers run newest first: ours comes before it
    // and tells the context where this key goes.
    if (keySnooper_ == 0) {
        keySnooper_ = Gtk().installKeySnooper(&InputContext::OnKeySnooped, this);
    }
}

void InputContext::Unrealized() {
    Gtk().setClientWindow(context_, nullptr);
}

void InputContext::OnCreated(wxWindowCreateEvent& event) {
    if (event.GetWindow() == &window_) {
        Realized();
    }
    event.Skip();
}

void InputContext::OnFocus(wxFocusEvent& event) {
    SetFocused(event.GetEventType() == wxEVT_SET_FOCUS);
    event.Skip();
}

void InputContext::SetFocused(bool focused) {
    if (focused == focused_) {
        return;
    }
    focused_ = focused;
    if (focused) {
        Gtk().focusIn(context_);
        TellCaret();
    } else {
        Gtk().focusOut(context_);
    }
}

// A menu, a pop-up or a modal dialog that has the keyboard is the grab the
// key goes to; the window's focus events come only after such a change, if
// at all (an open menu leaves the focus where it was).
bool InputContext::KeyComesHere(GtkWidget* grabWidget) const {
    return (grabWidget == widget_ || Gtk().isAncestor(widget_, grabWidget)) &&
           Gtk().isFocus(widget_);
}

void InputContext::SetCaret(int x, int y, int height) {
    caretX_ = x;
    caretY_ = y;
    caretHeight_ = height;
    TellCaret();
}

void InputContext::TellCaret() {
    if (context_ == nullptr) {
        return;
    }
    const Rectangle caret{caretX_, caretY_, 1, caretHeight_};
    Gtk().setCursorLocation(context_, &caret);
}

void InputContext::Reset() {
    if (context_ != nullptr) {
        Gtk().reset(context_);
    }
}

void InputContext::ReadPreedit() {
    char* text = nullptr;
    int cursor = 0;
    Gtk().preeditString(context_, &text, nullptr, &cursor);
    preedit_ = wxString::FromUTF8(text != nullptr ? text : "");
    preeditCursor_ = cursor;
    g_free(text);
}

int InputContext::OnEvent(GtkWidget*, void* event, void* self) {
    const int type = Gtk().eventType(event);
    if (type != kKeyPress && type != kKeyRelease) {
        return FALSE;
    }
    return Gtk().filterKey(static_cast<InputContext*>(self)->context_, event);
}

// Only a press gives the keyboard back: the release of the key that chose a
// menu's item comes here before the dialog the item opens has the keyboard,
// and the input method would hand it back to this context after the dialog's
// field had taken it.
int InputContext::OnKeySnooped(GtkWidget* grabWidget, void* event, void* self) {
    auto* context = static_cast<InputContext*>(self);
    if (!context->KeyComesHere(grabWidget)) {
        context->SetFocused(false);
    } else if (Gtk().eventType(event) == kKeyPress) {
        context->SetFocused(true);
    }
    return FALSE;
}

void InputContext::OnUnrealize(GtkWidget*, void* self) {
    static_cast<InputContext*>(self)->Unrealized();
}

void InputContext::OnCommit(GtkIMContext*, const char* text, void* self) {
    static_cast<InputContext*>(self)->handlers_.commit(wxString::FromUTF8(text));
}

void InputContext::OnPreeditStart(GtkIMContext*, void* self) {
    auto* context = static_cast<InputContext*>(self);
    context->open_ = true;
    context->ReadPreedit();
    context->handlers_.preeditChanged();
}

void InputContext::OnPreeditChanged(GtkIMContext*, void* self) {
    auto* context = static_cast<InputContext*>(self);
    context->ReadPreedit();
    context->handlers_.preeditChanged();
}

void InputContext::OnPreeditEnd(GtkIMContext*, void* self) {
    auto* context = static_cast<InputContext*>(self);
    context->open_ = false;
    context->preedit_.clear();
    context->preeditCursor_ = 0;
    context->handlers_.preeditChanged();
}

}  // namespace platwx
