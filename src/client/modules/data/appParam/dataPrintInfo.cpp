#include "client/modules/data/appParam/dataPrintInfo.h"

#include <cstring>

#include "platform/codePage.h"

LOGFONT CdataPrintInfo::DefaultFont() {
    LOGFONT lf;
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::string face = plat::Sjis("ＭＳ ゴシック");
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    return lf;
}

CdataPrintInfo::CdataPrintInfo()
    : m_strHeader("&T||&d &m"),
      m_strFooter("||Page: &p/&P"),
      m_lfFont(DefaultFont()),
      m_strDateFormat{"yyyy/MM/dd", plat::Sjis("ggyy'年'M'月'd'日'"), "HH:mm",
                      plat::Sjis("tth'時'm'分'")} {}

const CdataPrintInfo& CdataPrintInfo::Default() {
    static const CdataPrintInfo record;
    return record;
}
