// One segment: a range of the scanned text with its attributes and, for
// English text, the marker character in force when it was produced.
#pragma once

#include <cstdint>

#include "lib/segment/posData.h"

class CSegPos : public CPosData {
  public:
    uint32_t m_nAttr = 0;
    uint32_t m_nMark = 0;
};
