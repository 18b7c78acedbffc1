// The main window's status bar. A text set through the toolkit's own call is
// drawn at once (a message shown before a long operation must be seen
// before it starts), which paints everything of the window waiting to be
// painted and waits for the display server. The panes the window keeps up
// to date while idle (caret side, direction, input method, memory search)
// are drawn with the window's next paint instead: set at every idle pass,
// each change drew the whole window again, and a document's open paid for
// those paints on the way to its first key.
#pragma once

#include <wx/statusbr.h>

class CquorinStatusBarWx : public wxStatusBar {
  public:
    CquorinStatusBarWx(wxWindow* parent, wxWindowID id, long style, const wxString& name)
        : wxStatusBar(parent, id, style, name) {}

    // Sets the pane's text when it differs, to be drawn with the next paint.
    void SetTextAtNextPaint(const wxString& text, int pane);

  protected:
    void DoUpdateStatusText(int pane) override;

  private:
    bool atNextPaint_ = false;
};
