#include "platform/wx/userInputWaitsWx.h"

#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <glib-object.h>

#include "platform/wx/gtkCallWx.h"

namespace platwx {
namespace {

// GDK's event types of a press (GdkEventType).
constexpr int kGdkButtonPress = 4;
constexpr int kGdkKeyPress = 8;

// The X connection's input extension, whose generic events carry GTK's
// key and button presses.
struct Presses {
    int inputOpcode = -1;
    bool seen = false;
};

// Notes a press and keeps every event where it is.
Bool NotePress(Display*, XEvent* event, XPointer arg) {
    auto* presses = reinterpret_cast<Presses*>(arg);
    const bool inputEvent =
        event->type == GenericEvent && event->xcookie.extension == presses->inputOpcode &&
        (event->xcookie.evtype == XI_KeyPress || event->xcookie.evtype == XI_ButtonPress);
    presses->seen =
        presses->seen || inputEvent || event->type == KeyPress || event->type == ButtonPress;
    return False;
}

// The first event GDK has taken from the connection but not given out yet.
bool GdkHoldsPress(void* display) {
    using PeekEvent = void* (*)(void*);
    using EventType = int (*)(const void*);
    using FreeEvent = void (*)(void*);
    static const auto peek = LoadedGtkCall<PeekEvent>("gdk_display_peek_event");
    static const auto type = LoadedGtkCall<EventType>("gdk_event_get_event_type");
    static const auto release = LoadedGtkCall<FreeEvent>("gdk_event_free");
    if (peek == nullptr || type == nullptr || release == nullptr) {
        return false;
    }
    void* event = peek(display);
    if (event == nullptr) {
        return false;
    }
    const int kind = type(event);
    release(event);
    return kind == kGdkKeyPress || kind == kGdkButtonPress;
}

}  // namespace

bool UserInputWaits() {
    using DefaultDisplay = void* (*)();
    using X11DisplayType = GType (*)();
    using XDisplayOf = Display* (*)(void*);
    static const auto defaultDisplay = LoadedGtkCall<DefaultDisplay>("gdk_display_get_default");
    static const auto x11DisplayType = LoadedGtkCall<X11DisplayType>("gdk_x11_display_get_type");
    static const auto xDisplayOf = LoadedGtkCall<XDisplayOf>("gdk_x11_display_get_xdisplay");
    if (defaultDisplay == nullptr || x11DisplayType == nullptr || xDisplayOf == nullptr) {
        return false;
    }
    void* display = defaultDisplay();
    if (display == nullptr ||
        !g_type_check_instance_is_a(static_cast<GTypeInstance*>(display), x11DisplayType())) {
        return false;
    }
    if (GdkHoldsPress(display)) {
        return true;
    }
    Display* connection = xDisplayOf(display);
    // The opcode is asked of the server once per connection: the question
    // is a round trip.
    static Display* asked = nullptr;
    static int inputOpcode = -1;
    if (connection != asked) {
        int firstEvent = 0;
        int firstError = 0;
        if (XQueryExtension(connection, "XInputExtension", &inputOpcode, &firstEvent,
                            &firstError) == False) {
            inputOpcode = -1;
        }
        asked = connection;
    }
    Presses presses;
    presses.inputOpcode = inputOpcode;
    XEvent unused;
    XCheckIfEvent(connection, &unused, NotePress, reinterpret_cast<XPointer>(&presses));
    return presses.seen;
}

}  // namespace platwx
