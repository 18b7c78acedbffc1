// What print layout and page drawing need of the printer's device: the
// widths and heights of text in the job's three fonts, and two drawing
// calls. Units are the device's logical units; text is Shift-JIS. The
// window side realises it over a device context, tests with fixed widths.
#pragma once

#include <string_view>

enum EprintFont : int {
    kPrintFontJapanese = 0,
    kPrintFontEuropean = 1,
    kPrintFontHeader = 2,
};

struct DprintFontMetric {
    int height = 0;  // ascent + descent
    int internalLeading = 0;
};

class CprintMeasureApi {
  public:
    virtual ~CprintMeasureApi() = default;
    // Width of one character of one or two bytes.
    virtual int CharWidth(int font, const char* bytes, int length) = 0;
    // Width of a run drawn in one piece.
    virtual int TextWidth(int font, std::string_view sjis) = 0;
    virtual DprintFontMetric Metric(int font) = 0;
};

class CprintCanvasApi : public CprintMeasureApi {
  public:
    // Text with its top-left corner at (x, y).
    virtual void DrawText(int x, int y, int font, std::string_view sjis) = 0;
    // A solid black line of the thinnest width.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
};
