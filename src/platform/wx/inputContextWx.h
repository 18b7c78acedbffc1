// The desktop's input method for a window that draws its own text: a GTK
// input context of the window's own. Every key press and release reaches the
// input method before the window's key handling, so while it composes it
// keeps the keys it uses (BackSpace, Return, the arrows) and passes on the
// rest; what it commits arrives as one string, and what it composes (the
// pre-edit) is the window's to draw at its caret, where the context tells the
// input method its candidate window goes. A key that goes elsewhere (to an
// open menu, a pop-up or a dialog that has the keyboard) is not the input
// method's: the context is told so as the key comes.
//
// The toolkit gives such a window a context of its own making that takes the
// keys only after the window's handlers and hands the committed text over a
// character at a time; that one is dropped.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include <functional>

namespace platwx {

class InputContext {
  public:
    struct Handlers {
        // The input method committed text: to go in at the caret.
        std::function<void(const wxString&)> commit;
        // What it composes changed, started or ended.
        std::function<void()> preeditChanged;
    };

    // The window must outlive the context (a member of the window does).
    InputContext(wxWindow& window, Handlers handlers);
    ~InputContext();
    InputContext(const InputContext&) = delete;
    InputContext& operator=(const InputContext&) = delete;

    // The input method composes: the pre-edit is shown.
    bool IsOpen() const { return open_; }
    // The text being composed and the place of its cursor in it
    // (characters).
    const wxString& Preedit() const { return preedit_; }
    int PreeditCursor() const { return preeditCursor_; }

    // The caret in the window's client area: the input method puts its
    // windows by it.
    void SetCaret(int x, int y, int height);
    // Ends the composing without committing (the caret moved under it).
    void Reset();

  private:
    void Realized();
    void Unrealized();
    void OnCreated(wxWindowCreateEvent& event);
    void OnFocus(wxFocusEvent& event);
    void SetFocused(bool focused);
    bool KeyComesHere(GtkWidget* grabWidget) const;
    void ReadPreedit();
    void TellCaret();
    static int OnEvent(GtkWidget* widget, void* event, void* self);
    static int OnKeySnooped(GtkWidget* grabWidget, void* event, void* self);
    static void OnUnrealize(GtkWidget* widget, void* self);
    static void OnCommit(GtkIMContext* context, const char* text, void* self);
    static void OnPreeditStart(GtkIMContext* context, void* self);
    static void OnPreeditChanged(GtkIMContext* context, void* self);
    static void OnPreeditEnd(GtkIMContext* context, void* self);

    wxWindow& window_;
    Handlers handlers_;
    GtkIMContext* context_ = nullptr;
    GtkWidget* widget_ = nullptr;
    unsigned long keyHandler_ = 0;
    unsigned long unrealizeHandler_ = 0;
    unsigned keySnooper_ = 0;
    // The input method is told the window has the keyboard.
    bool focused_ = false;
    bool open_ = false;
    wxString preedit_;
    int preeditCursor_ = 0;
    int caretX_ = 0;
    int caretY_ = 0;
    int caretHeight_ = 0;
};

}  // namespace platwx
