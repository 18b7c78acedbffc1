// Draws one laid-out page: the header and footer with their placeholders,
// the border lines, the sentence numbers and each line's bytes of source
// and translation at their columns. Single-byte runs are drawn in one
// piece, double-byte characters one at a time in the Japanese font.
#pragma once

#include <string>

#include "client/view/print/printHeaderFooter.h"
#include "client/view/print/printLayout.h"

class CprintTextSourceApi;

struct DprintDecoration {
    std::string header;
    std::string footer;
    bool borders = false;
    // Title, path, times and formats; the page numbers are the painter's.
    DprintPlaceholderValues values;
};

// page counts from 1; false for a page the layout does not have.
bool PaintPrintPage(const CprintLayout& layout, int page, const DprintDecoration& decoration,
                    CprintTextSourceApi& source, CprintCanvasApi& canvas);
