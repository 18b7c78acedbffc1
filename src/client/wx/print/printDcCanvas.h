// The print layout's device over wxWidgets: the job's three fonts made from
// their LOGFONTs at the job's resolution, text measured on a private memory
// device context in the job's logical units (so the layout and the page
// drawing agree whichever device draws), and text and lines drawn on the
// device of the page.
#pragma once

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <array>
#include <unordered_map>

#include "client/view/print/printMeasureApi.h"
#include "platform/winTypes.h"

// The job's logical units: dots of a 300 dpi printer.
inline constexpr int kPrintDpi = 300;

struct DprintFonts {
    LOGFONT japanese;
    LOGFONT european;
    LOGFONT header;
};

class CprintDcCanvas : public CprintCanvasApi {
  public:
    // screenDpi: the resolution the LOGFONT heights were chosen at.
    CprintDcCanvas(const DprintFonts& fonts, int screenDpi);

    // The device drawn on; none: measuring only.
    void SetTarget(wxDC* target);

    int CharWidth(int font, const char* bytes, int length) override;
    int TextWidth(int font, std::string_view sjis) override;
    DprintFontMetric Metric(int font) override;
    void DrawText(int x, int y, int font, std::string_view sjis) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;

  private:
    // A font whose cell is `height` logical units on dc.
    static wxFont FittedFont(const LOGFONT& logFont, int height, wxDC& dc);

    wxBitmap bitmap_;
    wxMemoryDC measure_;
    wxDC* target_ = nullptr;
    std::array<LOGFONT, 3> logFonts_;
    std::array<int, 3> heights_{};
    std::array<wxFont, 3> measureFonts_;
    std::array<wxFont, 3> targetFonts_;
    std::array<std::array<int, 256>, 3> single_{};
    std::array<std::unordered_map<unsigned, int>, 3> double_;
    int current_ = -1;
};
