// One file the shared-file service keeps in step: a user dictionary (type 0
// EJ, 1 JE) or a translation memory (type 2) on a network folder and its
// local download copy. Paths go without extension. The six integers belong
// to the service; the program copies them unread.
#pragma once

#include <array>
#include <string>

struct DsharedFileInfo {
    int m_nType = 0;
    std::string m_strNetPath;
    std::string m_strDownloadPath;
    std::string m_strTitle;
    std::array<int, 6> m_reserved{};

    bool operator==(const DsharedFileInfo&) const = default;
};
