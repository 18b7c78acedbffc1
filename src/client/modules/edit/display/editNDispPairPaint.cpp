// Painting one row: column backgrounds, mark-column glyphs, the separator
// line, and the text of both sides with the composed character attributes.
#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/paint/editNCharCell.h"
#include "client/modules/edit/pane/editNEditBase.h"

namespace {

// disp_ and second_ hold one word per text byte. The first word has a text colour index in bits
// 0-6 and a background index in bits 7-9; kOverride in it says that the second word's mode and
// 7-bit index also count. kUnderline1 has the same value as kOverride but belongs to the second
// word, so the two words must not be mixed up.
constexpr uint16_t kBkBits = 0x0380;
constexpr uint16_t kTextBits = 0x007F;
constexpr uint16_t kOverride = 0x0400;
constexpr uint16_t kModeBits = 0x0300;
constexpr uint16_t kUnderline1 = 0x0400;
constexpr uint16_t kInPhrase = 0x0800;
constexpr uint16_t kUnderline2 = 0x4000;
constexpr uint16_t kBold = 0x8000;

uint16_t WithText(uint16_t w, int index) {
    return static_cast<uint16_t>((w & ~kTextBits) | (index & kTextBits));
}
uint16_t WithBk(uint16_t w, int index) {
    return static_cast<uint16_t>((w & ~kBkBits) | ((index & 7) << 7));
}
uint16_t Override(int mode, int index) {
    return static_cast<uint16_t>((mode << 8) | (index & kTextBits));
}

}  // namespace

// phrases[0] is the record count. Each record is five values, of which three are used: kind, first
// byte and last byte, the last one included. Each record covering a byte raises its background by
// one, up to 4, so a byte inside two phrases goes from 0 to 2. On the source side the kind can
// also set the text colour, and a later record that sets it wins.
void CeditNDispPair::AttrForPhrase(int side, const int16_t* phrases, int length) {
    if (phrases == nullptr) {
        return;
    }
    for (int k = 0; k < phrases[0]; ++k) {
        const int16_t* item = phrases + 1 + k * 5;
        const int16_t kind = item[0];
        for (int b = std::max<int>(item[1], 0); b <= item[2] && b < length; ++b) {
            second_[b] |= kInPhrase;
            const int bk = (disp_[b] & kBkBits) >> 7;
            if (bk < 4) {
                disp_[b] = WithBk(disp_[b], bk + 1);
            }
            if (side == 0) {
                if (kind & 0xF0) {
                    disp_[b] = WithText(disp_[b], 3);
                } else if ((kind & 0x0F) == 1) {
                    disp_[b] = WithText(disp_[b], 0);
                }
            }
        }
    }
}

// The ranges array lists the source ranges first and the translation ranges after them, so side 1
// starts at srcCount. A range is a start and a length: start 4 with length 3 covers 4, 5 and 6.
// Overlapping terms of both sorts give both underline bits.
uint16_t CeditNDispPair::AttrForTerms(int side, int offset) const {
    uint16_t bits = 0;
    for (const NTermEntry& t : terms_) {
        const int first = side == 0 ? 0 : t.srcCount;
        const int count = side == 0 ? t.srcCount : t.trnCount;
        for (int k = first; k < first + count && k < kMaxRanges; ++k) {
            if (offset >= t.ranges[k][0] && offset < t.ranges[k][0] + t.ranges[k][1]) {
                bits |= t.kind != 0 ? kUnderline1 : kUnderline2;
            }
        }
    }
    return bits;
}

// Dropping kOverride makes the word's own indexes count again, so a selected character loses its
// origin colour. The backgrounds 7 and 6 match what fillOf in PaintRow uses for the blank part of
// the row.
void CeditNDispPair::AttrForSelection(int type, uint16_t* word) {
    *word = static_cast<uint16_t>(*word & ~kOverride);
    *word = type == 1 ? WithBk(WithText(*word, 6), 7) : WithBk(WithText(*word, 5), 6);
}

void CeditNDispPair::AttrForStatus(int status, int side, int state, uint16_t* word,
                                   uint16_t* second) {
    *word = static_cast<uint16_t>(*word & ~kOverride);
    *second = static_cast<uint16_t>(*second & ~(kModeBits | kTextBits));
    if (status & 0x08) {
        *word = WithText(*word, 4);
    } else if (side == 1) {
        const int origin = status & 0xF00;
        if (origin == 0x200 || origin == 0x400 || (origin == 0x300 && (*word & kTextBits) == 7)) {
            *word |= kOverride;
            *second |= Override(2, origin >> 8);
        }
    }
    // The selection state is applied last so that it replaces the status colours. State 3 changes
    // only the text index, to 5, and leaves the background to the first word.
    if (state == 1 || state == 2) {
        AttrForSelection(state, word);
    } else if (state == 3) {
        *word |= kOverride;
        *second = static_cast<uint16_t>((*second & ~(kModeBits | kTextBits)) | Override(2, 5));
    }
}

// Mode 2 already uses the second word's index for the text colour, and the stripe needs that slot.
// The text index therefore moves into the first word and the mode becomes 3: in sentence 3, a
// second word of 0x0202 leaves text 2 in the first word and becomes 0x030E.
void CeditNDispPair::AttrForStripe(int sentence, uint16_t* word, uint16_t* second) {
    const int stripe = sentence % 2 == 0 ? 15 : 14;
    if ((*word & kOverride) && ((*second & kModeBits) >> 8) == 2) {
        *word = WithText(*word, *second & kTextBits);
        *second = static_cast<uint16_t>((*second & ~(kModeBits | kTextBits)) | Override(3, stripe));
    } else {
        *word |= kOverride;
        *second = static_cast<uint16_t>((*second & ~(kModeBits | kTextBits)) | Override(1, stripe));
    }
}

// Works out the attributes for a whole side of a sentence, so that rows can be drawn from any
// start byte. The early return compares only sentence, side and forced state; new text, selection,
// terms or status have no effect until one of these three differs from the stored values.
void CeditNDispPair::ComposeAttrs(int sentence, int side, int forcedState) {
    if (composed_ == sentence && composedSide_ == side && composedForced_ == forcedState) {
        return;
    }
    composed_ = sentence;
    composedSide_ = side;
    composedForced_ = forcedState;
    const NSideView v = View(sentence, nstore::SideOf(side));
    const int status = store_->GetStatus(sentence, pane_->GetSentMode());
    const size_t need = static_cast<size_t>(std::max(v.length, 0)) + 1;
    if (disp_.size() < need) {
        disp_.resize(need);
        second_.resize(need);
    }
    if (v.text == nullptr || v.attrs == nullptr) {
        disp_[0] = 0x3801;
        second_[0] = 0;
        return;
    }
    // The background bits start at zero because AttrForPhrase counts nesting up from the value it
    // finds there. It also has to run before the character loop, which reads kInPhrase.
    for (int i = 0; i < v.length; ++i) {
        disp_[i] = static_cast<uint16_t>(v.attrs[i] & ~kBkBits);
        second_[i] = 0;
    }
    AttrForPhrase(side, v.phrases, v.length);
    const bool caretSentence = sentence == caret_.sentence;
    int offset = 0;
    for (int i = 0; i < v.length && v.text[i] != '\0';) {
        const NCharCell cell = CharCellAt(*painter_, false, v.text, v.attrs, i);
        const int state =
            forcedState != 0 ? forcedState : GetCharSelectState(sentence, side, offset);
        const uint16_t terms = caretSentence ? AttrForTerms(side, offset) : 0;
        uint16_t word = v.attrs[i];
        uint16_t second = 0;
        AttrForStatus(status, side, state, &word, &second);
        if (state == 0) {
            AttrForStripe(sentence, &word, &second);
        }
        // An unselected byte inside a phrase keeps the phrase colours; a selected one takes the
        // selection colours but keeps kInPhrase. The underline bits are replaced in both cases, so
        // term underlines show inside phrases too.
        for (int b = i; b < i + cell.bytes; ++b) {
            if (state != 0 || (second_[b] & kInPhrase) == 0) {
                disp_[b] = word;
                second_[b] = static_cast<uint16_t>(second | (state == 3 ? kBold : 0) |
                                                   (second_[b] & kInPhrase));
            }
            second_[b] = static_cast<uint16_t>((second_[b] & ~(kUnderline1 | kUnderline2)) | terms);
        }
        if (cell.visible) {
            offset += cell.bytes;
        }
        i += cell.bytes;
    }
    disp_[v.length] = 0x3801;
    second_[v.length] = 0;
}

namespace {

struct CharLook {
    int text;
    int bk;
    int mode;
    bool bold;
    int underline;
};

// Resolves the two words into what the painter draws. Mode 2 takes the text index from the second
// word, modes 1 and 3 take the background from it, and the other colour stays with the first word.
// A second word of 0x030E gives mode 3 and background 14. Bold and underline are read even when
// kOverride is clear.
CharLook LookOf(uint16_t word, uint16_t second) {
    CharLook look{word & kTextBits, (word & kBkBits) >> 7, 0, (second & kBold) != 0, 0};
    if (word & kOverride) {
        look.mode = (second & kModeBits) >> 8;
        if (look.mode == 2) {
            look.text = second & kTextBits;
        } else if (look.mode == 1 || look.mode == 3) {
            look.bk = second & kTextBits;
        }
    }
    const bool u1 = (second & kUnderline1) != 0;
    const bool u2 = (second & kUnderline2) != 0;
    look.underline = u1 && u2 ? 3 : u1 ? 1 : u2 ? 2 : 0;
    return look;
}

}  // namespace

// Relies on PaintRow having just called ComposeAttrs for this side and set colLeft_ and colRight_:
// the attributes come from composed_, disp_ and second_, not from the arguments. start and end are
// byte positions in text.
void CeditNDispPair::DrawText(bool japaneseSide, int y, const char* text, int start, int end,
                              int side, Fill fill) {
    if (buffered_) {
        DrawTextBuffered(japaneseSide, y, text, start, end, side, fill);
        return;
    }
    const int right = colRight_ - pane_->GetMargin();
    int x = colLeft_ + pane_->GetMargin();
    const NSideView v = View(composed_, nstore::SideOf(side));
    painter_->SetBkMode(0);
    for (int i = start; i < end && text[i] != '\0';) {
        const NCharCell cell = CharCellAt(*painter_, japaneseSide, text, v.attrs, i);
        if (cell.shown && cell.glyphLength > 0 && x + cell.width <= right) {
            const CharLook look = LookOf(disp_[i], second_[i]);
            painter_->SelectFont(cell.font);
            x += painter_->DrawChar(x, y, cell.glyph, cell.glyphLength, look.text, look.bk,
                                    look.mode, look.bold, look.underline);
        }
        i += cell.bytes;
    }
    painter_->FillRect(x, y, right - x, painter_->GetLineHeight(), fill.index, fill.fromMarks);
}

void CeditNDispPair::DrawTextBuffered(bool japaneseSide, int y, const char* text, int start,
                                      int end, int side, Fill fill) {
    const int right = colRight_ - pane_->GetMargin();
    const int left = colLeft_ + pane_->GetMargin();
    const NSideView v = View(composed_, nstore::SideOf(side));
    const int h = painter_->GetLineHeight();
    // Backgrounds first, then every character over them, then the rest of
    // the column, so that no glyph is cut by its neighbour's background.
    for (int pass = 0; pass < 2; ++pass) {
        // x restarts at the left for both passes. The first advances by cell.width and the second
        // by what DrawChar returns, so the two have to agree for glyphs to sit on their own
        // backgrounds.
        int x = left;
        painter_->SetBkMode(pass == 0 ? 0 : 1);
        for (int i = start; i < end && text[i] != '\0';) {
            const NCharCell cell = CharCellAt(*painter_, japaneseSide, text, v.attrs, i);
            if (cell.shown && cell.glyphLength > 0 && x + cell.width <= right) {
                const CharLook look = LookOf(disp_[i], second_[i]);
                if (pass == 0) {
                    painter_->FillCharBk(x, y, cell.width, h, look.bk, look.mode);
                    x += cell.width;
                } else {
                    painter_->SelectFont(cell.font);
                    x += painter_->DrawChar(x, y, cell.glyph, cell.glyphLength, look.text, look.bk,
                                            look.mode, look.bold, look.underline);
                }
            }
            i += cell.bytes;
        }
        if (pass == 1) {
            painter_->FillRect(x, y, right - x, h, fill.index, fill.fromMarks);
        }
    }
    painter_->SetBkMode(0);
}

// Rows 1 to n hold text; row 0 is the top margin and row n + 1 is whatever lies below the last
// row, so rows_ needs n + 2 entries. Backgrounds come first, then the separator, marks and text,
// since later steps draw over earlier ones.
void CeditNDispPair::PaintRow(int row, int reason) {
    const int n = GetVisibleRows();
    if (painter_ == nullptr || !painter_->IsPainting() || row < 0 || row > n + 1) {
        return;
    }
    const int m = pane_->GetMargin();
    const int h = painter_->GetLineHeight();
    const int width = pane_->GetClientWidth();
    const int gapLeft = GetGapLeft();
    const int srcLeft = GetSourceLeft();
    const int trnLeft = GetTranslationLeft();
    const NDispRow r = rows_[row];
    const int count = GetSentCount();
    const bool hasSentence = r.sentence >= 1 && r.sentence <= count;
    const Fill stripe = hasSentence ? Fill{r.sentence % 2 == 1 ? 14 : 15, 1} : Fill{0, 0};
    const int markColour = pane_->IsEnglishToJapanese() ? 12 : 13;

    // The reason picks the columns: 0 and 14 the source, 1 the translation, 2 both texts, 4 the
    // gap, 5 and 13 the marks. Any other value repaints all four, so a new reason that is to paint
    // less must be listed here too.
    const bool other = reason != 0 && reason != 14 && reason != 1 && reason != 2 && reason != 4 &&
                       reason != 5 && reason != 13;
    const bool paintSrc = reason == 0 || reason == 14 || reason == 2 || other;
    const bool paintTrn = reason == 1 || reason == 2 || other;
    const bool paintGap = reason == 4 || other;
    const bool paintMark = reason == 5 || reason == 13 || other;

    if (row == 0 || row == n + 1) {
        const int top = row == 0 ? 0 : m + n * h;
        const int height = row == 0 ? m : pane_->GetClientHeight() - top;
        if (height <= 0) {
            return;
        }
        if (paintMark) {
            painter_->FillRect(0, top, GetMarkWidth(), height, markColour, 1);
        }
        if (paintGap) {
            painter_->FillRect(gapLeft, top, srcLeft - gapLeft, height, stripe.index,
                               stripe.fromMarks);
        }
        if (paintSrc) {
            painter_->FillRect(srcLeft, top, trnLeft - srcLeft, height, stripe.index,
                               stripe.fromMarks);
        }
        if (paintTrn) {
            painter_->FillRect(trnLeft, top, width - trnLeft, height, stripe.index,
                               stripe.fromMarks);
        }
        return;
    }

    const int y = m + (row - 1) * h;
    int fillSrc = 0;
    int fillTrn = 0;
    bool gapMarked = false;
    const bool inRange = (selKind_ & nsel::kMulti) || selKind_ == nsel::kRange;
    if (hasSentence && inRange && r.sentence >= selStart_.sentence &&
        (r.sentence < selEnd_.sentence ||
         (r.sentence == selEnd_.sentence && r.line != GetBlockRows(r.sentence)))) {
        // For a multi kind, the values 1 and 2 in the kind select which side is filled. In a
        // sentence range only the anchor sentence has its text filled, with type 2; the others are
        // marked in the gap column.
        if (selKind_ & nsel::kMulti) {
            fillSrc = (selKind_ & 1) ? 1 : 0;
            fillTrn = (selKind_ & 2) ? 1 : 0;
        } else if (r.sentence == rangeAnchor_) {
            fillSrc = fillTrn = 2;
        } else {
            gapMarked = true;
        }
    }
    const bool wholeSelected = selKind_ == nsel::kSentence && r.sentence == selStart_.sentence;
    const auto fillOf = [&](int type) {
        return type == 1 ? Fill{7, 0} : type == 2 ? Fill{6, 0} : stripe;
    };

    if (paintMark) {
        if (wholeSelected) {
            painter_->FillRect(0, y, GetMarkWidth(), h, 6, 0);
        } else {
            painter_->FillRect(0, y, GetMarkWidth(), h, markColour, 1);
        }
    }
    if (paintGap) {
        const Fill gap = gapMarked ? Fill{6, 0} : stripe;
        painter_->FillRect(gapLeft, y, srcLeft - gapLeft, h, gap.index, gap.fromMarks);
    }
    const int ends[2] = {r.srcEnd, r.trnEnd};
    const int lefts[2] = {srcLeft, trnLeft};
    const int rights[2] = {trnLeft, width};
    const bool paints[2] = {paintSrc, paintTrn};
    const int fills[2] = {fillSrc, fillTrn};
    for (int side = 0; side < 2; ++side) {
        if (!paints[side]) {
            continue;
        }
        // The inner margins keep the stripe even in a selected row. A side whose end is 0 has no
        // text here and is filled whole; otherwise DrawText fills what its characters leave over.
        painter_->FillRect(lefts[side], y, m, h, stripe.index, stripe.fromMarks);
        painter_->FillRect(rights[side] - m, y, m, h, stripe.index, stripe.fromMarks);
        if (ends[side] == 0) {
            const Fill f = fillOf(fills[side]);
            painter_->FillRect(lefts[side] + m, y, rights[side] - lefts[side] - 2 * m, h, f.index,
                               f.fromMarks);
        }
    }
    // Comes after the fills, because the translation's fill starts at this very x and would cover
    // the line.
    painter_->DrawLine(trnLeft, y, trnLeft, y + h, 5);

    if (hasSentence && paintMark && metric_[kDispAttr] != 0) {
        const nstore::ListMode mode = pane_->GetSentMode();
        const int x = metric_[kHalfMargin];
        if (r.line == 1) {
            const int status = store_->GetStatus(r.sentence, mode);
            const int code = store_->GetOptionCode(r.sentence, mode);
            const bool ej = pane_->IsEnglishToJapanese();
            // The first match wins: the lock bits hide the option code, with 0x02 ahead of 0x10.
            // What a code draws depends on the direction: code 2 is a bullet for English to
            // Japanese and number glyph 1 otherwise.
            if (status & 0x02) {
                painter_->DrawGlyph(CeditNPainter::kGlyphTransLock, x, y, wholeSelected);
            } else if (status & 0x10) {
                painter_->DrawGlyph(CeditNPainter::kGlyphUserLock, x, y, wholeSelected);
            } else if (ej && code >= 1 && code <= 3) {
                painter_->DrawGlyph(code == 1   ? CeditNPainter::kGlyphTitle
                                    : code == 2 ? CeditNPainter::kGlyphBullet
                                                : CeditNPainter::kGlyphClaim,
                                    x, y, wholeSelected);
            } else if (!ej && code == 11) {
                painter_->DrawGlyph(CeditNPainter::kGlyphPassive, x, y, wholeSelected);
            } else if (!ej && code >= 12 && code <= 15) {
                painter_->DrawGlyph(CeditNPainter::kGlyphDoubleTriangle, x, y, wholeSelected);
            } else if (code > 0) {
                painter_->DrawNumberGlyph(x, y, code - 1, wholeSelected);
            }
        } else if (r.line == 2 && store_->HasCurrentMark(r.sentence, mode) > 0) {
            painter_->DrawBookmarkGlyph(x, y, store_->GetCurrentCategoryColor());
        }
    }

    if (!hasSentence || (r.srcEnd == 0 && r.trnEnd == 0 && r.line != 1)) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        if (!paints[side] || ends[side] == 0) {
            continue;
        }
        // A line begins where the row above it ends. When the top row is in the middle of a
        // sentence this reads rows_[0], which therefore has to hold the ends of the line above it.
        const int start = r.line == 1 ? 0 : rows_[row - 1].End(side);
        const NSideView v = View(r.sentence, nstore::SideOf(side));
        if (v.text == nullptr || v.attrs == nullptr) {
            continue;
        }
        // The fill type doubles as the forced state, so text and blank area get the same
        // background. DrawText needs this call and both column edges first.
        ComposeAttrs(r.sentence, side, fills[side]);
        colLeft_ = lefts[side];
        colRight_ = rights[side];
        DrawText(JapaneseSide(side), y, v.text, start, ends[side], side, fillOf(fills[side]));
    }
}
