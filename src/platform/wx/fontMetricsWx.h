// Font metrics of the editor's two fonts with wxWidgets: each character is
// measured once on a memory device context and its width kept, single bytes
// in a table per font and double-byte characters by their code.
#pragma once

#include <wx/dcmemory.h>
#include <wx/font.h>

#include <array>
#include <unordered_map>

#include "platform/fontMetrics.h"

namespace plat {

class WxFontMetrics : public FontMetrics {
  public:
    WxFontMetrics();
    bool SetFonts(const FontRequest& japanese, const FontRequest& european) override;
    int CharWidth(int font, const char* bytes, int length) override;
    FontMeasure Measure(int font) override;

    const wxFont& Font(int font, bool bold);

  private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
    std::array<wxFont, 2> fonts_;
    std::array<FontRequest, 2> requests_;
    std::array<wxFont, 2> boldFonts_;
    std::array<std::array<int, 256>, 2> single_{};
    std::array<std::unordered_map<unsigned, int>, 2> double_;
};

// The Unicode text of Shift-JIS bytes, character by character; what cannot
// be mapped shows as "?".
wxString WxStringFromSjis(const char* sjis, int length);

}  // namespace plat
