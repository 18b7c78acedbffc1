// The library's preference dialog: the lowest similarity the pane lists, the
// lowest the translation run takes, and how many rows the pane lists.
#pragma once

#include <wx/dialog.h>
#include <wx/spinctrl.h>

#include "components/pellum400/engine/tmEngine.h"

namespace pellum {

class CtmPreferenceDialog : public wxDialog {
  public:
    CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences);

    TmPreferences Values() const;
    wxSpinCtrl* PaneMinScore() const { return paneMinScore_; }
    wxSpinCtrl* RunMinScore() const { return runMinScore_; }
    wxSpinCtrl* PaneRows() const { return paneRows_; }

  private:
    wxSpinCtrl* paneMinScore_;
    wxSpinCtrl* runMinScore_;
    wxSpinCtrl* paneRows_;
};

}  // namespace pellum
