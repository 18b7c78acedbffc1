// A dictionary request of the options sheet's dictionary page, and the codes
// by which the sheet passes its requests on: the entry concerned and, for a
// rename, the new name or, for a property request, the place of the answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/modules/opt/optDictParam.h"

enum : int {
    kOptRequestImportSettings = 48,
    kOptRequestExportSettings = 64,
    kOptRequestRenameDict = 4096,
    kOptRequestCreateDict = 8192,
    kOptRequestCreateSharedDict = 8193,
    kOptRequestDictProperty = 0x3000,
};

// Kinds of dictionary request.
enum : int {
    kOptDictRequestCreate = 1,
    kOptDictRequestChange = 2,  // rename or properties
};

struct CoptDictRequest {
    int kind = 0;
    CoptDictParam* entry = nullptr;
    const std::string* newName = nullptr;
    std::vector<std::int32_t>* result = nullptr;  // receives headwords, translations
};
