// What the keyboard-shortcut manager needs of a menu: its items by position,
// their texts (Shift-JIS; a tab separates the key text) and pop-ups. The
// window layer wraps the toolkit's menus; tests use a tree of their own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CoptAccelMenuApi {
  public:
    virtual ~CoptAccelMenuApi() = default;

    virtual int GetItemCount() const = 0;
    // The command id of the item; 0 for a separator and a pop-up.
    virtual int GetItemId(int position) const = 0;
    virtual std::string GetItemText(int position) const = 0;
    // The item's pop-up; null when it has none.
    virtual std::unique_ptr<CoptAccelMenuApi> GetSubMenu(int position) = 0;
    // Changes the text only; id and pop-up stay.
    virtual void SetItemText(int position, std::string_view text) = 0;
};

// Where the manager finds the program's menus and default keys by resource id.
class CoptAccelResourceApi {
  public:
    virtual ~CoptAccelResourceApi() = default;

    // The menu of the resource as a menu bar (its items are the top-level
    // menus); null when there is none.
    virtual std::unique_ptr<CoptAccelMenuApi> LoadMenu(int resourceId) = 0;
};
