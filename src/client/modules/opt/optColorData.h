// The colours of the colour page. The first 17 follow the page's order, which
// differs from the settings object's; every transfer maps them by key. The
// manager's copies add the two ruby colours.
#pragma once

#include <array>

#include "client/modules/data/appParam/dataAppParamRecords.h"

class CoptColorData {
  public:
    static constexpr int kPageColors = 17;
    static constexpr int kOrgFontColor = 17;
    static constexpr int kRubiFontColor = 18;
    static constexpr int kCount = 19;

    // The settings object's colour of each of the first 17 entries.
    static constexpr DdataColorIndex kKeyOf[kPageColors] = {
        kColorF1,   kColorF2,    kColorF3,    kColorF4,   kColorMtch, kColorPtrn,
        kColorFuzy, kColorMtrn,  kColorNtrn,  kColorStay, kColorLarn, kColorAuto,
        kColorHtml, kColorEdbk1, kColorEdbk2, kColorSchr, kColorDfwd};

    std::array<COLORREF, kCount> m_color{};

    bool operator==(const CoptColorData&) const = default;
};
