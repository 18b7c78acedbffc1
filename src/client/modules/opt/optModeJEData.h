// What the Japanese-to-English translation-mode page edits: how a missing
// subject or object is handled, the short negation, the "～している" form,
// unknown words, articles and the translation-memory switches.
#pragma once

#include <cstdint>
#include <string>

class CoptModeJEData {
  public:
    std::int32_t m_nSubject = 0;  // 0 supply a subject, 1 make passive, 2 omit it
    std::int32_t m_nSubjectIndex = 1;
    std::string m_strSubject;
    std::int32_t m_nOmission = 0;  // 0..3
    std::int32_t m_nObject = 0;    // supply an object
    std::int32_t m_nObjectIndex = 1;
    std::string m_strObject;
    std::int32_t m_nNotShort = 0;
    std::int32_t m_nSiteiru = 0;  // 0..2
    std::int32_t m_nExact = 0;
    std::int32_t m_nPattern = 0;
    std::int32_t m_nNear = 0;
    std::int32_t m_nQuorin = 0;
    std::int32_t m_nOptTranUseTM = 0;
    std::int32_t m_nUnknownRoman = 0;
    std::int32_t m_nArticle = 0;

    bool operator==(const CoptModeJEData&) const = default;
};
