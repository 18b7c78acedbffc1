/*
 * Turns fonts and colours into settings text and back. FormatLogFont and ParseLogFont agree on ten
 * numbers followed by the face name, so a change in the order of one needs the same in the other.
 */
#include "client/modules/data/appParam/dataLogFontText.h"

#include <cstdio>
#include <cstring>

#include "platform/sjisChar.h"

std::string FormatLogFont(const LOGFONT& f) {
    char numbers[160];
    // Ten numbers of at most 11 characters and their commas take 120 bytes, so 160 cannot cut
    // them.
    std::snprintf(numbers, sizeof numbers, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,", f.lfHeight, f.lfWidth,
                  f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfCharSet, f.lfOutPrecision,
                  f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily);
    // strnlen stops at the field's end if the name fills it without a terminating zero.
    return numbers + std::string(f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE));
}

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

int ParseLogFont(LOGFONT* out, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    std::string copy(text);
    int v[10] = {};
    // Reading stops at the first part that is not a number; the values after it keep their 0.
    std::sscanf(copy.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4],
                &v[5], &v[6], &v[7], &v[8], &v[9]);
    LOGFONT f;
    f.lfHeight = v[0];
    f.lfWidth = v[1];
    f.lfEscapement = v[2];
    f.lfOrientation = v[3];
    f.lfWeight = v[4];
    f.lfCharSet = static_cast<std::uint8_t>(v[5]);
    f.lfOutPrecision = static_cast<std::uint8_t>(v[6]);
    f.lfClipPrecision = static_cast<std::uint8_t>(v[7]);
    f.lfQuality = static_cast<std::uint8_t>(v[8]);
    f.lfPitchAndFamily = static_cast<std::uint8_t>(v[9]);

    // The face name lies after the tenth comma (commas are single bytes that
    // are never trail bytes).
    size_t pos = 0;
    for (int commas = 0; commas < 10 && pos != std::string_view::npos; ++commas) {
        pos = text.find(',', pos);
        if (pos != std::string_view::npos) {
            ++pos;
        }
    }
    if (pos != std::string_view::npos) {
        std::string_view face = text.substr(pos);
        face = face.substr(0, face.find(','));
        while (!face.empty() && IsBlank(face.front())) {
            face.remove_prefix(1);
        }
        while (!face.empty() && IsBlank(face.back())) {
            face.remove_suffix(1);
        }
        // Strictly less, so a byte is left for the terminating zero: 31 bytes fit, 32 do not.
        if (face.size() < LF_FACESIZE) {
            std::memcpy(f.lfFaceName, face.data(), face.size());
        }
    }
    *out = f;
    return 1;
}

void SetFaceName(LOGFONT& font, std::string_view face) {
    size_t length = 0;
    // Of 16 double-byte characters 15 are taken, 30 bytes, since the next would reach 32 and pass
    // the limit of 31.
    while (length < face.size()) {
        size_t next = length + plat::SjisCharLength(face, length);
        if (next > LF_FACESIZE - 1) {
            break;
        }
        length = next;
    }
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, face.data(), length);
}

COLORREF ParseColorText(std::string_view text) {
    std::string copy(text);
    int r = 0;
    int g = 0;
    int b = 0;
    // "255,128" gives two numbers and so 0, the same value as black.
    if (std::sscanf(copy.c_str(), "%d,%d,%d", &r, &g, &b) != 3) {
        return 0;
    }
    return MakeRgb(r, g, b);
}
