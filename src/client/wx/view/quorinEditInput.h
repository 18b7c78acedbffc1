// The document view pane's input, pushed in front of the editor pane
// window's own handlers: it asks the pane core whether the view is busy,
// hands mouse gestures to the pane core (which calls the base pane), and
// shows the context menu the core chose. Keys, characters and scrolling the
// core lets through go on to the window's own handlers.
#pragma once

#include <wx/event.h>

class CeditNEditWnd;
class CquorinEdit;
struct DquorinContextMenu;

class CquorinEditInput : public wxEvtHandler {
  public:
    CquorinEditInput(CeditNEditWnd* window, CquorinEdit* pane);

  private:
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void ShowMenu(const DquorinContextMenu& menu, int x, int y);

    CeditNEditWnd* window_;
    CquorinEdit* pane_;
};
