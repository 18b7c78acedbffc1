#include "client/wx/app/trmMainCtrlBar.h"

#include "client/app/expControlBarLayout.h"
#include "client/modules/trm/trmAccessManage.h"
#include "components/pellum400/wx/tmResultPane.h"

bool CtrmMainCtrlBar::Create(wxWindow* parent, int id, CtrmAccessManage* binding) {
    if (!wxPanel::Create(parent, id)) {
        return false;
    }
    binding_ = binding;
    pane_ = new pellum::CtmResultPane(this);
    if (binding_ != nullptr) {
        // A library that makes no pane of its own leaves the result pane alone.
        binding_->Create(this, parent, "tmem");
    }
    Bind(wxEVT_SIZE, &CtrmMainCtrlBar::OnSize, this);
    return true;
}

void CtrmMainCtrlBar::OnSize(wxSizeEvent& event) {
    wxSize size = GetClientSize();
    if (auto place = TmPanePlacement({0, 0, size.x, size.y})) {
        pane_->SetSize(place->x, place->y, place->width, place->height);
        if (binding_ != nullptr) {
            binding_->TMResizeWindow(place->x, place->y, place->width, place->height);
        }
    }
    event.Skip();
}
