// What the document windows ask of the options dialogs: the user's keyboard
// shortcuts, which a child frame matches its keys against before the
// toolkit's own accelerators, and the key texts of the editor's context menu. The keyboard-shortcut
// manager implements it and registers itself once it is created; until then QuorinOptionServices()
// is null and the frames keep their own accelerators.
#pragma once

#include <span>

class CoptAccelMenuApi;

// One shortcut: kAccel* flags of client/modules/util/keyNames.h, the key (a
// virtual-key code when kAccelVirtualKey is set, else a character) and the
// command id it gives.
struct DquorinAccel {
    int flags = 0;
    int key = 0;
    int command = 0;
};

// The menus whose shortcuts exist: the main frame's and the two direction
// frames'.
inline constexpr int kAccelMenuMain = 610;
inline constexpr int kAccelMenuEJ = 611;
inline constexpr int kAccelMenuJE = 612;

class CquorinOptionServices {
  public:
    virtual ~CquorinOptionServices() = default;

    // The shortcut manager has read the user's shortcuts.
    virtual bool IsAccelReady() const = 0;
    // The shortcuts of menu 610, 611 or 612; empty for any other menu (613
    // included), whose frame then keeps the toolkit's accelerators.
    virtual std::span<const DquorinAccel> GetAccelForMenu(int menuId) const = 0;
    // Writes each command's first key after a tab into the item texts of
    // the menu, and of its pop-ups when recurse; nothing without a menu.
    virtual void UpdateMenuKeyText(CoptAccelMenuApi* menu, bool recurse) const = 0;
};

namespace quorin_detail {
inline CquorinOptionServices*& OptionServicesSlot() {
    static CquorinOptionServices* services = nullptr;
    return services;
}
}  // namespace quorin_detail

// Used on the user-interface thread only.
inline void SetQuorinOptionServices(CquorinOptionServices* services) {
    quorin_detail::OptionServicesSlot() = services;
}
inline CquorinOptionServices* QuorinOptionServices() {
    return quorin_detail::OptionServicesSlot();
}

// The command a key gives through the user's shortcuts of the menu; 0 when
// the manager (services) is missing or not ready, or no shortcut matches.
inline int FindAccelCommand(const CquorinOptionServices* services, int menuId, int flags, int key) {
    if (services == nullptr || !services->IsAccelReady()) {
        return 0;
    }
    for (const DquorinAccel& accel : services->GetAccelForMenu(menuId)) {
        if (accel.flags == flags && accel.key == key) {
            return accel.command;
        }
    }
    return 0;
}
