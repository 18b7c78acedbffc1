// The dictionary setup of one document: the learning dictionary, the default
// user dictionary, the document's dictionary list in engine order and the
// catalogue of every dictionary known for the direction (shared, not owned).
// Copies copy the list by value and the catalogue pointer.
#pragma once

#include <cstdint>
#include <string>

#include "components/mtbridge/mtBridgeDataDictList.h"

// Dictionary kinds as the program sets and tests them.
enum : int {
    kDictKindEnd = 0,
    kDictKindBasic = 1,
    kDictKindUserWrite = 2,
    kDictKindUser = 3,
    kDictKindOptional = 4,
    kDictKindListed = 5,
    kDictKindRefused = 6,
    kDictKindSystemUser = 7,
    kDictKindLearn = 8,
    kDictKindLearnReadOnly = 9,
    kDictKindDefinedWords = 10,
};

// Fixed ids of the basic dictionary, the learning dictionary (writable and
// read-only) and the defined-word pseudo-dictionary.
enum : int {
    kDictIdBasic = 1,
    kDictIdLearn = 2,
    kDictIdLearnReadOnly = 9,
    kDictIdDefinedWords = 1260,
};

// The colour of window text, the default colour of a dictionary.
inline constexpr std::uint32_t kDictColorWindowText = 0x000000;

struct DdataDocParamDictInfo {
    std::int32_t UseLearnDic = 0;
    std::int32_t LearnDicReadOnly = 0;
    std::string m_strLearnDicPath;
    std::string m_strUserDicPath;
    std::int32_t m_bDefaultUserDictWanted = 0;
    std::int32_t m_bKindsVerified = 0;
    CmtBridgeDataDictList m_dictList;
    CmtBridgeDataDictList* m_pShared = nullptr;
};
