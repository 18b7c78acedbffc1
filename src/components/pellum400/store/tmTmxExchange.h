// Moves pairs between a store and TMX files through the TMX library memcore.
// The store's source language picks which variant of a unit is the source.
// An import runs in one transaction: a file that breaks off part-way adds
// nothing. Its units are read and their keys worked out on a second thread
// while the first writes. An export writes the file whole or leaves the old one.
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
};

// tmxPath: the program's Shift-JIS path. kTmOk, kTmErrOpen (the file cannot
// be read), kTmErrNotMemory (it is not well-formed TMX) or a store error.
int TmImportTmx(CtmStore& store, const std::string& tmxPath, int64_t time, TmImportCounts* counts,
                std::string* error);
int TmExportTmx(CtmStore& store, const std::string& tmxPath, int64_t* written);

}  // namespace pellum
