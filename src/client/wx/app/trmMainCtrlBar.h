// The docking bar of the translation-memory pane ("翻訳メモリペイン"): the
// memory library's result pane, or an empty one where the library makes
// none, and the binding told of the bar.
#pragma once

#include <wx/panel.h>

class CtrmAccessManage;
namespace pellum {
class CtmResultPane;
}

class CtrmMainCtrlBar : public wxPanel {
  public:
    CtrmMainCtrlBar() = default;
    // binding may be null: the bar then shows an empty result pane.
    bool Create(wxWindow* parent, int id, CtrmAccessManage* binding);

  private:
    void OnSize(wxSizeEvent& event);

    CtrmAccessManage* binding_ = nullptr;
    // Only where the library made no pane.
    pellum::CtmResultPane* pane_ = nullptr;
};
