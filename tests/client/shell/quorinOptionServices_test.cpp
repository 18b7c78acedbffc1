#include "client/quorinOptionServices.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/modules/util/keyNames.h"

namespace {

class FakeOptionServices : public CquorinOptionServices {
  public:
    bool IsAccelReady() const override { return ready; }
    std::span<const DquorinAccel> GetAccelForMenu(int menuId) const override {
        return menuId == kAccelMenuEJ ? std::span<const DquorinAccel>(ej)
                                      : std::span<const DquorinAccel>();
    }
    void UpdateMenuKeyText(CoptAccelMenuApi*, bool) const override {}
    bool ready = true;
    std::vector<DquorinAccel> ej{{kAccelVirtualKey | kAccelControl, 0x54, 36056},
                                 {kAccelVirtualKey, 0x74, 36021}};
};

TEST(QuorinOptionServices, KeysMatchTheUsersShortcutsOnlyWhenTheManagerIsReady) {
    EXPECT_EQ(FindAccelCommand(nullptr, kAccelMenuEJ, kAccelVirtualKey, 0x74), 0) << "no manager";
    FakeOptionServices services;
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuEJ, kAccelVirtualKey | kAccelControl, 0x54),
              36056);
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuEJ, kAccelVirtualKey, 0x54), 0)
        << "modifiers differ";
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuJE, kAccelVirtualKey, 0x74), 0) << "other menu";
    EXPECT_EQ(FindAccelCommand(&services, 613, kAccelVirtualKey, 0x74), 0);
    services.ready = false;
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuEJ, kAccelVirtualKey, 0x74), 0);
}

}  // namespace
