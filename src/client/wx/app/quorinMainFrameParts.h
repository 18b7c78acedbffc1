// The names and ids the main frame's files share: its panes and toolbars
// as the layout manager knows them (the saved layout keeps these names), the
// menu bars it shows, and the window menu's own items.
#pragma once

#include "client/app/quorinMenuBar.h"
#include "client/seams/quorinOptionServices.h"

namespace quorin::frame {

inline constexpr const char* kPaneEquivName = "equivalents";
inline constexpr const char* kPaneTmName = "translationMemory";
inline constexpr const char* kPaneBookmarkName = "bookmarks";
inline constexpr const char* kPaneScriptName = "script";
inline constexpr const char* kBarStandardName = "standard";
inline constexpr const char* kBarTranslateName = "translate";
inline constexpr const char* kBarTmName = "translationMemoryBar";
inline constexpr const char* kBarWebSearchName = "webSearchBar";
// The bars the window shows: without a document, in a document of each
// direction, in a web window.
inline constexpr int kBarMenus[] = {kAccelMenuMain, kAccelMenuEJ, kAccelMenuJE, kQuorinMenuWeb};
// The window menu's own items, toolkit ids above the program's commands.
inline constexpr int kIdFirstWindow = 28010;
inline constexpr int kWindowListSize = 20;

}  // namespace quorin::frame
