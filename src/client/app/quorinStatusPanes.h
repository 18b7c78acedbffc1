// The texts of the status bar's panes that follow the program's state: the
// side of the caret, the direction of the active window, the input method
// and the memory's search. The main window fills the state and shows the
// texts; which pane says what is decided here.
#pragma once

#include <string>

struct DquorinStatusState {
    bool hasChildFrame = false;
    int activeDirection = -1;  // 0 EJ, 1 JE
    // The active view is an editor view (not a print preview, not printing)
    // and has an active pane.
    bool editorView = false;
    bool printPreview = false;
    bool printing = false;
    int caretSide = -1;  // of the active pane: 0 source, 1 translation
    // The active view's input method is open (composing).
    bool inputMethodOpen = false;
    bool tmSearchRunning = false;
};

// UTF-8; empty leaves the pane blank.
struct DquorinStatusTexts {
    std::string caretSide;
    std::string direction;
    std::string inputMethod;
    std::string memory;
};

DquorinStatusTexts QuorinStatusTexts(const DquorinStatusState& state);
