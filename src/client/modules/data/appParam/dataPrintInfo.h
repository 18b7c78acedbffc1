// The print settings: layout, margins, header and footer texts, print font and
// the values the printing code computes from them for the printer in use.
#pragma once

#include <string>

#include "platform/winTypes.h"

// The page of the printer the margins are checked against.
struct DdataPrinterPage {
    bool known = true;  // false: no default printer
    int dpiX = 300;
    int dpiY = 300;
    int widthMm = 190;
    int heightMm = 290;
};

class CdataPrintInfo {
  public:
    CdataPrintInfo();

    // The record with the values a new installation prints with.
    static const CdataPrintInfo& Default();
    // The print font a record starts with.
    static LOGFONT DefaultFont();

    int m_nWork0 = 0;
    int m_nType = 2;  // 0 source only, 1 translation only, 2 both
    int m_nWork1[10] = {};
    int m_nMarginTop = 10;  // millimetres
    int m_nMarginBottom = 10;
    int m_nMarginLeft = 10;
    int m_nMarginRight = 10;
    RECT m_rcMargin;  // device units, set by the margin check
    int m_nWork2[2] = {};
    int m_nSentNum = 1;
    int m_nBorder = 1;
    std::string m_strWork[2];
    std::string m_strHeader;
    std::string m_strFooter;
    LOGFONT m_lfFont;
    int m_nWork3 = 0;
    int m_nHeaderSpace = 0;  // millimetres
    int m_nFooterSpace = 0;
    int m_nHeaderSpaceDev = 0;  // device units
    int m_nFooterSpaceDev = 0;
    std::string m_strDateFormat[4];
};

// 0 accepted (device-unit margins and spacings set in the record), 1 left
// and right margins too wide or negative, 2 top and bottom margins too high
// or a negative vertical value, 3 no default printer.
int ValidatePrintMarginsFor(CdataPrintInfo& record, const DdataPrinterPage& page);

// Whether two records differ in anything the page setup edits.
bool PrintSetupDiffers(const CdataPrintInfo& a, const CdataPrintInfo& b);
