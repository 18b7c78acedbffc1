// The docking bar of the translation-memory pane ("翻訳メモリペイン"): the
// memory library's result pane, or an empty one where the library makes
// none, and the binding told of the bar. The bar stands in its place from
// the start; what it holds is made once it is first painted, or before a
// key or command that may need it: making it cost a tenth of the main
// window's making before the window was first shown. The library keeps
// its results meanwhile and the pane shows them once made.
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
    // Makes the result pane unless it is made.
    void MakeContents();

  private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void Place();

    CtrmAccessManage* binding_ = nullptr;
    bool made_ = false;
    // Only where the library made no pane.
    pellum::CtmResultPane* pane_ = nullptr;
};
