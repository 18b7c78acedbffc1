// What the word-level translation-rule (TranSpec) pages edit: the 45 English-to-Japanese
// texts in six groups, and the one Japanese-to-English text.
#pragma once

#include <array>
#include <string>

class CoptPartData {
  public:
    static constexpr int kTextCount = 45;
    static constexpr int kGroupCount = 6;
    // First text and row count of each group.
    static constexpr int kGroupFirst[kGroupCount] = {0, 9, 17, 32, 37, 39};
    static constexpr int kGroupRows[kGroupCount] = {9, 8, 15, 5, 2, 6};

    std::array<std::string, kTextCount> m_strText;

    bool operator==(const CoptPartData&) const = default;
};

class CoptPartJEData {
  public:
    std::string m_strText;

    bool operator==(const CoptPartJEData&) const = default;
};
