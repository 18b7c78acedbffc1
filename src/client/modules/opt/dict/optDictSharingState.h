// What the shared-file service says of a dictionary of the dictionary page:
// whether it is a downloaded copy of a shared dictionary, and the picture of
// its sharing state.
#pragma once

#include <string>
#include <string_view>

class CsharedFileMgr;

// Pictures of the sharing state, as the dictionary lists draw them.
enum : int {
    kOptDictShareNone = -1,         // not a shared dictionary: "--"
    kOptDictShareNoAdmin = 0,       // shared, no administrators
    kOptDictShareWritable = 1,      // shared, the user may write
    kOptDictShareWriteRefused = 2,  // shared, writing refused
    kOptDictShareNetFileGone = 3,   // the network file no longer exists
};

// The shared-file service when it is there and sharing is available, else
// null.
CsharedFileMgr* AvailableDictSharing();

// The service's file type of a direction's user dictionaries: 1 for J->E,
// else 0.
int DictSharedFileType(int direction);

// The picture of the dictionary at path (a download path), or
// kOptDictShareNone.
int DictSharingImage(CsharedFileMgr& sharing, int direction, std::string_view path);

// The path the file operations and properties work on: the network path of
// a downloaded copy, else the path itself.
std::string DictNetworkOrLocalPath(CsharedFileMgr* sharing, int direction, std::string_view path);
