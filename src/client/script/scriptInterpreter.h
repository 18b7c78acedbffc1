// Which interpreter runs a script: chosen by the file's extension, compared
// without regard to case. Python 3 is the scripting language the program
// ships its client module for; the other kinds run when their interpreter is
// installed. A file of no known kind is not a script (a filter program, for
// example, which runs by itself).
#pragma once

#include <string>
#include <string_view>

// The interpreter's program name, looked up in PATH ("python3" for ".py");
// empty for a file that is not a script of a known kind.
std::string ScriptInterpreterFor(std::string_view path);

// The program's script runner, tolvane-script, beside the program.
std::string ScriptRunnerPath();
