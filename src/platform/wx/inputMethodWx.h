// Whether the input method of a window is open: GTK's input context of the
// window reports when it starts and ends composing (its pre-edit), which is
// when a Japanese input method takes the keys. A window that draws itself
// gets its context when it is realized; a native control has none, and is
// never open.
#pragma once

#include <wx/window.h>

namespace platwx {

class InputMethodWatch {
  public:
    // The window must outlive the watch (a member of the window does).
    explicit InputMethodWatch(wxWindow& window);
    ~InputMethodWatch();
    InputMethodWatch(const InputMethodWatch&) = delete;
    InputMethodWatch& operator=(const InputMethodWatch&) = delete;

    bool IsOpen() const { return open_; }

  private:
    void Attach();
    void OnCreated(wxWindowCreateEvent& event);
    static void OnStart(GtkIMContext* context, void* self);
    static void OnEnd(GtkIMContext* context, void* self);

    wxWindow& window_;
    GtkIMContext* context_ = nullptr;
    unsigned long started_ = 0;
    unsigned long ended_ = 0;
    bool open_ = false;
};

}  // namespace platwx
