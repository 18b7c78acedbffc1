/*
 * Measures and draws for one editor pane through the host that Init stores. SetFonts turns the two
 * font requests into the digit width, line height and offsets that character drawing, the glyphs
 * and the caret share, so it has to run again whenever a font changes. Drawing goes to a surface
 * borrowed from the host between BeginPaint and EndPaint; outside that span the fills and lines do
 * nothing, while DrawChar still returns its width. Callers name colours by index, and each index
 * is resolved through the colour table at the time of the call.
 */
#include "client/modules/edit/paint/editNPainter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "platform/drawSurface.h"
#include "platform/fontMetrics.h"
#include "platform/sjisChar.h"

namespace {

plat::FontRequest RequestOf(const LOGFONT& font) {
    plat::FontRequest request;
    // strnlen keeps the read inside the array even when the name fills it without a terminating
    // NUL.
    request.face.assign(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    // A negative LOGFONT height is the character height, a positive one the
    // cell height; both are taken as the pixel height here.
    request.pixelHeight = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    // The weight in the LOGFONT is dropped; DrawChar asks for bold character by character instead.
    request.weight = FW_NORMAL;
    return request;
}

}  // namespace

short CeditNPainter::Init(CeditNPaneHost* host, CeditNColorTable* table) {
    // The check comes before any assignment, so a failed Init leaves an earlier host and table in
    // place.
    if (host == nullptr || table == nullptr) {
        return -1;
    }
    host_ = host;
    table_ = table;
    table_->SetLineColourFlag(ChooseLineColour());
    offset_[0] = offset_[1] = 0;
    LOGFONT system;
    system.lfCharSet = SHIFTJIS_CHARSET;
    return SetFonts(system, LOGFONT{}, 0);
}

short CeditNPainter::SetFonts(const LOGFONT& japanese, const LOGFONT& european, int condenseLines) {
    if (host_ == nullptr) {
        return -1;
    }
    plat::FontMetrics& metrics = host_->Metrics();
    // On failure the previous digit width, line height and offsets stay in force.
    if (!metrics.SetFonts(RequestOf(japanese), RequestOf(european))) {
        return -1;
    }
    const plat::FontMeasure m[2] = {metrics.Measure(0), metrics.Measure(1)};
    // The wider of the two digits counts, so a cell one digit wide holds a digit of either font.
    digitWidth_ = std::max(metrics.CharWidth(0, "8", 1), metrics.CharWidth(1, "8", 1));
    digitWidth_ = std::max(digitWidth_, 1);
    int leading = 0;
    for (int f = 0; f < 2; ++f) {
        ascent_[f] = m[f].ascent;
        // Each font is raised by half of its own leading: an internal leading of 5 gives an offset
        // of 2, and one of 0 or 1 gives none.
        offset_[f] =
            condenseLines != 0 && m[f].internalLeading / 2 > 0 ? m[f].internalLeading / 2 : 0;
    }
    // The taller font sets the line height, the Japanese one on a tie. Heights 18 and 16 with a
    // leading of 4 in the taller font give 18 - 2 = 16 when condensed.
    const int tallest = m[0].height >= m[1].height ? 0 : 1;
    leading = condenseLines != 0 ? m[tallest].internalLeading / 2 : 0;
    lineHeight_ = std::max(m[tallest].height - leading, 1);
    // The caret is as tall as a line, so it must be rebuilt after lineHeight_ is set.
    RecreateCaret();
    return 0;
}

int CeditNPainter::BeginPaint() {
    if (surface_ != nullptr) {
        return 0;
    }
    if (host_ == nullptr || (surface_ = host_->BeginDraw()) == nullptr) {
        return -1;
    }
    return 1;
}

void CeditNPainter::EndPaint() {
    // A second call without an open surface does nothing, so the host gets one EndDraw for each
    // successful BeginDraw.
    if (surface_ != nullptr) {
        surface_ = nullptr;
        host_->EndDraw();
    }
}

void CeditNPainter::SetColors(int textIndex, int bkIndex, int mode) {
    if (table_ == nullptr) {
        return;
    }
    const bool textFromMarks = mode == 2 || mode == 3;
    const bool bkFromMarks = mode == 1 || mode == 3;
    // The colours are kept as values, so a later change in the table shows only after the next
    // SetColors.
    textColour_ = textFromMarks ? table_->GetMarkColor(textIndex) : table_->GetTextColor(textIndex);
    backColour_ = bkFromMarks ? table_->GetMarkColor(bkIndex) : table_->GetBkColor(bkIndex);
}

void CeditNPainter::FillColour(int x, int y, int width, int height, uint32_t colour) {
    if (surface_ != nullptr && width > 0 && height > 0) {
        surface_->FillRect(x, y, width, height, colour);
    }
}

void CeditNPainter::FillRect(int x, int y, int width, int height, int index, int fromMarks) {
    if (table_ == nullptr) {
        return;
    }
    FillColour(x, y, width, height,
               fromMarks != 0 ? table_->GetMarkColor(index) : table_->GetBkColor(index));
}

void CeditNPainter::FillCharBk(int x, int y, int width, int height, int index, int mode) {
    // Modes 1 and 3 are the ones in which SetColors also takes the background from the mark
    // colours.
    FillRect(x, y, width, height, index, mode == 1 || mode == 3 ? 1 : 0);
}

uint32_t CeditNPainter::PenColour(int pen) const {
    return table_ != nullptr ? table_->GetPenColor(pen) : 0;
}

uint32_t CeditNPainter::BrushColour(int brush) const {
    return table_ != nullptr ? table_->GetBrushColor(brush) : 0;
}

void CeditNPainter::DrawLine(int x1, int y1, int x2, int y2, int pen) {
    if (surface_ != nullptr) {
        surface_->DrawLine(x1, y1, x2, y2, PenColour(pen));
    }
}

int CeditNPainter::CharWidth(int font, const char* bytes, int length) {
    return host_ != nullptr ? host_->Metrics().CharWidth(font, bytes, length) : 0;
}

int CeditNPainter::TextWidth(const char* text, int length) {
    // The view ends at the first NUL or at length bytes, whichever comes first; a negative length
    // counts as 0.
    const std::string_view view(text, strnlen(text, static_cast<size_t>(std::max(length, 0))));
    int width = 0;
    for (size_t i = 0; i < view.size();) {
        const size_t n = plat::SjisCharLength(view, i);
        width += CharWidth(font_, text + i, static_cast<int>(n));
        i += n;
    }
    return width;
}

int CeditNPainter::DrawChar(int x, int y, const char* bytes, int length, int textIndex, int bkIndex,
                            int mode, bool bold, int underline) {
    SetColors(textIndex, bkIndex, mode);
    const int width = CharWidth(font_, bytes, length);
    if (surface_ == nullptr) {
        return width;
    }
    // Only the character moves up by the offset; y and lineHeight_ are passed unshifted, so the
    // background band stays aligned with the line.
    surface_->DrawText(x, y - offset_[font_], bytes, length, font_, bold, textColour_, backColour_,
                       !transparent_, y, lineHeight_);
    if (underline != 0) {
        // The underline starts at the shifted baseline: y 100, ascent 12 and offset 2 put its top
        // at 110.
        const int top = y + ascent_[font_] - offset_[font_];
        surface_->FillRect(x, top, width, 4, BrushColour(underline == 1 ? 8 : 9));
        // Kind 3 has just been filled four pixels high with brush 9; brush 8 now covers the upper
        // two, so this order matters.
        if (underline == 3) {
            surface_->FillRect(x, top, width, 2, BrushColour(8));
        }
    }
    return width;
}

void CeditNPainter::RecreateCaret() {
    if (host_ == nullptr) {
        return;
    }
    host_->DestroyCaret();
    host_->CreateCaret(2, lineHeight_);
    // The new caret and the composition window wait far outside the pane until PlaceCaret gives
    // them a position.
    host_->MoveCaret(-1000, -1000);
    host_->SetCompositionWindow(-1000, -1000, 0);
}

void CeditNPainter::PlaceCaret(int x, int y, int mode) {
    if (host_ == nullptr) {
        return;
    }
    // Without the 0x8000 bit a pane lacking the focus ignores the call, even a request to hide.
    if ((mode & 0x8000) != 0) {
        RecreateCaret();
    } else if (!host_->HasFocus()) {
        return;
    }
    // The recreate bit is masked off first, so 0x8000 alone rebuilds the caret and hides it, while
    // 0x8001 rebuilds and shows it.
    if ((mode & 0x7FFF) == 0) {
        host_->ShowCaret(false);
        return;
    }
    // The composition window is raised like Japanese text, while the caret starts at the top of
    // the line.
    host_->SetCompositionWindow(x, y - offset_[0], 0);
    host_->MoveCaret(x, y);
    host_->ShowCaret(true);
}

void CeditNPainter::SetScrollInfo(int maximum, int position) {
    if (host_ != nullptr) {
        host_->SetScrollBar(maximum, position);
    }
}
