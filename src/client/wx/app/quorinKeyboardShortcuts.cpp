/*
 * Connects the shortcut manager to the menus and keys of the program. Start must run first: it
 * loads the key tables, then publishes this object and its manager for the rest of the program.
 * While the manager is not ready, the menu and key methods do nothing. A key press is looked up as
 * a command and sent to the window as a menu event, so shortcuts and menu items share their
 * handlers.
 */
#include "client/wx/app/quorinKeyboardShortcuts.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "client/modules/opt/wx/optAccelDlg.h"
#include "client/modules/opt/wx/optAccelMenuWx.h"
#include "client/modules/opt/wx/optWindowsKey.h"
#include "client/view/quorinMenuItemsAccel.h"
#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Returned by reference so that Start and the destructor can set it; the slot does not own the
// object.
CquorinKeyboardShortcuts*& InstanceSlot() {
    static CquorinKeyboardShortcuts* instance = nullptr;
    return instance;
}

}  // namespace

CquorinKeyboardShortcuts::CquorinKeyboardShortcuts(std::string userFolder)
    : manager_(*this, std::move(userFolder)) {}

CquorinKeyboardShortcuts::~CquorinKeyboardShortcuts() {
    // Only the published object withdraws the registration; one that was never started leaves
    // another's in place.
    if (InstanceSlot() == this) {
        InstanceSlot() = nullptr;
        SetQuorinOptionServices(nullptr);
    }
}

CquorinKeyboardShortcuts* CquorinKeyboardShortcuts::Instance() {
    return InstanceSlot();
}

std::string CquorinKeyboardShortcuts::Start() {
    manager_.Initialize();
    manager_.LoadUserAccel();
    // Published after loading, so nobody finds half-filled tables through Instance, and even when
    // a load problem is returned.
    InstanceSlot() = this;
    SetQuorinOptionServices(&manager_);
    return manager_.GetLoadProblem();
}

std::unique_ptr<CoptAccelMenuApi> CquorinKeyboardShortcuts::LoadMenu(int resourceId) {
    return QuorinAccelMenu(resourceId);
}

void CquorinKeyboardShortcuts::ShowKeysInMenuBar(wxMenuBar* bar) {
    if (bar == nullptr || !manager_.IsReady()) {
        return;
    }
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        CoptAccelMenuWx menu(bar->GetMenu(i));
        manager_.UpdateMenuKeyText(&menu, true);
    }
}

void CquorinKeyboardShortcuts::OnMenuOpen(wxMenu* menu) {
    if (menu == nullptr || !manager_.IsReady()) {
        return;
    }
    CoptAccelMenuWx wrapped(menu);
    manager_.UpdateMenuKeyText(&wrapped, false);
}

// False means that the key was not used, and the caller may pass it on.
bool CquorinKeyboardShortcuts::OnMainFrameKey(wxWindow* frame, const wxKeyEvent& event) {
    int flags = 0;
    int key = 0;
    if (!manager_.IsReady() || !WindowsKeyOf(event, &flags, &key)) {
        return false;
    }
    const int command = FindAccelCommand(&manager_, kAccelMenuMain, flags, key);
    if (command == 0) {
        return false;
    }
    const int id = platwx::WxIdFromCommand(command);
    // The shortcut of a disabled command does nothing, as its menu item.
    wxUpdateUIEvent state(id);
    state.SetEventObject(frame);
    // The command counts as disabled only if a handler answered and explicitly disabled it; true
    // then swallows the key. A command whose state no handler answers is still tried below.
    if (frame->ProcessWindowEvent(state) && state.GetSetEnabled() && !state.GetEnabled()) {
        return true;
    }
    wxCommandEvent run(wxEVT_MENU, id);
    run.SetEventObject(frame);
    return frame->ProcessWindowEvent(run);
}

void CquorinKeyboardShortcuts::Customize(wxWindow* frame) {
    CoptAccelDlg dialog(frame);
    dialog.SetAccelDataMgr(&manager_);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // The chosen keys are copied in before Apply, and the menus are refreshed whether or not
    // saving worked, since the keys hold for this session either way.
    manager_.CopyAccelData(&dialog.GetAccelData());
    const bool saved = manager_.Apply();
    if (auto* top = dynamic_cast<wxFrame*>(frame)) {
        ShowKeysInMenuBar(top->GetMenuBar());
    }
    if (!saved) {
        wxMessageBox(wxString::FromUTF8("アクセラレータキーの設定を保存できません。\n") +
                         plat::WxFromSjis(manager_.GetUserAccelPath()) +
                         wxString::FromUTF8("\n\nこの設定はプログラムを終了するまで有効です。"
                                            "ファイルの場所に書き込めるか確かめてください。"),
                     wxString::FromUTF8("アクセラレータキーの設定"), wxOK | wxICON_WARNING, frame);
    }
}
