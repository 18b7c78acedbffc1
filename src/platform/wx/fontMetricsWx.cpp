/*
 * Makes the two fonts, measures characters in them and converts Shift-JIS text for the toolkit.
 * SetFonts must succeed before widths are asked for, and it empties the width tables. CharWidth
 * then fills them on demand, measuring the same converted text that is drawn. Font objects come
 * from a cache shared by all instances.
 */
#include "platform/wx/fontMetricsWx.h"

#include <map>
#include <string>
#include <tuple>

#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace plat {

namespace {

wxFont MakeFont(const FontRequest& request, bool bold) {
    // Width 0 leaves the width to the toolkit; a height of zero or less becomes 14.
    wxFontInfo info(wxSize(0, request.pixelHeight > 0 ? request.pixelHeight : 14));
    if (!request.face.empty()) {
        info.FaceName(wxString::FromUTF8(request.face));
    }
    info.Family(wxFONTFAMILY_MODERN);
    if (bold) {
        info.Bold();
    }
    return wxFont(info);
}

// A font of a pixel height is found by trying point sizes on the screen,
// which costs a window's open tens of milliseconds; every pane of every
// window asks for the same few fonts, so each is made once.
const wxFont& SharedFont(const FontRequest& request, bool bold) {
    // Entries are never removed and map nodes do not move, so the returned references stay valid.
    static std::map<std::tuple<std::string, int, bool>, wxFont> made;
    const auto key = std::make_tuple(request.face, request.pixelHeight, bold);
    auto it = made.find(key);
    if (it == made.end()) {
        it = made.emplace(key, MakeFont(request, bold)).first;
    }
    return it->second;
}

}  // namespace

wxString WxStringFromSjis(const char* sjis, int length) {
    wxString out;
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length;) {
        const unsigned char c = static_cast<unsigned char>(sjis[i]);
        unsigned code = c;
        int n = 1;
        // The bytes 0x82 0xA0 become code 0x82A0 and advance by two. A lead byte at the very end
        // has no partner and is looked up alone.
        if (IsSjisLeadByte(c) && i + 1 < length) {
            code = (c << 8) | static_cast<unsigned char>(sjis[i + 1]);
            n = 2;
        }
        char16_t u = u'?';
        if (!Cp932ToUnicode(code, u)) {
            u = u'?';
        }
        out += wxUniChar(static_cast<unsigned>(u));
        i += n;
    }
    return out;
}

WxFontMetrics::WxFontMetrics() : bitmap_(1, 1), dc_(bitmap_) {
    // -1 marks a width not yet measured, since 0 is a possible width.
    for (auto& table : single_) {
        table.fill(-1);
    }
}

bool WxFontMetrics::SetFonts(const FontRequest& japanese, const FontRequest& european) {
    const FontRequest* requests[2] = {&japanese, &european};
    for (int f = 0; f < 2; ++f) {
        const wxFont& font = SharedFont(*requests[f], false);
        if (!font.IsOk()) {
            return false;
        }
        fonts_[f] = font;
        requests_[f] = *requests[f];
        // Most text is never bold: its font is made at its first use.
        boldFonts_[f] = wxNullFont;
        // Kept widths belong to the previous font.
        single_[f].fill(-1);
        double_[f].clear();
    }
    return true;
}

const wxFont& WxFontMetrics::Font(int font, bool bold) {
    // Any number other than 1 selects the first font.
    const int f = font == 1 ? 1 : 0;
    if (!bold) {
        return fonts_[f];
    }
    if (!boldFonts_[f].IsOk()) {
        boldFonts_[f] = SharedFont(requests_[f], true);
    }
    return boldFonts_[f];
}

int WxFontMetrics::CharWidth(int font, const char* bytes, int length) {
    const int f = font == 1 ? 1 : 0;
    const unsigned char c = static_cast<unsigned char>(bytes[0]);
    int* slot = nullptr;
    // Callers pass one character: any length other than 1 reads a second byte.
    if (length == 1) {
        slot = &single_[f][c];
    } else {
        const unsigned code = (c << 8) | static_cast<unsigned char>(bytes[1]);
        auto [it, added] = double_[f].try_emplace(code, -1);
        slot = &it->second;
    }
    if (*slot < 0) {
        // The regular font is measured for bold text too, so bold does not change a character's
        // cell width.
        dc_.SetFont(fonts_[f]);
        wxCoord w = 0;
        wxCoord h = 0;
        dc_.GetTextExtent(WxStringFromSjis(bytes, length), &w, &h);
        *slot = w;
    }
    return *slot;
}

FontMeasure WxFontMetrics::Measure(int font) {
    dc_.SetFont(fonts_[font == 1 ? 1 : 0]);
    const wxFontMetrics m = dc_.GetFontMetrics();
    return FontMeasure{m.height, m.ascent, m.internalLeading};
}

}  // namespace plat
