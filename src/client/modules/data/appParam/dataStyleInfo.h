// One named translation style: its display name, its kind and the direction
// it belongs to. A style's settings live in a file named after the style.
#pragma once

#include <string>
#include <string_view>

#include "client/modules/data/tables/dataStaticTables.h"

class CdataStyleInfo {
  public:
    enum Kind { kDefault = 1, kSystem = 2, kUser = 4 };

    CdataStyleInfo() = default;
    CdataStyleInfo(std::string name, int key, int kind)
        : m_strName(std::move(name)), m_nKind(kind), m_nKey(key) {}
    virtual ~CdataStyleInfo() = default;

    // A name becomes part of a file name, so it may not leave the style folder:
    // no "/", "\\", "..", control character, and at most 128 bytes.
    static bool IsValidName(std::string_view name);

    // Takes the name from a file name; 0 when the text holds no ".ini".
    int ParseFileName(std::string_view fileName, int* isDefault);
    std::string GetFileName() const;

    std::string m_strName;
    int m_nKind = kDefault;
    int m_nKey = 0;
};
