// A docking toolbar of the main window that paints with the window's next
// frame when it is resized. The toolkit's bar paints itself at once at each
// resize, first waiting for the display to finish all it was sent; a layout
// of the main window resizes each bar a few times, and the window's first
// layouts did so a few dozen times before it was first idle.
#pragma once

#include <wx/aui/auibar.h>

class CquorinAuiToolBar : public wxAuiToolBar {
  public:
    CquorinAuiToolBar(wxWindow* parent, long style);

    void Update() override;

  private:
    void OnSizePaintLater(wxSizeEvent& event);

    // Set while the toolkit's bar lays itself out for a new size.
    bool sizing_ = false;
};
