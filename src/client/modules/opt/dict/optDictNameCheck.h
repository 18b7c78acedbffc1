// The checks of the new-dictionary and rename dialogs on what the user
// typed: a dictionary name that is not empty and not taken, and a new
// dictionary file in an existing folder that neither the page nor the disk
// has yet. Every refusal has its message; the dialogs show it and stay open.
#pragma once

#include <string>
#include <string_view>

class CoptDictData;
class CoptDictParam;

enum class EoptDictRefusal {
    kNone,
    kNameEmpty,
    kNameTaken,
    kFileEmpty,
    kFileInvalid,
    kPathTaken,
    kFileExists,
};

// The message of a refusal (Shift-JIS); empty for kNone.
std::string OptDictRefusalText(EoptDictRefusal refusal);

// Trims name at both ends and refuses it when empty or, with checkNames and
// data, when an entry of data has the same name (ASCII letters without
// case). The entry being renamed, and every entry with its id, is not
// compared; renamed is null for a new dictionary.
EoptDictRefusal CheckDictName(std::string& name, const CoptDictData* data, bool checkNames,
                              const CoptDictParam* renamed);

// The file of a new dictionary: the full path with its extension as the
// user will see it, and the dictionary path (without extension) the engine
// gets.
struct SoptNewDictFile {
    std::string filePath;
    std::string dictPath;
};

// Trims fileText and makes the new dictionary's file of it: a relative name
// lies in folder (the process's working folder when folder is empty), "."
// and ".." are resolved, and extension (".udc", ".jdc") is appended unless
// the name ends with it in any letter case. Refused: an empty text, a path
// whose folder does not exist or whose name is empty, a path that an entry
// of data has (without case), and a file that exists already.
EoptDictRefusal CheckNewDictFile(std::string& fileText, std::string_view folder,
                                 std::string_view extension, const CoptDictData& data,
                                 SoptNewDictFile& file);

// The name the file dialog of the new-dictionary dialog starts with, from the
// trimmed file text: "*" + extension in folder for an empty text or a text
// that names only a folder, a bare name inside folder, any other path as it
// is.
std::string NewDictBrowseStartName(std::string_view fileText, std::string_view folder,
                                   std::string_view extension);

// The full path of text (MakeFullPath) inside base, or inside the working
// folder when base is empty. Empty when the working folder cannot be told.
std::string OptDictFullPath(std::string_view text, std::string_view base);
