// The session bus's activation file for the automation server: a service
// file named after the bus name in $XDG_DATA_HOME/dbus-1/services/, which
// lets the bus start the program ("--automation") when a client asks for the
// name and no instance runs. "--regserver" writes it, "--unregserver"
// removes it. Paths are program text (Shift-JIS); the file itself is UTF-8.
#pragma once

#include <string>
#include <string_view>

// The file's text: the bus name and the program's command line (the UTF-8
// program path is quoted when it holds a blank).
std::string ActivationFileText(std::string_view busName, std::string_view programPath);
// The file's path under the data folder (no trailing "/"); empty when the
// user has no data folder.
std::string ActivationFilePath(std::string_view dataFolder, std::string_view busName);
// Writes the file safely (the folders made as needed); 0 or an errno value.
int RegisterActivation(std::string_view dataFolder, std::string_view busName,
                       std::string_view programPath);
// Removes the file; a missing file is success. 0 or an errno value.
int UnregisterActivation(std::string_view dataFolder, std::string_view busName);
