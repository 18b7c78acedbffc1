// What the options sheet knows of its use: the user folders, the direction of
// the active document and the kind of sheet.
#pragma once

#include <cstdint>
#include <string>

class CoptInfoData {
  public:
    std::string m_strDirUserPath;  // the user folder of the document's direction
    std::string m_strUserPath;
    // The active document's default user dictionary (without extension),
    // which a merge of the dictionary lists always keeps.
    std::string m_strUserDicPath;
    std::int32_t m_nTMOptionAvailable = 0;  // 1 once the manager is attached
    std::int32_t m_nDirection = 2;          // 0 E->J, 1 J->E, 2 no document
    std::int32_t m_nKind = -1;              // 0 environment, 1 translation settings
};
