#include "client/wx/app/eqivMainCtrlBar.h"

#include "client/app/expControlBarLayout.h"
#include "platform/wx/commandIdWx.h"

namespace {

// The control id of the pane window inside its bar.
constexpr int kRendPaneId = 36126;

}  // namespace

bool CeqivMainCtrlBar::Create(wxWindow* parent, int id, int tabFlat, int tabTop) {
    wxPanel::Show(false);
    if (!wxPanel::Create(parent, id)) {
        return false;
    }
    if (pane_.CreateRendPaneWnd(this, platwx::WxIdFromCommand(kRendPaneId), tabFlat, tabTop, 1) ==
        0) {
        return false;
    }
    Bind(wxEVT_SIZE, &CeqivMainCtrlBar::OnSize, this);
    return true;
}

bool CeqivMainCtrlBar::Show(bool show) {
    // Made here unless a fill made them while the bar was hidden; placed
    // either way, as the bar may have had its size before they existed.
    if (show) {
        pane_.MakeWindows();
        PlacePane();
    }
    return wxPanel::Show(show);
}

void CeqivMainCtrlBar::OnSize(wxSizeEvent& event) {
    PlacePane();
    event.Skip();
}

void CeqivMainCtrlBar::PlacePane() {
    wxSize size = GetClientSize();
    if (auto place = EquivPanePlacement({0, 0, size.x, size.y})) {
        pane_.SetTabWindowPos(place->x, place->y, place->width, place->height);
    }
}
