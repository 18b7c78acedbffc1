/*
 * Checks which command a key press gives in either view of the translation window. The built-in
 * shortcuts apply while there is no option service or it is not ready; once it is ready, its table
 * is used alone. A result of 0 means the key has no command.
 */
#include "client/view/quorinFrameKeys.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/modules/util/keyNames.h"
#include "client/seams/quorinCommandIds.h"
#include "support/fakeOptionServices.h"

namespace {

constexpr int kVk = kAccelVirtualKey;

using testsupport::FakeOptionServices;

TEST(FrameKeys, OwnShortcutsWithoutAManager) {
    struct Case {
        int flags, key, command;
    };
    const Case cases[] = {
        {kVk | kAccelShift, 0x0D, kCmdSideBreak},
        {kVk | kAccelShift, 0x08, kCmdSideJoinAbove},
        {kVk | kAccelShift, 0x2E, kCmdSideJoinBelow},
        {kVk | kAccelControl, 'C', kCmdEditCopy},
        {kVk | kAccelControl | kAccelShift, 'L', kCmdTmSimilarSearch},
        {kVk | kAccelControl, 'L', kCmdTmSearch},
        {kVk, 0x1B, kCmdTranslateStop},
        {kVk, 0x0D, 0},
        {kVk | kAccelAlt, 'C', 0},
    };
    // Modifiers must match exactly: Ctrl+L and Ctrl+Shift+L give different commands, and Enter
    // gives one only with Shift. Both views share these shortcuts.
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateFrameKey(nullptr, 0, c.flags, c.key), c.command)
            << c.flags << "/" << c.key;
        EXPECT_EQ(TranslateFrameKey(nullptr, 1, c.flags, c.key), c.command)
            << c.flags << "/" << c.key;
    }
}

TEST(FrameKeys, TheUsersShortcutsReplaceTheOwnOnesOnceRead) {
    // The single entry serves view 0. It replaces the built-in table and is not merged with it, so
    // Ctrl+T stops working there.
    FakeOptionServices user({{kVk | kAccelControl, 'J', kCmdTranslate}});
    EXPECT_EQ(TranslateFrameKey(&user, 0, kVk | kAccelControl, 'J'), kCmdTranslate);
    EXPECT_EQ(TranslateFrameKey(&user, 0, kVk | kAccelControl, 'T'), 0) << "own shortcut dropped";
    // A menu the user left without shortcuts has none.
    EXPECT_EQ(TranslateFrameKey(&user, 1, kVk | kAccelControl, 'T'), 0);
    EXPECT_EQ(TranslateFrameKey(&user, 1, kVk | kAccelControl, 'J'), 0);
    user.ready = false;
    EXPECT_EQ(TranslateFrameKey(&user, 0, kVk | kAccelControl, 'T'), kCmdTranslate);
}

}  // namespace
