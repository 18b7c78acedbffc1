/*
 * Wraps vectors of menu items in the interface through which the shortcut manager reads and
 * renames menu entries. The wrapper works on the vector in place and makes a further wrapper for
 * each submenu asked for. It either borrows the caller's items or shares ownership of a menu built
 * here.
 */
#include "client/view/quorinMenuItemsAccel.h"

#include <string>
#include <string_view>
#include <utility>

#include "client/app/quorinMenuBar.h"
#include "client/modules/opt/accel/optAccelMenuApi.h"
#include "client/seams/quorinOptionServices.h"
#include "client/view/quorinContextMenus.h"
#include "client/view/quorinEdit.h"
#include "platform/codePage.h"

namespace {

// An item with children is a pop-up and has no command of its own, nor has
// a submenu that the window fills.
class CquorinMenuItems : public CoptAccelMenuApi {
  public:
    CquorinMenuItems(std::vector<DeditMenuItem>& items,
                     std::shared_ptr<std::vector<DeditMenuItem>> owner)
        : items_(items), owner_(std::move(owner)) {}

    int GetItemCount() const override { return static_cast<int>(items_.size()); }
    // Gives 0 for pop-ups and for ids that aren't positive. The position isn't checked, so it must
    // be below GetItemCount.
    int GetItemId(int position) const override {
        const DeditMenuItem& item = items_[static_cast<size_t>(position)];
        return item.children.empty() && item.id > 0 ? item.id : 0;
    }
    std::string GetItemText(int position) const override {
        return items_[static_cast<size_t>(position)].label;
    }
    // The submenu refers to the children inside this item and shares the owner, so an owned menu
    // stays alive while any of its submenus does.
    std::unique_ptr<CoptAccelMenuApi> GetSubMenu(int position) override {
        std::vector<DeditMenuItem>& children = items_[static_cast<size_t>(position)].children;
        return children.empty() ? nullptr : std::make_unique<CquorinMenuItems>(children, owner_);
    }
    void SetItemText(int position, std::string_view text) override {
        items_[static_cast<size_t>(position)].label = text;
    }

  private:
    std::vector<DeditMenuItem>& items_;
    std::shared_ptr<std::vector<DeditMenuItem>> owner_;
};

}  // namespace

std::unique_ptr<CoptAccelMenuApi> QuorinMenuItemsAccel(std::vector<DeditMenuItem>& items) {
    return std::make_unique<CquorinMenuItems>(items, nullptr);
}

std::unique_ptr<CoptAccelMenuApi> QuorinAccelMenu(int menu) {
    auto bar = std::make_shared<std::vector<DeditMenuItem>>(QuorinMenuBar(menu, true));
    // Leaving here also keeps an unknown id from getting the Japanese-to-English pop-up below.
    if (bar->empty()) {
        return nullptr;
    }
    if (menu != kAccelMenuMain) {
        DeditMenuItem text;
        text.label = plat::Sjis("テキストのポップアップメニュー");
        text.children = QuorinContextMenuItems(menu == kAccelMenuEJ ? CquorinEdit::kMenuTextEJ
                                                                    : CquorinEdit::kMenuTextJE);
        bar->push_back(std::move(text));
    }
    // The bar is passed twice, as the items to show and as their owner. Labels set through this
    // menu change only this copy.
    return std::make_unique<CquorinMenuItems>(*bar, bar);
}
