// The texts of the file properties page for a document's file-detail record:
// name, type, location, size and the three times. A document without a file
// shows "新規" and nothing else; a file whose status cannot be read shows
// empty time and size fields rather than invented values.
#pragma once

#include <cstdint>
#include <string>

struct DdataDocParamFileDetail;

struct DfilePropertyFields {
    std::string fileName;
    std::string fileType;
    std::string accessTime;
    std::string creationTime;
    std::string modificationTime;
    std::string location;
    std::string size;
    std::string sentenceCount;
};

// All texts Shift-JIS. Times are the long date and the time of the user's
// locale; a creation time the file system does not keep stays empty.
DfilePropertyFields MakeFilePropertyFields(const DdataDocParamFileDetail& detail);

// What the file system says of a file: its times in seconds since the
// epoch, and its size.
struct FileTimes {
    bool valid = false;  // the file could be read
    bool folder = false;
    std::int64_t access = 0;
    std::int64_t modification = 0;
    std::int64_t creation = 0;  // 0: not kept by the file system
    std::uint64_t size = 0;
};
FileTimes ReadFileTimes(const std::string& path);

// A moment (seconds since the epoch) in the user's locale, long date, a
// space and the time.
std::string FormatFileTime(std::int64_t seconds);
