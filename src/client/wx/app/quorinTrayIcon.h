// The tray icon: a left click shows or hides the main window, a right click
// opens the tray menu. A desktop without a tray simply has no icon.
#pragma once

#include <wx/taskbar.h>

class CquorinMainFrame;

class CquorinTrayIcon : public wxTaskBarIcon {
  public:
    explicit CquorinTrayIcon(CquorinMainFrame& frame);

  private:
    wxMenu* CreatePopupMenu() override;
    void OnLeftUp(wxTaskBarIconEvent& event);

    CquorinMainFrame& frame_;
};
