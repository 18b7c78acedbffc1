/*
 * Pins the display names of virtual key codes and the text of a shortcut built from its flags and
 * key. Both are table tests; an empty name means that the code has none.
 */
#include "client/modules/util/keyNames.h"

#include <gtest/gtest.h>

namespace {

TEST(GetVirtualKeyName, NamesByCode) {
    struct Case {
        int key;
        const char* name;
    };
    // The rows sit at the edges of the named runs and in the gaps between them: 57 is "9" and 58
    // has no name, 135 is "F24" and 136 has none. Codes outside the byte range, such as -1 and
    // 1000, give an empty name too.
    const Case cases[] = {
        {1, "Left Button"},
        {2, "Right Button"},
        {3, "Break"},
        {4, "Mid Button"},
        {5, ""},
        {8, "Back Space"},
        {9, "Tab"},
        {10, ""},
        {12, "Clear"},
        {13, "Enter"},
        {16, "Shift"},
        {20, "Caps Lock"},
        {21, "Kana"},
        {22, ""},
        {23, "Junja"},
        {25, "Kanji"},
        {26, ""},
        {27, "Esc"},
        {31, "Mode Change"},
        {32, "Space"},
        {33, "Page Up"},
        {34, "Page Down"},
        {35, "End"},
        {40, "Down"},
        {41, "Select"},
        {44, "Snapshot"},
        {47, "Help"},
        {48, "0"},
        {57, "9"},
        {58, ""},
        {64, ""},
        {65, "A"},
        {90, "Z"},
        {91, "Left Windows"},
        {92, "Right Windows"},
        {93, "Application"},
        {94, ""},
        {96, "Num 0"},
        {105, "Num 9"},
        {106, "Num *"},
        {108, "Separator"},
        {111, "Num /"},
        {112, "F1"},
        {123, "F12"},
        {135, "F24"},
        {136, ""},
        {144, "Num Lock"},
        {145, "Scroll Lock"},
        {160, "Left Shift"},
        {163, "Right Ctrl"},
        {165, "Right Menu"},
        {166, ""},
        {229, "Process"},
        {246, "Attn"},
        {251, "Zoom"},
        {252, "Noname"},
        {253, "Pa1"},
        {254, "Oem Clear"},
        {255, ""},
        {0, ""},
        {-1, ""},
        {1000, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetVirtualKeyName(c.key), c.name) << c.key;
    }
}

TEST(FormatAccelText, ModifiersInFixedOrderThenTheKey) {
    struct Case {
        int flags;
        int key;
        const char* text;
    };
    // Flag 0x01 marks a virtual key, 0x04 is Shift, 0x08 Ctrl and 0x10 Alt. So 0x1D = 0x10 + 0x08
    // + 0x04 + 0x01 gives all three modifiers, written as Ctrl, Alt, Shift. Key 1 is left out
    // although GetVirtualKeyName has a name for it, and no "+" trails when the key adds nothing.
    const Case cases[] = {
        {0x0D, 112, "Ctrl+Shift+F1"},
        {0x1D, 46, "Ctrl+Alt+Shift+Delete"},
        {0x11, 'S', "Alt+S"},
        {0x08, 'a', "Ctrl+a"},  // not a virtual key: the character itself
        {0x00, 'x', "x"},
        {0x0C, 1, "Ctrl+Shift"},  // key 1 adds nothing
        {0x01, 1, ""},
        {0x09, 255, "Ctrl"},  // a virtual key without a name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatAccelText(c.flags, c.key), c.text) << c.flags << "/" << c.key;
    }
}

}  // namespace
