// The start-up picture: a borderless window that shows a bitmap while the
// program starts, faded in and out where the desktop can, and closed by the
// start-up, by its display timer or by the first click or key press.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CsplashWnd : public wxFrame {
  public:
    enum Option {
        kFadeIn = 0x01,
        kFadeOut = 0x02,
        kShadow = 0x04,
        kCentreScreen = 0x08,
        kCentreParent = 0x10,
        kCloseOnInput = 0x20,
    };

    CsplashWnd() = default;
    // displayTime 0: the window stays until HideAndDestroy.
    bool Create(wxWindow* parent, int displayTime, int options);
    // False when the file is not a bitmap. With a colour (none is -1) the
    // window shows only the pixels of other colours.
    bool LoadBitmap(const wxString& file, int red, int green, int blue);
    void ShowSplash();
    void HideAndDestroy();

  private:
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnInput(wxEvent& event);

    wxWindow* parent_ = nullptr;
    wxBitmap bitmap_;
    int displayTime_ = 0;
    int options_ = 0;
    wxTimer timer_;
};
