// The editor pane's caret, drawn by the pane's own paint over its back
// buffer. It keeps the toolkit's caret rules (the show count, blinking at the
// desktop's rate, a block while the window has the focus and an outline
// without it, hidden by a move until the next blink) but never reads the
// screen back: the toolkit's own caret copied the window's pixels from the
// display at every show, the dearest step of opening a document (the focus,
// the first paint and the first key each asked for one), while the buffer
// already holds what lies under the caret.
#pragma once

// The toolkit's caret header uses the window's members: the window first.
#include <wx/window.h>

#include <wx/caret.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>

class CeditNCaretWx : public wxCaret {
  public:
    CeditNCaretWx(wxWindow* window, int width, int height);
    ~CeditNCaretWx() override;

    // Draws the caret when it shows at this moment; called by the window's
    // paint after the buffer.
    void Draw(wxDC& dc) const;

    void OnSetFocus() override;
    void OnKillFocus() override;

  private:
    class BlinkTimer : public wxTimer {
      public:
        explicit BlinkTimer(CeditNCaretWx& caret) : caret_(caret) {}
        void Notify() override;

      private:
        CeditNCaretWx& caret_;
    };

    void DoShow() override;
    void DoHide() override;
    void DoMove() override;
    void DoSize() override;
    // Shows the caret at its place, or hides it where it was drawn.
    void Blink();
    // Paints the caret's last place again.
    void RefreshDrawn() const;

    BlinkTimer blink_{*this};
    // Where the caret was last drawn, so that a move or a hide paints it away.
    wxRect drawn_;
    bool blinkedOut_ = true;
    bool hasFocus_ = true;
};
