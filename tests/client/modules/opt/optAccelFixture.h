// Menus for the keyboard-shortcut manager: a tree of items that the test
// writes as it likes, served as menu resources 610, 611 and 612.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/opt/accel/optAccelMenuApi.h"
#include "platform/codePage.h"

// A pop-up made by MenuPopup has id 0 and carries its entries in items. A separator is an ordinary
// item with id 0 and empty text.
struct AccelMenuNode {
    int id = 0;
    std::string text;  // Shift-JIS
    bool popup = false;
    std::vector<AccelMenuNode> items;
};

inline AccelMenuNode MenuItem(int id, const char* utf8) {
    return {id, plat::Sjis(utf8), false, {}};
}
inline AccelMenuNode MenuPopup(const char* utf8, std::vector<AccelMenuNode> items) {
    return {0, plat::Sjis(utf8), true, std::move(items)};
}

// A view on a node that the caller owns, so the node must outlive it and writes go straight into
// the tree. Positions are not checked.
class AccelNodeMenu : public CoptAccelMenuApi {
  public:
    explicit AccelNodeMenu(AccelMenuNode& node) : node_(node) {}
    int GetItemCount() const override { return static_cast<int>(node_.items.size()); }
    int GetItemId(int position) const override { return node_.items[position].id; }
    std::string GetItemText(int position) const override { return node_.items[position].text; }
    std::unique_ptr<CoptAccelMenuApi> GetSubMenu(int position) override {
        // Null tells the caller that the item is a command and has nothing below it.
        if (!node_.items[position].popup) {
            return nullptr;
        }
        return std::make_unique<AccelNodeMenu>(node_.items[position]);
    }
    void SetItemText(int position, std::string_view text) override {
        node_.items[position].text = text;
        // Sub-menus are separate short-lived objects, so the count is static and adds up over
        // them. A test sets it to 0 before measuring.
        ++writes;
    }
    static inline int writes = 0;

  private:
    AccelMenuNode& node_;
};

class AccelFakeResources : public CoptAccelResourceApi {
  public:
    std::unique_ptr<CoptAccelMenuApi> LoadMenu(int resourceId) override {
        auto it = bars.find(resourceId);
        if (it == bars.end()) {
            return nullptr;
        }
        // The menu refers to the stored bar, so texts set through it stay in bars.
        return std::make_unique<AccelNodeMenu>(it->second);
    }
    std::map<int, AccelMenuNode> bars;
};
