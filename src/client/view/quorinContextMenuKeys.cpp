#include "client/view/quorinContextMenuKeys.h"

#include <memory>
#include <string>
#include <string_view>

#include "client/modules/opt/accel/optAccelMenuApi.h"
#include "client/quorinOptionServices.h"

namespace {

// The items as the shortcut manager reads and writes a menu: an item with
// children is a pop-up and has no command of its own.
class CquorinMenuItemsAccel : public CoptAccelMenuApi {
  public:
    explicit CquorinMenuItemsAccel(std::vector<DeditMenuItem>& items) : items_(items) {}

    int GetItemCount() const override { return static_cast<int>(items_.size()); }
    int GetItemId(int position) const override {
        const DeditMenuItem& item = items_[position];
        return item.children.empty() ? item.id : 0;
    }
    std::string GetItemText(int position) const override { return items_[position].label; }
    std::unique_ptr<CoptAccelMenuApi> GetSubMenu(int position) override {
        std::vector<DeditMenuItem>& children = items_[position].children;
        return children.empty() ? nullptr : std::make_unique<CquorinMenuItemsAccel>(children);
    }
    void SetItemText(int position, std::string_view text) override {
        items_[position].label = text;
    }

  private:
    std::vector<DeditMenuItem>& items_;
};

}  // namespace

void AddQuorinMenuKeys(std::vector<DeditMenuItem>& items) {
    const CquorinOptionServices* services = QuorinOptionServices();
    if (services == nullptr || !services->IsAccelReady()) {
        return;
    }
    CquorinMenuItemsAccel menu(items);
    services->UpdateMenuKeyText(&menu, true);
}
