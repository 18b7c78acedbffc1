/*
 * Measures and draws the print layout's text with two sets of fonts, both fitted to the same
 * heights. The constructor fits one set to a private memory device, and CharWidth, TextWidth and
 * Metric use only that one, so they work without a target. SetTarget fits the other set to the
 * page's device, which DrawText then uses; without a target, drawing does nothing.
 */
#include "client/wx/print/printDcCanvas.h"

#include <wx/pen.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "platform/wx/fontMetricsWx.h"

namespace {

// Weights above FW_NORMAL all become bold, so 500 prints like 700. When the mapping yields no
// face, the family alone guides the toolkit's choice.
wxFont FontOf(const LOGFONT& logFont, int pixels) {
    wxFontInfo info(wxSize(0, pixels > 0 ? pixels : 1));
    const std::string face =
        MapFontFace(std::string_view(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE)));
    if (!face.empty()) {
        info.FaceName(wxString::FromUTF8(face));
    }
    info.Family(wxFONTFAMILY_MODERN);
    if (logFont.lfWeight > FW_NORMAL) {
        info.Bold();
    }
    return wxFont(info);
}

}  // namespace

CprintDcCanvas::CprintDcCanvas(const DprintFonts& fonts, int screenDpi)
    : bitmap_(1, 1), measure_(bitmap_), logFonts_{fonts.japanese, fonts.european, fonts.header} {
    const int dpi = screenDpi > 0 ? screenDpi : 96;
    for (size_t f = 0; f < logFonts_.size(); ++f) {
        const int height = std::abs(logFonts_[f].lfHeight);
        // LOGFONT heights may be negative, so the sign is dropped, and 0 counts as 16. A height of
        // -16 at 96 dpi becomes 16 * 300 / 96 = 50 units.
        heights_[f] = (height > 0 ? height : 16) * kPrintDpi / dpi;
        measureFonts_[f] = FittedFont(logFonts_[f], heights_[f], measure_);
        // -1 marks a width not measured yet, as 0 can be a real width.
        single_[f].fill(-1);
    }
}

wxFont CprintDcCanvas::FittedFont(const LOGFONT& logFont, int height, wxDC& dc) {
    // Devices disagree on what a pixel size means once scaled; one
    // correction from the measured cell brings the font to the height asked.
    wxFont font = FontOf(logFont, height);
    dc.SetFont(font);
    const int measured = dc.GetCharHeight();
    if (measured > 0 && std::abs(measured - height) > 1) {
        // Scales by asked over measured: 50 asked and 60 measured gives 50 * 50 / 60 = 41. The
        // trial font stays selected in dc, so callers must set their own before using it.
        font =
            FontOf(logFont, static_cast<int>(static_cast<long long>(height) * height / measured));
    }
    return font;
}

// The target is borrowed: it must outlive its use here or be replaced by null first. Resetting
// current_ makes the next DrawText select its font on the new device.
void CprintDcCanvas::SetTarget(wxDC* target) {
    target_ = target;
    current_ = -1;
    if (target_ == nullptr) {
        return;
    }
    for (size_t f = 0; f < logFonts_.size(); ++f) {
        targetFonts_[f] = FittedFont(logFonts_[f], heights_[f], *target_);
    }
    target_->SetTextForeground(*wxBLACK);
    target_->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
}

int CprintDcCanvas::CharWidth(int font, const char* bytes, int length) {
    // A negative index turns into a huge size_t, so it falls back to font 0 like one that is too
    // large.
    const size_t f = static_cast<size_t>(font) < logFonts_.size() ? static_cast<size_t>(font) : 0;
    const unsigned char c = static_cast<unsigned char>(bytes[0]);
    int* slot = nullptr;
    if (length == 1) {
        slot = &single_[f][c];
    } else {
        // Any length but 1 reads two bytes; 0x82 0xA0 is cached under 0x82A0.
        const unsigned code = (c << 8) | static_cast<unsigned char>(bytes[1]);
        slot = &double_[f].try_emplace(code, -1).first->second;
    }
    if (*slot < 0) {
        measure_.SetFont(measureFonts_[f]);
        *slot = measure_.GetTextExtent(plat::WxStringFromSjis(bytes, length)).GetWidth();
    }
    return *slot;
}

int CprintDcCanvas::TextWidth(int font, std::string_view sjis) {
    const size_t f = static_cast<size_t>(font) < logFonts_.size() ? static_cast<size_t>(font) : 0;
    measure_.SetFont(measureFonts_[f]);
    return measure_
        .GetTextExtent(plat::WxStringFromSjis(sjis.data(), static_cast<int>(sjis.size())))
        .GetWidth();
}

DprintFontMetric CprintDcCanvas::Metric(int font) {
    const size_t f = static_cast<size_t>(font) < logFonts_.size() ? static_cast<size_t>(font) : 0;
    measure_.SetFont(measureFonts_[f]);
    const wxFontMetrics m = measure_.GetFontMetrics();
    return {m.height, m.internalLeading};
}

void CprintDcCanvas::DrawText(int x, int y, int font, std::string_view sjis) {
    if (target_ == nullptr) {
        return;
    }
    const int f = static_cast<size_t>(font) < logFonts_.size() ? font : 0;
    // Selects a font only on a change, so nothing else may set one on the target between calls.
    if (f != current_) {
        target_->SetFont(targetFonts_[static_cast<size_t>(f)]);
        current_ = f;
    }
    target_->DrawText(plat::WxStringFromSjis(sjis.data(), static_cast<int>(sjis.size())), x, y);
}

void CprintDcCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    if (target_ == nullptr) {
        return;
    }
    target_->SetPen(wxPen(*wxBLACK, 1));
    target_->DrawLine(x1, y1, x2, y2);
}
