// The range of one token of a tagged sentence, with the range of its name
// when the token is a tag.
#pragma once

#include <string>

#include "lib/segment/posData.h"

class CSpExtTagTbl;

class CTPPos : public CPosData {
  public:
    CTPPos() = default;
    CTPPos(const CPosData& range, const CPosData& name) : CPosData(range), m_name(name) {}

    void Clear() {
        CPosData::Clear();
        m_name.Clear();
    }
    // The name's bytes (read from the file for a file range); empty when the
    // token has no name or it cannot be read.
    std::string GetName() const;
    // Compares the names of two tokens without regard to letter case.
    static int CompareName(const CTPPos& a, const CTPPos& b);
    // Whether the name is listed in the table; paired gets the entry's flag.
    bool IsListed(const CSpExtTagTbl* table, bool* paired) const;

    CPosData m_name;
};
