// The tray icon: a left click shows or hides the main window, a right click
// opens the tray menu (show or hide, stop the running script, quit). While
// the program works for another program the icon blinks. A desktop without
// a tray simply has no icon.
#pragma once

#include <wx/icon.h>
#include <wx/taskbar.h>
#include <wx/timer.h>

class CquorinMainFrame;

class CquorinTrayIcon : public wxTaskBarIcon {
  public:
    CquorinTrayIcon(CquorinMainFrame& frame, const wxIcon& icon, const wxString& tooltip);
    ~CquorinTrayIcon() override;

    void ShowIcon(bool show);
    // The text shown over the icon.
    void SetTip(const wxString& tooltip);
    // Starts or stops the blinking; stopping shows the plain icon again.
    void Animate(bool run);

  private:
    wxMenu* CreatePopupMenu() override;
    void OnLeftUp(wxTaskBarIconEvent& event);
    void OnTimer(wxTimerEvent& event);

    CquorinMainFrame& frame_;
    wxIcon icon_;
    wxIcon dimmed_;
    wxString tooltip_;
    wxTimer timer_;
    bool dimmedShown_ = false;
};
