#include "client/wx/app/quorinActionStatus.h"

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "client/wx/view/quorinDocPage.h"

CquorinActionStatus::CquorinActionStatus(wxFrame& frame) : frame_(frame) {
    wxEvtHandler::AddFilter(this);
}

CquorinActionStatus::~CquorinActionStatus() {
    wxEvtHandler::RemoveFilter(this);
}

bool CquorinActionStatus::IsUserCommand(const wxEvent& event) const {
    if (event.GetEventType() != wxEVT_MENU) {
        return false;
    }
    wxObject* source = event.GetEventObject();
    // Menus (the bar's and the pop-ups) and toolbars send their own events;
    // the key tables' commands come from the frame and the document pages.
    return dynamic_cast<wxMenu*>(source) != nullptr ||
           dynamic_cast<wxAuiToolBar*>(source) != nullptr ||
           dynamic_cast<wxToolBarBase*>(source) != nullptr || source == &frame_ ||
           dynamic_cast<CquorinDocPage*>(source) != nullptr;
}

int CquorinActionStatus::FilterEvent(wxEvent& event) {
    if (IsUserCommand(event)) {
        if (wxStatusBar* bar = frame_.GetStatusBar();
            bar != nullptr && !bar->GetStatusText(0).empty()) {
            bar->SetStatusText(wxString(), 0);
        }
    }
    return Event_Skip;
}
