/*
 * Answers with a fixed bold font, since no desktop can be asked.
 */
#include "client/modules/data/appParam/dataDisplayInfo.h"

#include <cstring>

LOGFONT CdataHeadlessDisplay::GetSystemFont() const {
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfWeight = 700;
    std::strcpy(lf.lfFaceName, "System");
    return lf;
}
