// One shown character of a side: how many bytes it takes and which font and
// text draw it. Wrapping, measuring, hit testing and painting all step
// through a side with it, so they agree on every width.
#pragma once

#include <cstdint>

class CeditNPainter;

struct NCharCell {
    int bytes = 1;      // bytes the character takes in the text
    int font = 0;       // 0 Japanese, 1 European
    const char* glyph;  // what is drawn: the bytes, or one space for a blank
    int glyphLength = 1;
    int width = 0;
    // A character of the text's positions (the caret stops at it).
    bool visible = false;
    // Drawn with its width: the visible ones and the ideographic space.
    bool shown = false;
};

// The character at byte i of a NUL-terminated side. A lead byte right before
// the end of the text stands alone; bytes not shown have no width.
NCharCell CharCellAt(CeditNPainter& painter, bool japaneseSide, const char* text,
                     const uint16_t* attrs, int i);
