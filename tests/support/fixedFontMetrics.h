// Font metrics of fixed widths for layout tests: every single byte is
// `single` pixels wide, every double-byte character `twice` wide; both fonts
// are 16 pixels high (bytes listed in `wide` have their own width) with an ascent of 13 and an
// internal leading of 2.
#pragma once

#include <map>
#include <string>

#include "platform/fontMetrics.h"

namespace testsupport {

class FixedFontMetrics : public plat::FontMetrics {
  public:
    bool SetFonts(const plat::FontRequest& japanese, const plat::FontRequest& european) override {
        ++fontsSet;
        faces[0] = japanese.face;
        faces[1] = european.face;
        return !failFonts;
    }
    int CharWidth(int /*font*/, const char* bytes, int length) override {
        ++measured;
        if (length == 1) {
            const auto it = wide.find(static_cast<unsigned char>(bytes[0]));
            if (it != wide.end()) {
                return it->second;
            }
        }
        return length == 2 ? twice : single;
    }
    plat::FontMeasure Measure(int /*font*/) override { return {height, 13, leading}; }

    std::map<unsigned char, int> wide;  // single bytes of their own width
    int single = 8;
    int twice = 16;
    int height = 16;
    int leading = 2;
    bool failFonts = false;
    int fontsSet = 0;
    int measured = 0;
    std::string faces[2];
};

}  // namespace testsupport
