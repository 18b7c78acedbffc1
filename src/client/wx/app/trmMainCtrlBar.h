// The docking bar of the translation-memory pane ("翻訳メモリペイン"): the
// memory's result pane, and the binding told of the bar.
#pragma once

#include <wx/panel.h>

class CtrmAccessManage;
namespace pellum {
class CtmResultPane;
}

class CtrmMainCtrlBar : public wxPanel {
  public:
    CtrmMainCtrlBar() = default;
    // binding may be null: the bar then stays empty of the binding's pane.
    bool Create(wxWindow* parent, int id, CtrmAccessManage* binding);
    pellum::CtmResultPane* GetResultPane() const { return pane_; }

  private:
    void OnSize(wxSizeEvent& event);

    CtrmAccessManage* binding_ = nullptr;
    pellum::CtmResultPane* pane_ = nullptr;
};
