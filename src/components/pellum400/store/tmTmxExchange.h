// Moves pairs between a store and TMX files through the TMX library memcore.
// The store's source language picks which variant of a unit is the source.
// An import runs in one transaction: a file that breaks off part-way, or an
// import stopped on request, adds nothing. Its units are read and their keys
// worked out on a second thread while the first writes. An export writes the
// file whole or leaves the old one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "components/pellum400/store/tmStore.h"

namespace pellum {

struct TmImportCounts {
    int64_t added = 0;
    int64_t already = 0;     // the pair was in the memory
    int64_t incomplete = 0;  // a unit without both languages
    // The file is to be rewritten in order (CtmStore::Compact): the import
    // saved its token cache into many freed pages.
    bool unordered = false;
};

// Imports into the memory file at memoryPath through a connection of its
// own, so that it needs nothing of the memory's open store: that store reads
// its caches anew once it sees the pairs committed. tmxPath: the program's
// Shift-JIS path. kTmOk, kTmStopped, kTmErrOpen (the memory or the file
// cannot be read), kTmErrReadOnly, kTmErrNotMemory (it is not well-formed
// TMX) or a store error.
int TmImportTmx(const std::string& memoryPath, const std::string& tmxPath, int64_t time,
                TmImportCounts* counts, std::string* error, const TmProgressControl& control = {});
// Writes the memory's pairs to the TMX file at tmxPath (the program's
// Shift-JIS path). kTmOk, or kTmErrOpen with *error the system's reason the
// file could not be written (an errno value, 0 when it gave none) or a store
// error; an earlier file of that name is then left as it was.
int TmExportTmx(CtmStore& store, const std::string& tmxPath, int64_t* written, int* error);

}  // namespace pellum
