#include "client/wx/app/quorinTrayIcon.h"

#include <wx/menu.h>

#include "client/quorinCommandIds.h"
#include "client/wx/app/quorinMainFrame.h"
#include "platform/wx/commandIdWx.h"

CquorinTrayIcon::CquorinTrayIcon(CquorinMainFrame& frame) : frame_(frame) {
    Bind(wxEVT_TASKBAR_LEFT_UP, &CquorinTrayIcon::OnLeftUp, this);
}

wxMenu* CquorinTrayIcon::CreatePopupMenu() {
    auto* menu = new wxMenu;
    menu->Append(platwx::WxIdFromCommand(kCmdTrayShowHide), wxString::FromUTF8("表示/非表示(&S)"));
    menu->AppendSeparator();
    menu->Append(platwx::WxIdFromCommand(kCmdAppExit), wxString::FromUTF8("終了(&X)"));
    // The menu's commands reach the frame, not the icon.
    menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        wxCommandEvent copy(wxEVT_MENU, event.GetId());
        frame_.GetEventHandler()->AddPendingEvent(copy);
    });
    return menu;
}

void CquorinTrayIcon::OnLeftUp(wxTaskBarIconEvent&) {
    frame_.ToggleVisibleToUser();
}
