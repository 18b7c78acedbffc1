// The docking bar of the equivalents pane ("訳語ペイン").
#pragma once

#include <wx/panel.h>

#include "client/wx/app/rendPaneSubWnd.h"

class CeqivMainCtrlBar : public wxPanel {
  public:
    CeqivMainCtrlBar() = default;
    // False when the pane window cannot be made (the bar is then not created).
    // The bar starts hidden; the pane's windows are made when it is first
    // shown, or filled.
    bool Create(wxWindow* parent, int id, int tabFlat, int tabTop);
    bool Show(bool show = true) override;
    CrendPaneSubWnd& Pane() { return pane_; }

  private:
    void OnSize(wxSizeEvent& event);
    void PlacePane();

    CrendPaneSubWnd pane_;
};
