// The check of the learning dictionary's file name when the dictionary page
// is left: a name relative to the user data folder becomes a full path with
// the direction's learning-dictionary extension, and a name that cannot
// serve is refused with the reason.
#pragma once

#include <string>
#include <string_view>

enum class EoptLearnDictCheck {
    kOk,
    kEmpty,
    kInvalidName,
    kSameNameUserDict,  // a user dictionary of the same name exists
    kNoAccess,          // a folder, or no file can be made there
};

struct DoptLearnDictCheck {
    EoptLearnDictCheck result = EoptLearnDictCheck::kOk;
    std::string fullPath;      // with kOk
    bool replaceText = false;  // with kOk: the box shows fullPath instead
};

// ".ldc" for E->J, ".jld" for J->E.
const char* LearnDictExtension(int direction);

// text as the box holds it; userFolder the user data folder, against which
// a relative name is taken (the process's folder stays as it is).
DoptLearnDictCheck CheckLearnDictPath(std::string_view text, std::string_view userFolder,
                                      int direction);

// The message of a refusal (Shift-JIS).
std::string LearnDictCheckMessage(EoptLearnDictCheck result);
