/*
 * Presses and releases Shift by simulation and, after each, runs events for up to two seconds
 * until the key state reports the change, since it need not show at once.
 */
#include "platform/wx/keyStateWx.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "eventLoopWait.h"

namespace {

// Shift pressed and released through the display server's test extension.
TEST(WxKeyState, FollowsTheShiftKeyAsHeldNow) {
    plat::WxKeyState keys;
    EXPECT_FALSE(keys.IsShiftDown());

    wxUIActionSimulator keyboard;
    ASSERT_TRUE(keyboard.KeyDown(WXK_SHIFT));
    EXPECT_TRUE(testsupport::RunEventsUntil([&] { return keys.IsShiftDown(); }, 2000));

    ASSERT_TRUE(keyboard.KeyUp(WXK_SHIFT));
    EXPECT_TRUE(testsupport::RunEventsUntil([&] { return !keys.IsShiftDown(); }, 2000));
}

}  // namespace
