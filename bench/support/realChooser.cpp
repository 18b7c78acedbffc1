#include "support/realChooser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/wx/gtkCallWx.h"

extern char** environ;

namespace benchsupport {
namespace {

using Clock = RealChooser::Clock;
using namespace std::chrono_literals;

// The picture the screen shows of the window, as a hash; 0 while the window
// is not on the screen. Read from the root window: the window's own picture
// cannot be read where it reaches past the screen's edge.
uint64_t Picture(Display* x, Window window) {
    XWindowAttributes shape;
    if (XGetWindowAttributes(x, window, &shape) == 0 || shape.map_state != IsViewable) {
        return 0;
    }
    int left = 0;
    int top = 0;
    Window child = 0;
    XTranslateCoordinates(x, window, shape.root, 0, 0, &left, &top, &child);
    const int right = std::min(left + shape.width, WidthOfScreen(shape.screen));
    const int bottom = std::min(top + shape.height, HeightOfScreen(shape.screen));
    left = std::max(left, 0);
    top = std::max(top, 0);
    if (right <= left || bottom <= top) {
        return 0;
    }
    XImage* image = XGetImage(x, shape.root, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    uint64_t hash = 1469598103934665603u;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
    for (size_t i = 0; i < bytes; ++i) {
        hash = (hash ^ static_cast<unsigned char>(image->data[i])) * 1099511628211u;
    }
    XDestroyImage(image);
    return hash == 0 ? 1 : hash;
}

// Waits until the window is on the screen and its picture has not changed
// for half a second (the chooser reads its folder after it shows).
bool WaitSettled(Display* x, Window window, Clock::duration limit) {
    const Clock::time_point end = Clock::now() + limit;
    uint64_t last = 0;
    Clock::time_point since = Clock::now();
    while (Clock::now() < end) {
        const uint64_t now = Picture(x, window);
        if (now != last) {
            last = now;
            since = Clock::now();
        } else if (now != 0 && Clock::now() - since >= 500ms) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// Waits for the window to leave the screen (unmapped or destroyed); false
// after limit.
bool WaitLeft(Display* x, Window window, Clock::duration limit) {
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if ((event.type == UnmapNotify || event.type == DestroyNotify) &&
                event.xany.window == window) {
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left <= 0ms) {
            return false;
        }
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 100)));
    }
}

// Presses a key with real X input, to the window holding the keyboard.
bool PressKey(const char* key) {
    char program[] = "xdotool";
    char verb[] = "key";
    std::string name = key;
    char* argv[] = {program, verb, name.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

RealChooser::~RealChooser() {
    if (keys_.joinable()) {
        keys_.join();
    }
}

int RealChooser::Enter(wxDialog* dialog) {
    auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
    if (chooser == nullptr || shown_) {
        return wxID_NONE;
    }
    shown_ = true;
    chooser->SetPath(wxString::FromUTF8(path_));
    // Its window exists once the modal run has shown it.
    chooser->CallAfter([this, chooser] {
        using WidgetWindow = void* (*)(void*);
        using WindowXid = unsigned long (*)(void*);
        static const auto widgetWindow =
            platwx::LoadedGtkCall<WidgetWindow>("gtk_widget_get_window");
        static const auto windowXid = platwx::LoadedGtkCall<WindowXid>("gdk_x11_window_get_xid");
        void* window = widgetWindow != nullptr ? widgetWindow(chooser->GetHandle()) : nullptr;
        if (window == nullptr || windowXid == nullptr) {
            std::fprintf(stderr, "the chooser has no X window\n");
            failed_ = true;
            return;
        }
        keys_ = std::thread(&RealChooser::PressReturn, this, windowXid(window));
    });
    return wxID_NONE;
}

void RealChooser::Exit(wxDialog* dialog) {
    if (dynamic_cast<wxFileDialog*>(dialog) != nullptr && keyPressed_.load() != 0 &&
        answered_.load() == 0) {
        Note(answered_);
    }
}

void RealChooser::PressReturn(unsigned long window) {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "no X connection of the keys' own\n");
        failed_ = true;
        return;
    }
    XSelectInput(x, window, StructureNotifyMask);
    XSync(x, False);
    bool left = false;
    // A completion or a folder still loading can take a Return: the chooser
    // stays, and the key is pressed again once it has settled.
    for (int tries = 0; tries < 3 && !left && answered_.load() == 0; ++tries) {
        if (!WaitSettled(x, window, 60s)) {
            std::fprintf(stderr, "the chooser did not settle on the screen\n");
            break;
        }
        XSetInputFocus(x, window, RevertToParent, CurrentTime);
        XSync(x, False);
        Note(keyPressed_);
        if (!PressKey("Return")) {
            std::fprintf(stderr, "xdotool did not press the key (run scripts/setup)\n");
            break;
        }
        left = WaitLeft(x, window, 10s);
    }
    // The program may keep the chooser's window on the screen while it works
    // on: its leaving is waited for as long as the open may take.
    if (!left && answered_.load() != 0) {
        left = WaitLeft(x, window, 300s);
    }
    if (left) {
        Note(leftScreen_);
    } else {
        std::fprintf(stderr, "the chooser did not leave the screen after Return\n");
        failed_ = true;
    }
    XCloseDisplay(x);
}

bool RealChooser::Finish() {
    if (keys_.joinable()) {
        keys_.join();
    }
    if (answered_.load() == 0) {
        std::fprintf(stderr, "the chooser did not answer the program\n");
    }
    return !failed_ && leftScreen_.load() != 0 && answered_.load() != 0;
}

}  // namespace benchsupport
