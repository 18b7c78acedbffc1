// Content-model and name-group nodes built by the declaration parser.
#pragma once

#include <cstdint>

struct SGML_GROUP;

// Exceptions of a content model: either group may be absent.
struct SGML_EXCEPTIONS {
    SGML_GROUP* exclusion = nullptr;
    SGML_GROUP* inclusion = nullptr;
};

enum SgmlGroupKind : int32_t {
    kSgmlGroupName = 0,       // element name (text)
    kSgmlGroupGroup = 1,      // nested group (child = first member)
    kSgmlGroupBracketed = 2,  // bracketed token
    kSgmlGroupReference = 3,  // parameter-entity reference left unexpanded (text)
    kSgmlGroupKeyword = 4,    // "#PCDATA" or "ANY" (text)
    kSgmlGroupLiteral = 5,    // literal (text)
};

// One member of a list. The first member of a list keeps the last one, so
// appending is constant time; every member knows the group node holding it
// (null at the top of a model).
struct SGML_GROUP {
    SGML_GROUP* next = nullptr;
    SGML_GROUP* last = nullptr;
    SGML_GROUP* parent = nullptr;
    int32_t level = 0;  // 0 in element-type lists and name groups, 1 in content models
    int32_t kind = kSgmlGroupName;
    const char* text = nullptr;   // interned name, keyword or literal text
    SGML_GROUP* child = nullptr;  // kind 1
    int32_t rank = 0;
    char connector = 0;   // ',', '|', '&' after this member, 0 for the last
    char occurrence = 0;  // '?', '+', '*' or 0
    const SGML_EXCEPTIONS* exceptions = nullptr;
};
