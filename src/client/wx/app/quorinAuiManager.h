// The main window's docking manager, which leaves the window's paint after a
// layout to the window's next frame. The toolkit's manager paints the whole
// window at once after each layout for a new size, first waiting for the
// display to finish all it was sent; showing the window sizes it a few times
// over, and it was painted that often before it was first idle.
#pragma once

#include <wx/aui/framemanager.h>

class CquorinAuiManager : public wxAuiManager {
  public:
    CquorinAuiManager();

  private:
    void OnSizePaintLater(wxSizeEvent& event);
};
