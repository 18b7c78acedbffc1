#include "client/wx/app/trmMainCtrlBar.h"

#include "client/app/expControlBarLayout.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/trm/wx/trmWindowWx.h"
#include "components/pellum400/wx/tmResultPane.h"

bool CtrmMainCtrlBar::Create(wxWindow* parent, int id, CtrmAccessManage* binding) {
    if (!wxPanel::Create(parent, id)) {
        return false;
    }
    binding_ = binding;
    // The library's pane fills the bar; an empty result pane stands in only
    // where the library makes none, as a second list under the library's
    // cost a tenth of the main window's making.
    if (binding_ == nullptr ||
        binding_->Create(TrmWindowOf(this), TrmWindowOf(parent), "tmem") != 0) {
        pane_ = new pellum::CtmResultPane(this);
    }
    Bind(wxEVT_SIZE, &CtrmMainCtrlBar::OnSize, this);
    return true;
}

void CtrmMainCtrlBar::OnSize(wxSizeEvent& event) {
    wxSize size = GetClientSize();
    if (auto place = TmPanePlacement({0, 0, size.x, size.y})) {
        if (pane_ != nullptr) {
            pane_->SetSize(place->x, place->y, place->width, place->height);
        }
        if (binding_ != nullptr) {
            binding_->TMResizeWindow(place->x, place->y, place->width, place->height);
        }
    }
    event.Skip();
}
