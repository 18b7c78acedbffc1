// Whether a running script chose a file in the automation's file dialogs:
// 0 none, 1 a file to open, 2 a file to save. The automation's dialogs set
// it; the main frame reads and clears it when the script ends.
#pragma once

inline int& ScriptFileDialogState() {
    static int state = 0;
    return state;
}
