#include "client/modules/edit/wx/editNCaretWx.h"

#include <wx/brush.h>
#include <wx/pen.h>

CeditNCaretWx::CeditNCaretWx(wxWindow* window, int width, int height)
    : wxCaret(window, width, height) {}

CeditNCaretWx::~CeditNCaretWx() {
    blink_.Stop();
}

void CeditNCaretWx::BlinkTimer::Notify() {
    // A window without the focus keeps its caret still.
    if (caret_.hasFocus_) {
        caret_.Blink();
    }
}

void CeditNCaretWx::Draw(wxDC& dc) const {
    if (blinkedOut_) {
        return;
    }
    // White on a dark background, black on any other; a block with the
    // focus, an outline without it.
    const wxColour background = GetWindow()->GetBackgroundColour();
    const bool dark = background.Red() < 100 && background.Green() < 100 && background.Blue() < 100;
    dc.SetPen(dark ? *wxWHITE_PEN : *wxBLACK_PEN);
    dc.SetBrush(!hasFocus_ ? *wxTRANSPARENT_BRUSH : dark ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
    dc.DrawRectangle(drawn_);
}

void CeditNCaretWx::OnSetFocus() {
    hasFocus_ = true;
    if (IsVisible()) {
        RefreshDrawn();
    }
}

void CeditNCaretWx::OnKillFocus() {
    hasFocus_ = false;
    if (IsVisible()) {
        // Shown still, as an outline, for it does not blink back without the
        // focus.
        if (!blinkedOut_) {
            Blink();
        }
        Blink();
    }
}

void CeditNCaretWx::DoShow() {
    if (const int blinkTime = GetBlinkTime(); blinkTime > 0) {
        blink_.Start(blinkTime);
    }
    if (blinkedOut_) {
        Blink();
    }
}

void CeditNCaretWx::DoHide() {
    blink_.Stop();
    if (!blinkedOut_) {
        Blink();
    }
}

void CeditNCaretWx::DoMove() {
    if (IsVisible() && !blinkedOut_) {
        // Hidden at once; a blinking caret shows at the new place at its next
        // blink, a still one right away.
        Blink();
        if (!blink_.IsRunning()) {
            Blink();
        }
    }
}

void CeditNCaretWx::DoSize() {
    // Painted away at its old size and shown again at the new one.
    if (IsVisible()) {
        DoHide();
        DoShow();
    }
}

void CeditNCaretWx::Blink() {
    blinkedOut_ = !blinkedOut_;
    if (!blinkedOut_) {
        drawn_ = wxRect(m_x, m_y, m_width, m_height);
    }
    RefreshDrawn();
}

void CeditNCaretWx::RefreshDrawn() const {
    GetWindow()->RefreshRect(drawn_, false);
}
