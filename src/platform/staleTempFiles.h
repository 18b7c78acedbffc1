// Temporary files that a save leaves behind when the program is killed
// between writing and renaming: hidden ".tolvane-<pid>-<n>-<hex>@<host>.tmp"
// files of a document's size (names written before the host was part of
// them end in "<hex>.tmp"). The program removes its user's own ones from a
// folder before it first saves there.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The process that made a temporary file, as its name says.
struct TempFileMaker {
    int pid = 0;  // 0 for a name of another form
    // Empty in a name of the form without a host.
    std::string_view host;
};
TempFileMaker TempFileMakerOf(std::string_view name);

// Removes, once per folder and process, the user's own temporary files of
// processes of this computer that are gone, left more than an hour ago (a
// name without a host may be another computer's save in progress, whose
// process is unknown here), from the folder held open by its descriptor;
// key names the folder for the once-per-process rule. A file is judged on
// its own descriptor (another user's file, a link or anything but a file
// stays) and removed only while its name still names that file.
void RemoveStaleTempFilesAt(int folderFd, const std::string& key);

// A fresh name of the temporary files' form, without a folder.
std::string NewTempFileName();

}  // namespace plat
