/*
 * Stores edited print settings only after they pass the margin check, and converts font sizes
 * between points and device heights.
 */
#include "client/view/print/printPageSetupCore.h"

#include <charconv>
#include <cstdlib>

EprintSetupOutcome ApplyPrintPageSetup(CdataPrintInfo& settings, CdataPrintInfo edited,
                                       bool printerChanged, const DdataPrinterPage& page) {
    // A changed printer forces the margin check even when the settings are equal, since the same
    // margins may not suit the new page.
    if (!printerChanged && !PrintSetupDiffers(edited, settings)) {
        return EprintSetupOutcome::kUnchanged;
    }
    switch (ValidatePrintMarginsFor(edited, page)) {
        case 0:
            settings = edited;
            return EprintSetupOutcome::kStored;
        case 1:
            return EprintSetupOutcome::kMarginsWide;
        case 2:
            return EprintSetupOutcome::kMarginsHigh;
        default:
            return EprintSetupOutcome::kNoPrinter;
    }
}

int PrintFontHeightOfSize(std::string_view size, int dpiY, int previousHeight) {
    int points = 0;
    const char* end = size.data() + size.size();
    const auto parsed = std::from_chars(size.data(), end, points);
    if (parsed.ec != std::errc() || parsed.ptr != end || points <= 0 || dpiY <= 0) {
        return previousHeight;
    }
    // The height is negative, as LOGFONT expects for a character height: 10 points at 96 dpi give
    // -13.
    return -static_cast<int>(static_cast<long long>(points) * dpiY / 72);
}

int PrintFontSizeOfHeight(int height, int dpiY) {
    if (dpiY <= 0) {
        return 0;
    }
    // Adding half of dpiY rounds to the nearest point: 13 at 96 dpi gives 984 / 96 = 10, where
    // plain division would give 9.
    return static_cast<int>((static_cast<long long>(std::abs(height)) * 72 + dpiY / 2) / dpiY);
}
