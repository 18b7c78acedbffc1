/*
 * Checks that FindAccelCommand returns a command only when menu, flags and key all match a
 * shortcut of a ready manager, and 0 otherwise.
 */
#include "client/seams/quorinOptionServices.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/modules/util/keyNames.h"
#include "support/fakeOptionServices.h"

namespace {

using testsupport::FakeOptionServices;

TEST(QuorinOptionServices, KeysMatchTheUsersShortcutsOnlyWhenTheManagerIsReady) {
    EXPECT_EQ(FindAccelCommand(nullptr, kAccelMenuEJ, kAccelVirtualKey, 0x74), 0) << "no manager";
    FakeOptionServices services(
        {{kAccelVirtualKey | kAccelControl, 0x54, 36056}, {kAccelVirtualKey, 0x74, 36021}});
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuEJ, kAccelVirtualKey | kAccelControl, 0x54),
              36056);
    // 0x54 is registered with Ctrl only, so the plain key must not find it.
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuEJ, kAccelVirtualKey, 0x54), 0)
        << "modifiers differ";
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuJE, kAccelVirtualKey, 0x74), 0) << "other menu";
    EXPECT_EQ(FindAccelCommand(&services, 613, kAccelVirtualKey, 0x74), 0);
    services.ready = false;
    // This shortcut is registered for this menu, so only the cleared ready flag accounts for the
    // 0.
    EXPECT_EQ(FindAccelCommand(&services, kAccelMenuEJ, kAccelVirtualKey, 0x74), 0);
}

}  // namespace
