// Character measurement of the editor's two fonts (0 the Japanese face, 1 the
// European face) in the code's own units: pixels, Shift-JIS bytes. The
// toolkit realisation measures each character once and keeps the answer.
#pragma once

#include <string>

namespace plat {

struct FontRequest {
    std::string face;     // UTF-8 family name; empty = the desktop's default
    int pixelHeight = 0;  // character height; 0 = the face's default size
    int weight = 400;
};

struct FontMeasure {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int internalLeading = 0;
};

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Creates both fonts; false when one cannot be made (the fonts made
    // before stay).
    virtual bool SetFonts(const FontRequest& japanese, const FontRequest& european) = 0;
    // Width of one character of length 1 or 2 Shift-JIS bytes.
    virtual int CharWidth(int font, const char* bytes, int length) = 0;
    virtual FontMeasure Measure(int font) = 0;
};

}  // namespace plat
