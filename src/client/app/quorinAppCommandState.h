// Whether the application's and the main frame's own commands are enabled
// and checked, computed from a snapshot of the program's state. The window's
// update-UI handler fills the snapshot once and asks for every id it shows.
#pragma once

#include <functional>

struct DquorinAppState {
    bool automationBusy = false;  // the automation server is creating a document
    bool scriptRunning = false;
    bool scriptStepRunning = false;  // a script's sed step runs
    bool settingsExist = true;
    bool multiServer = false;
    bool anyFrameRunning = false;  // a child frame has a translation under way

    bool hasChildFrame = false;
    int activeDirection = -1;
    // The engine of the active frame's direction may be used (true without a
    // frame or direction).
    bool engineUsable = true;
    // The active view is an editor view; its pane exists and is not a preview.
    bool editorView = false;
    bool hasEditPane = false;
    bool printing = false;
    bool translating = false;
    // The active view's editor pane has the keyboard.
    bool paneHasFocus = false;

    bool tmBinding = false;
    // The settings' translation-output flags (exact 1, similar 2, pattern 4,
    // machine translation 16).
    int tmOutputFlags = 0;
    bool tmSearchRunning = false;
    // The binding's own answer for one of its command states
    // (TMEnableUpdateCmdUI); unset: no state is allowed.
    std::function<bool(int bindingState)> tmAllows;

    bool equivPaneVisible = false;
    bool tmPaneVisible = false;
    bool bookmarkPaneVisible = false;
    bool translateBarVisible = false;
    bool tmBarVisible = false;
    // The translation toolbar is docked at the left or right edge, where the
    // style box is a button.
    bool translateBarUpright = false;
};

struct DquorinCommandState {
    bool handled = false;  // false: not a command of the application or frame
    bool enabled = false;
    int checked = -1;  // -1 leave alone, 0 clear, 1 set
};

DquorinCommandState EvaluateAppCommand(int commandId, const DquorinAppState& state);

// The translation-output flag a command of the translation-output menu
// inverts; 0 for any other command.
int TmOutputFlagOf(int commandId);
