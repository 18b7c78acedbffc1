// The bar at the foot of the main window while a script or its sed step
// runs: it names the script and offers its stop, so that a script that never ends can be
// stopped where there is no tray. Escape presses the stop while the bar has
// the keyboard.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>

class wxStaticText;

class CquorinScriptBar : public wxPanel {
  public:
    CquorinScriptBar(wxWindow* parent, std::function<void()> stop);

    // The running script's path (Shift-JIS; empty for a client the program
    // did not start), and whether its sed step runs.
    void SetScript(const std::string& scriptPath, bool step);

  private:
    void OnCharHook(wxKeyEvent& event);

    std::function<void()> stop_;
    wxStaticText* text_ = nullptr;
};
