/*
 * Adapts wxMenu and wxMenuBar to one menu interface, so that a caller can walk a whole menu tree
 * through GetSubMenu without knowing the toolkit. Labels and ids are converted on each call and
 * nothing is cached. Positions must lie between 0 and GetItemCount() - 1, since the items found
 * are used unchecked.
 */
#include "client/modules/opt/wx/optAccelMenuWx.h"

#include <wx/menu.h>

#include <string>

#include "platform/wx/commandIdWx.h"
#include "platform/wx/menuLabelWx.h"

int CoptAccelMenuWx::GetItemCount() const {
    return static_cast<int>(menu_->GetMenuItemCount());
}

int CoptAccelMenuWx::GetItemId(int position) const {
    const wxMenuItem* item = menu_->FindItemByPosition(position);
    // Separators and submenus carry no command, so both report 0.
    if (item->IsSeparator() || item->IsSubMenu()) {
        return 0;
    }
    return platwx::CommandFromWxId(item->GetId());
}

std::string CoptAccelMenuWx::GetItemText(int position) const {
    return plat::SjisFromMenuLabel(menu_->FindItemByPosition(position)->GetItemLabel());
}

std::unique_ptr<CoptAccelMenuApi> CoptAccelMenuWx::GetSubMenu(int position) {
    wxMenu* sub = menu_->FindItemByPosition(position)->GetSubMenu();
    // Each call makes a new wrapper that does not own the wxMenu; null marks an item without a
    // submenu.
    return sub != nullptr ? std::make_unique<CoptAccelMenuWx>(sub) : nullptr;
}

void CoptAccelMenuWx::SetItemText(int position, std::string_view text) {
    menu_->FindItemByPosition(position)->SetItemLabel(plat::MenuLabelFromSjis(text));
}

CoptAccelMenuBarWx::CoptAccelMenuBarWx(wxMenuBar* bar, bool owned) : bar_(bar), owned_(owned) {}

CoptAccelMenuBarWx::~CoptAccelMenuBarWx() {
    // A bar attached to a frame is deleted by that frame, so owned must be false for it.
    if (owned_) {
        delete bar_;
    }
}

int CoptAccelMenuBarWx::GetItemCount() const {
    return static_cast<int>(bar_->GetMenuCount());
}

// Top-level entries are menus, not commands, hence 0 as for a submenu item.
int CoptAccelMenuBarWx::GetItemId(int) const {
    return 0;
}

std::string CoptAccelMenuBarWx::GetItemText(int position) const {
    return plat::SjisFromMenuLabel(bar_->GetMenuLabel(position));
}

std::unique_ptr<CoptAccelMenuApi> CoptAccelMenuBarWx::GetSubMenu(int position) {
    return std::make_unique<CoptAccelMenuWx>(bar_->GetMenu(position));
}

void CoptAccelMenuBarWx::SetItemText(int position, std::string_view text) {
    bar_->SetMenuLabel(position, plat::MenuLabelFromSjis(text));
}
