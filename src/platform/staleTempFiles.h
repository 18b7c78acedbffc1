// Temporary files that a save leaves behind when the program is killed
// between writing and renaming: hidden ".tolvane-<pid>-<n>-<hex>.tmp" files
// of a document's size. The program removes them from a folder before it
// first saves there.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The process id in a temporary file's name, or 0 for another name.
int TempFileOwner(std::string_view name);

// Removes, once per folder and process, the temporary files of processes
// that are gone, left more than an hour ago (a folder on a share may hold
// another computer's save in progress, whose process is unknown here), from
// the folder held open by its descriptor; key names the folder for the
// once-per-process rule.
void RemoveStaleTempFilesAt(int folderFd, const std::string& key);

// A fresh name of the temporary files' form, without a folder.
std::string NewTempFileName();

}  // namespace plat
