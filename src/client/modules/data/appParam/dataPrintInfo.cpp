/*
 * Sets the starting values of the print record, checks its margins against the printer's page and
 * compares two records. The margin check is what turns millimetres into device units, so
 * m_rcMargin and the two Dev spaces fit the printer in use only after it has returned 0.
 */
#include "client/modules/data/appParam/dataPrintInfo.h"

#include <cstring>

#include "platform/codePage.h"
#include "platform/mulDiv.h"

LOGFONT CdataPrintInfo::DefaultFont() {
    LOGFONT lf;
    // A negative height asks for the character height without internal leading.
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::string face = plat::Sjis("ＭＳ ゴシック");
    std::memcpy(lf.lfFaceName, face.data(), face.size());
    return lf;
}

CdataPrintInfo::CdataPrintInfo()
    : m_strHeader("&T||&d &m"),
      m_strFooter(plat::Sjis("||ページ: &p/&P")),
      m_lfFont(DefaultFont()),
      m_strDateFormat{"yyyy/MM/dd", plat::Sjis("ggyy'年'M'月'd'日'"), "HH:mm",
                      plat::Sjis("tth'時'm'分'")} {}

const CdataPrintInfo& CdataPrintInfo::Default() {
    static const CdataPrintInfo record;
    return record;
}

int ValidatePrintMarginsFor(CdataPrintInfo& p, const DdataPrinterPage& page) {
    if (!page.known) {
        return 3;
    }
    // All checks come before the first write, so a refused record keeps its earlier device values.
    if (p.m_nMarginLeft < 0 || p.m_nMarginRight < 0) {
        return 1;
    }
    if (p.m_nMarginTop < 0 || p.m_nMarginBottom < 0 || p.m_nHeaderSpace < 0 ||
        p.m_nFooterSpace < 0) {
        return 2;
    }
    // Margin sums of 70 percent of the page or more leave no room to print.
    if ((static_cast<long long>(p.m_nMarginLeft) + p.m_nMarginRight) * 10 >=
        static_cast<long long>(page.widthMm) * 7) {
        return 1;
    }
    // On a page 290 mm high, margins summing to 203 mm give 2030 >= 2030 and are refused; 202 mm
    // pass.
    if ((static_cast<long long>(p.m_nMarginTop) + p.m_nMarginBottom) * 10 >=
        static_cast<long long>(page.heightMm) * 7) {
        return 2;
    }
    // An inch is 25.4 mm, and both factors are scaled by ten to stay with integers: 10 mm at 300
    // dpi is 10 * 3000 / 254, about 118 dots.
    p.m_rcMargin.left = plat::MulDiv(p.m_nMarginLeft, page.dpiX * 10, 254);
    p.m_rcMargin.right = plat::MulDiv(p.m_nMarginRight, page.dpiX * 10, 254);
    p.m_rcMargin.top = plat::MulDiv(p.m_nMarginTop, page.dpiY * 10, 254);
    p.m_rcMargin.bottom = plat::MulDiv(p.m_nMarginBottom, page.dpiY * 10, 254);
    // Header and footer spaces are vertical distances.
    p.m_nHeaderSpaceDev = plat::MulDiv(p.m_nHeaderSpace, page.dpiY * 10, 254);
    p.m_nFooterSpaceDev = plat::MulDiv(p.m_nFooterSpace, page.dpiY * 10, 254);
    return 0;
}

bool PrintSetupDiffers(const CdataPrintInfo& a, const CdataPrintInfo& b) {
    const LOGFONT& fa = a.m_lfFont;
    const LOGFONT& fb = b.m_lfFont;
    // Of the font only height and face count; date formats and the computed device values are left
    // out.
    return a.m_nType != b.m_nType || a.m_nMarginTop != b.m_nMarginTop ||
           a.m_nMarginBottom != b.m_nMarginBottom || a.m_nMarginLeft != b.m_nMarginLeft ||
           a.m_nMarginRight != b.m_nMarginRight || a.m_strHeader != b.m_strHeader ||
           a.m_strFooter != b.m_strFooter || a.m_nHeaderSpace != b.m_nHeaderSpace ||
           a.m_nFooterSpace != b.m_nFooterSpace || a.m_nSentNum != b.m_nSentNum ||
           a.m_nBorder != b.m_nBorder || fa.lfHeight != fb.lfHeight ||
           std::strncmp(fa.lfFaceName, fb.lfFaceName, sizeof fa.lfFaceName) != 0;
}
