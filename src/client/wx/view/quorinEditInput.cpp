#include "client/wx/view/quorinEditInput.h"

#include <wx/menu.h>

#include <algorithm>

#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/view/quorinContextMenus.h"
#include "client/view/quorinEdit.h"
#include "platform/codePage.h"

namespace {

void AddItems(wxMenu& menu, const std::vector<DquorinMenuItem>& items,
              const DquorinContextMenu& state) {
    for (const DquorinMenuItem& item : items) {
        if (std::find(state.removed.begin(), state.removed.end(), item.id) != state.removed.end() &&
            item.id != 0) {
            continue;
        }
        const wxString label = wxString::FromUTF8(plat::Utf8FromSjis(item.label));
        if (!item.children.empty()) {
            auto* sub = new wxMenu;
            AddItems(*sub, item.children, state);
            menu.AppendSubMenu(sub, label);
        } else if (item.id == 0) {
            menu.AppendSeparator();
        } else {
            menu.Append(item.id, label);
            const bool off = std::find(state.disabled.begin(), state.disabled.end(), item.id) !=
                             state.disabled.end();
            menu.Enable(item.id, !off);
        }
    }
}

}  // namespace

CquorinEditInput::CquorinEditInput(CeditNEditWnd* window, CquorinEdit* pane)
    : window_(window), pane_(pane) {
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                             wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL}) {
        Bind(type, &CquorinEditInput::OnMouse, this);
    }
    Bind(wxEVT_KEY_DOWN, &CquorinEditInput::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CquorinEditInput::OnChar, this);
    for (const auto& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
          wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
          wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &CquorinEditInput::OnScroll, this);
    }
}

void CquorinEditInput::OnMouse(wxMouseEvent& event) {
    if (!pane_->IsReady()) {
        event.Skip();
        return;
    }
    const int x = event.GetX();
    const int y = event.GetY();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOUSEWHEEL || (type == wxEVT_MOTION && !pane_->IsViewBusy())) {
        // The window's own handling (wheel notches, drag, pointer shape),
        // unless the view runs a translation.
        event.Skip(!pane_->IsViewBusy());
        if (type == wxEVT_MOTION) {
            pane_->OnPaneMouseHover(x, y, event.ButtonIsDown(wxMOUSE_BTN_ANY));
        }
        return;
    }
    if (type == wxEVT_MOTION) {
        window_->SetCursor(CeditNPaneHost::kCursorWait);
    } else if (type == wxEVT_LEFT_DOWN) {
        if (!pane_->IsViewBusy()) {
            window_->SetFocus();
        }
        pane_->OnPaneLButtonDown(x, y, event.ShiftDown());
    } else if (type == wxEVT_LEFT_UP) {
        pane_->OnPaneLButtonUp(x, y);
    } else if (type == wxEVT_LEFT_DCLICK) {
        pane_->OnPaneLButtonDblClk(x, y);
    } else if (type == wxEVT_RIGHT_DOWN) {
        pane_->OnPaneRButtonDown(x, y);
    } else if (type == wxEVT_RIGHT_UP) {
        ShowMenu(pane_->OnPaneRButtonUp(x, y), x, y);
    }
}

void CquorinEditInput::ShowMenu(const DquorinContextMenu& state, int x, int y) {
    if (state.menu == 0) {
        return;
    }
    wxMenu menu;
    AddItems(menu, QuorinContextMenuItems(state.menu), state);
    // The chosen item reaches the view through the window's parent chain.
    window_->PopupMenu(&menu, x, y);
    if (state.menu == CquorinEdit::kMenuOptionEJ || state.menu == CquorinEdit::kMenuOptionJE) {
        pane_->AfterOptionMenu(x, y);
    }
}

void CquorinEditInput::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (!pane_->OnPaneKeyDown(key == WXK_ESCAPE ? CquorinEdit::kKeyEscape : key)) {
        return;
    }
    if (key == WXK_WINDOWS_MENU || key == WXK_MENU) {
        int x = 0;
        int y = 0;
        int sentence = 0;
        int offset = 0;
        int sub = 0;
        int side = 0;
        pane_->GetCaretPos(1, &sentence, &offset, &sub, &side);
        pane_->PosToPoint(sentence, offset, side, &x, &y);
        ShowMenu(pane_->OnPaneRButtonUp(x, y), x, y);
        return;
    }
    event.Skip();
}

void CquorinEditInput::OnChar(wxKeyEvent& event) {
    if (pane_->IsViewBusy()) {
        pane_->Bell();
        return;
    }
    event.Skip();
}

void CquorinEditInput::OnScroll(wxScrollWinEvent& event) {
    if (pane_->IsViewBusy()) {
        if (event.GetOrientation() != wxVERTICAL) {
            pane_->Bell();
        }
        return;
    }
    event.Skip();
}
