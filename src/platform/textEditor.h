// Opens a text file in the user's editor.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The editor's argument vector for the path: the words of $VISUAL (split at
// blanks, no shell quoting) followed by the path when the variable is set,
// else the desktop's opener "xdg-open" with the path.
std::vector<std::string> TextEditorCommand(std::string_view path);

// Starts the editor on the path (program text), never through a shell, and
// returns at once: 0 with the process id in *pid, or the errno value of an
// editor that cannot be started. The editor runs on by itself and is reaped
// when it ends.
int OpenInTextEditor(std::string_view path, int* pid);

}  // namespace plat
