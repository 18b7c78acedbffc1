/*
 * Keeps a tray icon that blinks by swapping a plain and a dimmed picture on a timer, and builds
 * the menu it pops up. The tooltip is stored because each SetIcon call needs it again, and
 * dimmedShown_ records which picture the last tick chose. Menu commands are passed to the main
 * frame as events, while a left click calls the frame directly.
 */
#include "client/wx/app/quorinTrayIcon.h"

#include <wx/menu.h>

#include "client/app/quorinAddinCommands.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/quorinMainFrame.h"
#include "platform/wx/commandIdWx.h"

namespace {

// Milliseconds between two swaps, so one full blink, plain and dimmed, takes 800 ms.
constexpr int kBlinkMs = 400;

}  // namespace

CquorinTrayIcon::CquorinTrayIcon(CquorinMainFrame& frame, const wxIcon& icon,
                                 const wxString& tooltip)
    : frame_(frame), icon_(icon), tooltip_(tooltip), timer_(this) {
    // Without a usable icon dimmed_ stays invalid, and OnTimer then leaves the picture alone.
    if (icon_.IsOk()) {
        wxBitmap plain;
        plain.CopyFromIcon(icon_);
        dimmed_.CopyFromBitmap(plain.ConvertToDisabled());
    }
    Bind(wxEVT_TASKBAR_LEFT_UP, &CquorinTrayIcon::OnLeftUp, this);
    Bind(wxEVT_TIMER, &CquorinTrayIcon::OnTimer, this);
    SetIcon(icon_, tooltip_);
}

CquorinTrayIcon::~CquorinTrayIcon() {
    timer_.Stop();
}

void CquorinTrayIcon::ShowIcon(bool show) {
    if (show) {
        SetIcon(icon_, tooltip_);
    } else {
        // The timer stops before the icon goes, because a later tick would call SetIcon and put it
        // back.
        timer_.Stop();
        RemoveIcon();
    }
}

void CquorinTrayIcon::SetTip(const wxString& tooltip) {
    tooltip_ = tooltip;
    // SetIcon would install a hidden icon, so a hidden one only has its text stored for the next
    // ShowIcon. A blinking icon keeps the picture it is showing.
    if (IsIconInstalled()) {
        SetIcon(dimmedShown_ ? dimmed_ : icon_, tooltip_);
    }
}

void CquorinTrayIcon::Animate(bool run) {
    if (run) {
        timer_.Start(kBlinkMs);
        return;
    }
    timer_.Stop();
    dimmedShown_ = false;
    if (IsIconInstalled()) {
        SetIcon(icon_, tooltip_);
    }
}

void CquorinTrayIcon::OnTimer(wxTimerEvent&) {
    if (!dimmed_.IsOk()) {
        return;
    }
    dimmedShown_ = !dimmedShown_;
    SetIcon(dimmedShown_ ? dimmed_ : icon_, tooltip_);
}

// The toolkit asks for this menu at each opening and deletes it afterwards, so the script entry's
// enabled state is read fresh every time.
wxMenu* CquorinTrayIcon::CreatePopupMenu() {
    auto* menu = new wxMenu;
    menu->Append(platwx::WxIdFromCommand(kCmdTrayShowHide), wxString::FromUTF8("表示/非表示(&S)"));
    menu->Append(platwx::WxIdFromCommand(kCmdToolScriptEnd), wxString::FromUTF8("中断(&A)"))
        ->Enable(frame_.IsScriptRunning());
    menu->AppendSeparator();
    // The add-in's commands, so that the word processor can be driven from
    // here without bringing this window forward.
    for (const DquorinAddinCommand& command : kQuorinAddinCommands) {
        menu->Append(platwx::WxIdFromCommand(command.id), wxString::FromUTF8(command.menuText));
    }
    menu->AppendSeparator();
    menu->Append(platwx::WxIdFromCommand(kCmdAppExit), wxString::FromUTF8("終了(&X)"));
    // The menu's commands reach the frame, not the icon.
    menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        // Only the command id is carried over. The event is queued, so the command runs from the
        // event loop and not inside the menu's own handler.
        wxCommandEvent copy(wxEVT_MENU, event.GetId());
        frame_.GetEventHandler()->AddPendingEvent(copy);
    });
    return menu;
}

void CquorinTrayIcon::OnLeftUp(wxTaskBarIconEvent&) {
    frame_.ToggleVisibleToUser();
}
