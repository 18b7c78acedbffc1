// What the main window's toolbars hold, as data: the standard, translation
// and translation-memory bars. The window builds them from it and a test
// checks that every command reaches the user.
#pragma once

#include <span>

struct DquorinToolButton {
    int id = 0;                   // 0: a separator
    const char* label = nullptr;  // UTF-8; also the text of a button without an icon
    const char* tip = nullptr;    // UTF-8
    const char* icon = nullptr;   // the desktop theme's icon name; null: the label drawn
    bool control = false;         // a box the window makes (the style and keyword boxes)
    // Acts as it goes down, as its key does: a stop. On the release it came
    // only after the frames the press's own repaint started, which hold the
    // window's input back while a run keeps the window busy.
    bool onPress = false;
};

inline constexpr int kQuorinToolBarStandard = 59392;
inline constexpr int kQuorinToolBarTranslate = 59396;
inline constexpr int kQuorinToolBarMemory = 59397;

// The buttons of one bar in order as it first shows; empty for another id.
std::span<const DquorinToolButton> QuorinToolBarButtons(int bar);

// Buttons that open one of the menus of the window's bar, the n-th top menu
// of a document window's bar being kQuorinMenuButtonFirst + n.
inline constexpr int kQuorinMenuButtonFirst = 38100;
inline constexpr int kQuorinMenuButtonCount = 11;

// Any button the user may put on a toolbar: those the bars start with, those
// the customisation sheet offers and the menu buttons; null for another id.
const DquorinToolButton* QuorinToolButtonOf(int id);
