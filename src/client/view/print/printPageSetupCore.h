// The decisions of the page setup dialog: whether an edited copy of the
// print settings is stored (only when its margins fit the printer's page;
// the settings stay as they were otherwise), and the font sizes it offers.
#pragma once

#include <string_view>

#include "client/modules/data/appParam/dataPrintInfo.h"

enum class EprintSetupOutcome {
    kStored,
    // Nothing differs: the dialog closes as cancelled.
    kUnchanged,
    // Left plus right margin 70 percent of the width or more (or negative).
    kMarginsWide,
    // Top plus bottom margin 70 percent of the height or more.
    kMarginsHigh,
    kNoPrinter,
};

EprintSetupOutcome ApplyPrintPageSetup(CdataPrintInfo& settings, CdataPrintInfo edited,
                                       bool printerChanged, const DdataPrinterPage& page);

// The sizes in points offered for a scalable font.
inline constexpr int kPrintFontSizes[] = {8,  9,  10, 11, 12, 14, 16, 18,
                                          20, 22, 24, 26, 28, 36, 48, 72};

// The LOGFONT height of a size typed in points; "0", an empty or a
// non-numeric size keeps the previous height.
int PrintFontHeightOfSize(std::string_view size, int dpiY, int previousHeight);
// The size in points of a LOGFONT height, to the nearest point.
int PrintFontSizeOfHeight(int height, int dpiY);
