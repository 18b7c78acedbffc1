/*
 * Turns the menu table's items into toolkit menus. Both builders go through AppendItems, which
 * calls itself for submenus and notes the ones to be filled later in one shared record. Menus
 * appended to a bar belong to it, while the result of BuildQuorinMenu belongs to its caller until
 * attached.
 */
#include "client/wx/app/quorinMenuBarWx.h"

#include <wx/menu.h>

#include "client/app/quorinMenuBar.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/codePage.h"
#include "platform/wx/commandIdWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

wxItemKind KindOf(EeditMenuItemKind kind) {
    switch (kind) {
        case EeditMenuItemKind::kCheck:
            return wxITEM_CHECK;
        case EeditMenuItemKind::kRadio:
            return wxITEM_RADIO;
        case EeditMenuItemKind::kNormal:
            break;
    }
    return wxITEM_NORMAL;
}

void AppendItems(wxMenu* menu, const std::vector<DeditMenuItem>& items, DquorinMenuBarWx* built) {
    for (const DeditMenuItem& item : items) {
        // Has to come before the next test, which an id of 0 would also pass: 0 without a label is
        // a separator, 0 with a label a submenu.
        if (item.id == 0 && item.label.empty()) {
            menu->AppendSeparator();
        } else if (item.id <= 0) {
            auto* sub = new wxMenu;
            AppendItems(sub, item.children, built);
            // Noted even when it has no children, so that the caller can fill it.
            if (item.id == kQuorinMenuRecentFiles) {
                built->recentFiles = sub;
            } else if (item.id == kQuorinMenuBookmarkCategories) {
                built->bookmarkCategories = sub;
            }
            menu->AppendSubMenu(sub, plat::WxFromSjis(item.label));
        } else {
            // The window menu has no marker id of its own; it is known by holding this command,
            // and the menu being filled is noted, not a submenu.
            if (item.id == kCmdWindowNext) {
                built->window = menu;
            }
            menu->Append(platwx::WxIdFromCommand(item.id), plat::WxFromSjis(item.label),
                         wxEmptyString, KindOf(item.kind));
        }
    }
}

}  // namespace

wxMenu* BuildQuorinMenu(const std::vector<DeditMenuItem>& items, DquorinMenuBarWx* filled) {
    auto* menu = new wxMenu;
    AppendItems(menu, items, filled);
    return menu;
}

DquorinMenuBarWx BuildQuorinMenuBar(const std::vector<DeditMenuItem>& tops) {
    DquorinMenuBarWx built;
    built.bar = new wxMenuBar;
    // The same record goes through every top menu, so the noted submenus may lie under any of
    // them.
    for (const DeditMenuItem& top : tops) {
        built.bar->Append(BuildQuorinMenu(top.children, &built), plat::WxFromSjis(top.label));
    }
    return built;
}
