// What the web view's commands may do, computed from a snapshot of the view:
// which commands are enabled and checked, which popup of the context menu a
// click shows, and which command a key of the view runs.
#pragma once

#include "client/view/viewCommandState.h"

struct DquorinWebState {
    bool canGoBack = false;
    bool canGoForward = false;
    bool busy = false;          // a page is loading
    bool pageComplete = false;  // the page has finished loading
    bool hasText = false;       // the page holds text to translate
    int textSize = 2;           // 0 smallest .. 4 largest
    bool hasFindStrings = false;
    bool hasLink = false;  // a link was under the last right click
    int visitedPages = 0;  // entries of the visited-page list
};

// The state of a web-view command; kUnchanged for ids the view does not
// answer (the main frame then disables them).
DviewCommandState EvaluateWebCommand(int commandId, const DquorinWebState& state);

// The text size a size command selects (36214 largest .. 36218 smallest),
// -1 for other ids; and the command of a size.
int WebTextSizeOf(int commandId);
int WebTextSizeCommand(int size);

// Context kinds a page reports for a right click.
enum EquorinWebContext {
    kWebContextDefault = 0,
    kWebContextImage = 1,
    kWebContextControl = 2,
    kWebContextTable = 3,
    kWebContextText = 4,
    kWebContextAnchor = 5,
};
// Popups of the context menu.
enum EquorinWebPopup {
    kWebPopupNone = -1,
    kWebPopupDefault = 0,
    kWebPopupControl = 1,
    kWebPopupText = 2,
    kWebPopupAnchor = 3,
};
EquorinWebPopup WebContextPopup(int contextKind);

// The command of a key pressed in the view (virtual-key code, modifiers);
// 0 when the key belongs to the page.
int WebKeyCommand(int virtualKey, bool control, bool shift);
