// What the script command (36037) needs of the window layer: the Shift key,
// the file-type dialog, the script chooser, the script editor and the main
// frame's script run. The main frame puts it in the commands' services;
// without it the command does nothing.
#pragma once

#include <string>

struct DfileScriptRun;

class CcmdToolScriptHost {
  public:
    virtual ~CcmdToolScriptHost() = default;

    virtual bool IsShiftDown() const = 0;
    // The file-type dialog with an empty file name: false when cancelled,
    // else the chosen direction (0 EJ, 1 JE).
    virtual bool ChooseDirection(int* direction) = 0;
    // Opens the modeless script editor.
    virtual void OpenScriptEditor() = 0;
    // The modal script chooser: false when cancelled, else the chosen
    // script's path (empty when the chosen name is not in the list).
    virtual bool ChooseScript(std::string* path) = 0;
    // Starts the script in the direction without waiting for it.
    virtual void RunScript(int direction, const DfileScriptRun& run) = 0;
};
