// The document view pane's keys, pushed in front of the editor pane
// window's own handlers: while the view translates, keys, characters and
// scrolling are refused (Escape stops the run); the menu key shows the
// context menu at the caret. What the pane lets through goes on to the
// window's own handlers. The mouse goes straight to the pane's mouse entry
// points, which the document view's pane overrides.
#pragma once

#include <wx/event.h>

class CquorinEdit;

class CquorinEditInput : public wxEvtHandler {
  public:
    explicit CquorinEditInput(CquorinEdit* pane);

  private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    CquorinEdit* pane_;
};
