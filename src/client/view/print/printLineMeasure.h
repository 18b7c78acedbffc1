// Breaks printed text into lines of a column width: a line ends at a line
// break (which it includes), before the character that would make it reach
// the width, and an English word that does not fit moves whole to the next
// line unless it is wider than the line itself.
#pragma once

#include <string_view>

#include "client/view/print/printMeasureApi.h"

struct DprintLineFonts {
    // The font single bytes are measured with (the European one, or the
    // Japanese one for the side drawn entirely in it); double-byte
    // characters always take the Japanese font.
    int singleByteFont = kPrintFontEuropean;
};

// The bytes of the next line of text (line break included). 0 with text
// left means its first character is wider than the column.
int MeasurePrintLine(CprintMeasureApi& measure, std::string_view text, int width,
                     DprintLineFonts fonts = {});
