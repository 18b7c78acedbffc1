// The main window's status message belongs to the action that made it: a
// command the user gives (a menu item, a toolbar button, a key of the key
// tables) clears the message of the one before, so that "saved" does not
// stand beside a document opened afterwards. Commands the program posts to
// itself, which carry on an action, leave it alone.
#pragma once

#include <wx/eventfilter.h>

class wxFrame;

class CquorinActionStatus : public wxEventFilter {
  public:
    // Watches every event of the program while it lives.
    explicit CquorinActionStatus(wxFrame& frame);
    ~CquorinActionStatus() override;
    CquorinActionStatus(const CquorinActionStatus&) = delete;
    CquorinActionStatus& operator=(const CquorinActionStatus&) = delete;

    int FilterEvent(wxEvent& event) override;

    // Whether the event is a command the user gave.
    bool IsUserCommand(const wxEvent& event) const;

  private:
    wxFrame& frame_;
};
