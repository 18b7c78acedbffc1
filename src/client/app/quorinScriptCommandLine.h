// The argument vector of a script run. A script of a known kind goes through
// the program's runner, tolvane-script, with the switches scripts are told:
// /ST:1, /PID: the application's automation name, /TK: the direction code,
// /DT: the document type, /IF: and /OF: the input and output kind words
// (each only when set), then the extra arguments. Any other file (a filter
// program) runs by itself with the extra arguments only. Either way the
// document type and kind words also travel in the environment, as
// TOLVANE_DOC_TYPE, TOLVANE_INPUT_KIND and TOLVANE_OUTPUT_KIND.
#pragma once

#include <string>

#include "client/modules/file/fileScriptRunner.h"
#include "platform/childProcess.h"

// runner: the path of tolvane-script; direction 0 EJ, 1 JE (no /TK: switch
// for any other value).
plat::ChildProcessRun BuildScriptProcess(const DfileScriptRun& run, const std::string& runner,
                                         int direction);
