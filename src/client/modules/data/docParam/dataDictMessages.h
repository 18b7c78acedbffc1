// Messages about dictionary files another program holds locked: each names
// the files and tells the user to try again once that program lets go.
#pragma once

// Left out of the dictionaries in use this time, the setup kept (%s: the
// files, one a line).
inline constexpr unsigned kMsgDictsInUse = 40761;
// Not made or not changed; what was to be written is not kept (%s: the file).
inline constexpr unsigned kMsgDictInUseNotWritten = 40762;
