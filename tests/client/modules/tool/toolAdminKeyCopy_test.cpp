/*
 * Checks that a copy replaces the clipboard's text and closes the clipboard again, and that a
 * failed open returns false and keeps the old text.
 */
#include "client/modules/tool/share/toolAdminKeyCopy.h"

#include <gtest/gtest.h>

#include "platform/clipboardMemory.h"

namespace {

TEST(AdminKeyCopyTest, KeyReachesTheClipboardOnlyWhenItOpens) {
    plat::ClipboardMemory clipboard;
    clipboard.Open();
    // Known text, so a failed copy that emptied the clipboard would show.
    clipboard.SetText("before");
    clipboard.Close();

    clipboard.failOpen = true;
    EXPECT_FALSE(CopyAdminKeyToClipboard(clipboard, "taro@PC-01"));
    clipboard.failOpen = false;
    clipboard.Open();
    EXPECT_EQ(clipboard.GetText(), "before");
    clipboard.Close();

    EXPECT_TRUE(CopyAdminKeyToClipboard(clipboard, "taro@PC-01"));
    EXPECT_FALSE(clipboard.IsOpen());
    clipboard.Open();
    EXPECT_EQ(clipboard.GetText(), "taro@PC-01");
    clipboard.Close();
}

}  // namespace
