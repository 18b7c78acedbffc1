// The toolkit's menus as the keyboard-shortcut manager reads and writes
// them: items by position with Shift-JIS texts and design command ids. Key
// texts are written in the toolkit's names ("Back" for "Back Space"), so
// that the toolkit shows them and binds the keys, and read back in ours.
#pragma once

#include <memory>

#include "client/modules/opt/accel/optAccelMenuApi.h"

class wxMenu;
class wxMenuBar;

class CoptAccelMenuWx : public CoptAccelMenuApi {
  public:
    explicit CoptAccelMenuWx(wxMenu* menu) : menu_(menu) {}

    int GetItemCount() const override;
    int GetItemId(int position) const override;
    std::string GetItemText(int position) const override;
    std::unique_ptr<CoptAccelMenuApi> GetSubMenu(int position) override;
    void SetItemText(int position, std::string_view text) override;

  private:
    wxMenu* menu_;
};

// A menu bar: its items are the top-level menus. Owns the bar when asked
// to (a bar made only to be read).
class CoptAccelMenuBarWx : public CoptAccelMenuApi {
  public:
    CoptAccelMenuBarWx(wxMenuBar* bar, bool owned);
    ~CoptAccelMenuBarWx() override;

    int GetItemCount() const override;
    int GetItemId(int position) const override;
    std::string GetItemText(int position) const override;
    std::unique_ptr<CoptAccelMenuApi> GetSubMenu(int position) override;
    void SetItemText(int position, std::string_view text) override;

  private:
    wxMenuBar* bar_;
    bool owned_;
};
