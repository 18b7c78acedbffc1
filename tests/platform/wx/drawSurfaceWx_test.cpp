#include "platform/wx/drawSurfaceWx.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

#include "platform/wx/fontMetricsWx.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 30;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr uint32_t kWhite = 0xFFFFFF;

// The line drawn character by character as the editor draws it, the word
// from `coloured` on in blue; the picture.
wxImage Line(plat::WxFontMetrics& metrics, const std::string& text, size_t coloured) {
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    {
        plat::WxDrawSurface surface(dc, metrics);
        int x = 2;
        for (size_t i = 0; i < text.size(); ++i) {
            surface.DrawText(x, 4, text.data() + i, 1, 1, false, i < coloured ? kBlack : kBlue,
                             kWhite, true, 0, kHeight);
            x += metrics.CharWidth(1, text.data() + i, 1);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The leftmost column with ink.
int FirstInk(const wxImage& image) {
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (image.GetRed(x, y) < 128 || image.GetGreen(x, y) < 128) {
                return x;
            }
        }
    }
    return -1;
}

// The rightmost column with ink.
int LastInk(const wxImage& image) {
    for (int x = image.GetWidth() - 1; x >= 0; --x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            if (image.GetRed(x, y) < 128 || image.GetGreen(x, y) < 128) {
                return x;
            }
        }
    }
    return -1;
}

// A word in a colour of its own stands where it stands in the line drawn in
// one colour: the blank before it is no wider ("from the  tank" was). The
// toolkit lays a line out narrower than the sum of its characters' whole-
// pixel widths in most faces and sizes; the test takes one where it does.
TEST(WxDrawSurface, AColouredWordKeepsItsPlaceInTheLine) {
    const std::string text = "Water flows from the tank.";
    const std::string before = text.substr(0, text.find("tank"));
    for (const char* face : {"Liberation Sans", "DejaVu Sans", ""}) {
        for (int size = 12; size <= 24; ++size) {
            plat::WxFontMetrics metrics;
            ASSERT_TRUE(metrics.SetFonts({face, size, 400}, {face, size, 400}));
            int cells = 0;
            for (const char& c : before) {
                cells += metrics.CharWidth(1, &c, 1);
            }
            wxBitmap probe(1, 1);
            wxMemoryDC dc(probe);
            dc.SetFont(metrics.Font(1, false));
            if (cells - dc.GetTextExtent(before).GetWidth() < 2) {
                continue;
            }
            const wxImage plain = Line(metrics, text, text.size());
            const wxImage coloured = Line(metrics, text, before.size());
            EXPECT_LE(std::abs(LastInk(coloured) - LastInk(plain)), 1) << face << " " << size;
            EXPECT_EQ(FirstInk(coloured), FirstInk(plain));
            return;
        }
    }
    GTEST_SKIP() << "no face here whose characters' widths add up to more than its line";
}

}  // namespace
