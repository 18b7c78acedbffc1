/*
 * Shows a bitmap in a borderless frame that destroys itself when its time is up or the user acts.
 * Create comes first, then LoadBitmap, then ShowSplash: the stored options and parent decide the
 * position, and the bitmap gives the size. Timer, input and outside callers all end in
 * HideAndDestroy, after which the pointer must not be used.
 */
#include "client/wx/app/splashWnd.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/region.h>

namespace {

constexpr unsigned kFadeInMs = 500;
constexpr unsigned kFadeOutMs = 200;

}  // namespace

bool CsplashWnd::Create(wxWindow* parent, int displayTime, int options) {
    parent_ = parent;
    displayTime_ = displayTime;
    options_ = options;
    long style = wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxBORDER_NONE | wxFRAME_TOOL_WINDOW;
    // Floating on a parent is valid only with one, so the flag is added just then.
    if (parent != nullptr) {
        style |= wxFRAME_FLOAT_ON_PARENT;
    }
    // wxFRAME_SHAPED is what allows the SetShape call in LoadBitmap.
    if (!wxFrame::Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         style | wxFRAME_SHAPED)) {
        return false;
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    timer_.SetOwner(this);
    Bind(wxEVT_PAINT, &CsplashWnd::OnPaint, this);
    Bind(wxEVT_TIMER, &CsplashWnd::OnTimer, this);
    if ((options_ & kCloseOnInput) != 0) {
        Bind(wxEVT_LEFT_DOWN, &CsplashWnd::OnInput, this);
        Bind(wxEVT_RIGHT_DOWN, &CsplashWnd::OnInput, this);
        Bind(wxEVT_MIDDLE_DOWN, &CsplashWnd::OnInput, this);
        Bind(wxEVT_KEY_DOWN, &CsplashWnd::OnInput, this);
    }
    return true;
}

bool CsplashWnd::LoadBitmap(const wxString& file, int red, int green, int blue) {
    wxBitmap bitmap;
    // Loading into a local keeps the previous picture when the file cannot be read.
    if (!bitmap.LoadFile(file, wxBITMAP_TYPE_BMP) || !bitmap.IsOk()) {
        return false;
    }
    bitmap_ = bitmap;
    wxSize size = bitmap_.GetSize();
    wxPoint at = GetPosition();
    // The screen wins when both centring options are set. A 400 by 300 picture in a 1920 by 1040
    // work area at 0,0 lands at 760,370.
    if ((options_ & kCentreScreen) != 0) {
        wxRect work = wxDisplay(static_cast<unsigned>(0)).GetClientArea();
        at = wxPoint(work.x + (work.width - size.x) / 2, work.y + (work.height - size.y) / 2);
    } else if ((options_ & kCentreParent) != 0 && parent_ != nullptr) {
        wxRect owner = parent_->GetScreenRect();
        at = wxPoint(owner.x + (owner.width - size.x) / 2, owner.y + (owner.height - size.y) / 2);
    }
    SetSize(at.x, at.y, size.x, size.y);
    // A single component of -1 is enough to keep the window rectangular.
    if (red != -1 && green != -1 && blue != -1) {
        SetShape(wxRegion(
            bitmap_, wxColour(static_cast<unsigned char>(red), static_cast<unsigned char>(green),
                              static_cast<unsigned char>(blue))));
    }
    return true;
}

void CsplashWnd::ShowSplash() {
    if ((options_ & kFadeIn) != 0) {
        ShowWithEffect(wxSHOW_EFFECT_BLEND, kFadeInMs);
    } else {
        Show();
    }
    // Paints now, since a busy start-up may not return to the event loop for a while.
    Update();
    if (displayTime_ > 0) {
        timer_.StartOnce(displayTime_);
    }
}

void CsplashWnd::HideAndDestroy() {
    // Stopped first so that the timer cannot call this again during the fade. Destroy defers the
    // deletion of a frame, which lets its own event handlers call this.
    timer_.Stop();
    if ((options_ & kFadeOut) != 0) {
        HideWithEffect(wxSHOW_EFFECT_BLEND, kFadeOutMs);
    } else {
        Hide();
    }
    Destroy();
}

void CsplashWnd::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (bitmap_.IsOk()) {
        dc.DrawBitmap(bitmap_, 0, 0);
    }
}

void CsplashWnd::OnTimer(wxTimerEvent&) {
    HideAndDestroy();
}

void CsplashWnd::OnInput(wxEvent&) {
    HideAndDestroy();
}
