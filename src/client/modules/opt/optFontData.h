// What the font page edits. CoptFontData is the plain form (editor fonts and
// the page colours); CoptFontDataEx, which the options sheet uses, adds the
// memory-list, ruby and verification fonts. Every font starts as the
// system font.
#pragma once

#include <array>
#include <cstdint>

#include "client/modules/opt/optColorData.h"

class CoptFontData {
  public:
    explicit CoptFontData(const LOGFONT& systemFont = LOGFONT{})
        : m_lfJapanese(systemFont), m_lfEuropean(systemFont) {}

    LOGFONT m_lfJapanese;
    LOGFONT m_lfEuropean;
    std::int32_t m_nPointSizeEditor = 0;
    std::int32_t m_nCondenseLines = 1;
    std::array<COLORREF, CoptColorData::kPageColors> m_color{};

    bool operator==(const CoptFontData&) const = default;
};

class CoptFontDataEx {
  public:
    explicit CoptFontDataEx(const LOGFONT& systemFont = LOGFONT{})
        : m_lfJapanese(systemFont),
          m_lfEuropean(systemFont),
          m_lfTMList(systemFont),
          m_lfRubiOrg(systemFont),
          m_lfRubi(systemFont),
          m_lfVerify(systemFont) {}

    LOGFONT m_lfJapanese;
    LOGFONT m_lfEuropean;
    std::int32_t m_nPointSizeEditor = 0;
    std::int32_t m_nCondenseLines = 1;
    LOGFONT m_lfTMList;
    std::int32_t m_nPointSizeTMList = 0;
    LOGFONT m_lfRubiOrg;
    LOGFONT m_lfRubi;
    std::int32_t m_nRubiOrgSize = 0;
    std::int32_t m_nRubiSize = 0;
    std::int32_t m_nRubiPos = 0;
    LOGFONT m_lfVerify;
    std::int32_t m_nVerifySize = 0;

    bool operator==(const CoptFontDataEx&) const = default;
};
