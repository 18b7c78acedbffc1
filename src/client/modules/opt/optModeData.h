// What the English-to-Japanese translation-mode page edits: the eight mode
// switches of the document and its translation-memory switches.
#pragma once

#include <cstdint>

class CoptModeData {
  public:
    std::int32_t m_nUp = 0;
    std::int32_t m_nLong = 0;
    std::int32_t m_nMeirei = 0;
    std::int32_t m_nDesumasu = 0;
    std::int32_t m_nNakaguro = 0;
    std::int32_t m_nProperNoun = 0;
    std::int32_t m_nCompound = 0;
    std::int32_t m_nApostropheS = 0;
    // The page lists the memory switches as Exact, Pattern, Near.
    std::int32_t m_nExact = 0;
    std::int32_t m_nPattern = 0;
    std::int32_t m_nNear = 0;
    std::int32_t m_nQuorin = 0;  // machine translation
    std::int32_t m_nOptTranUseTM = 0;

    bool operator==(const CoptModeData&) const = default;
};
