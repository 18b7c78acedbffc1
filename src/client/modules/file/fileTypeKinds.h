// The file kind behind each file type of the open, insert and save-as
// dialogs. The rows follow the filter lists the settings build
// (BuildFileDialogFilter), position for position, in every edition: the
// Cortexa open list has PDF at 6 and TMX at 7 and no Word or RTF entry.
#pragma once

#include <string>

// The kind of filter index (1-based) of the dialog of commandId for the
// direction (-1 none); -1 for an index without a kind of its own (native
// files, all files, out of range).
int FileKindOfFileType(int commandId, int filterIndex, int direction, bool cortexa);

// The index of the "all files" entry of the open and insert lists.
int AllFilesFileType(int commandId, int direction, bool cortexa);

// The name of a file kind as the property dialog shows it: "不明" for an
// unknown kind, empty for TMX (15). Shift-JIS.
std::string FileKindDisplayName(int kind);
