// A TRANSLATE or IGNORE table: tag names (compared without letter case) and
// whether each tag has an end tag. A line names the tag, as a name or in tag
// form; a second token equal to the first (such as "<B></B>") marks the tag as
// paired.
#pragma once

#include <string>
#include <string_view>

#include "lib/segment/externalTable.h"
#include "lib/segment/spObj.h"

class CExtTag {
  public:
    int m_nReserved = 0;
    std::string m_strName;  // upper-cased
    bool m_bPaired = false;
};

class CSpExtTagTbl : public CExternalTable<CExtTag>, public CSpObj {
  public:
    // Loads the file when the path names a readable one; otherwise the table
    // stays empty.
    explicit CSpExtTagTbl(const char* path = nullptr);

    int ParseLine(const std::string& line, CExtTag& entry) override;
    void Sort() override;
    // True when the name is listed; paired (when not null) gets its flag.
    bool Find(std::string_view name, bool* paired = nullptr) const;
};
