// The word-processor add-in's four commands as the main frame's toolbar and
// the tray menu show them.
#pragma once

#include <array>

#include "client/seams/quorinCommandIds.h"

struct DquorinAddinCommand {
    int id;
    const char* label;     // toolbar text and tip (UTF-8)
    const char* menuText;  // tray menu item (UTF-8)
    const char* icon;      // the desktop theme's icon name
};

inline constexpr std::array<DquorinAddinCommand, 4> kQuorinAddinCommands = {{
    {kCmdAddinNext, "Word: 次の文", "Word: 次の文を選択(&N)", "go-down"},
    {kCmdAddinPrev, "Word: 前の文", "Word: 前の文を選択(&P)", "go-up"},
    {kCmdAddinSend, "Word: 文を転送", "Word: 選択した文を転送(&T)", "mail-send"},
    {kCmdAddinReplace, "Word: 訳文で置換", "Word: 訳文で置換(&R)", "edit-paste"},
}};
