// Window events of the pane: paint, scroll bar, wheel, focus, pointer,
// buttons with capture and auto-scroll, keys and typed characters.
#include <algorithm>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "lib/segment/sjisClass.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/codePage.h"

// Turns window events into calls on the display, which does the scrolling, selecting and
// inserting. Pointer handlers record the last position in lastX_ and lastY_, and Drag reads it
// back, so the timer can go on extending a selection while the mouse stands still. Mouse capture
// marks a drag in progress: it is taken on button down, released on button up, and checked by the
// move and timer handlers. Typed text is converted to Shift-JIS first, and its single bytes go
// through InsertByte. Painting is skipped while the pane is suspended or hidden.
void CeditNEditBase::OnPaint() {
    if ((kind_ & kSuspended) || IsHidden()) {
        return;
    }
    RedrawRows(0, 1, -1, nreason::kAll);
}

// Codes without a case, such as 5, are ignored. The thumb position is read only for code 4.
void CeditNEditBase::OnVScroll(int code, int thumb) {
    switch (code) {
        case 0:
        case 1:
            display_->ScrollLines(code == 0 ? -1 : 1);
            break;
        case 2:
        case 3:
            display_->ScrollPage(code == 2 ? -1 : 1);
            break;
        case 4:
            display_->ScrollTo(thumb, 1);
            PaintRows(0, 1, -1, nreason::kAll);
            break;
        case 6:
            display_->ScrollToSentence(1);
            break;
        case 7:
            display_->ScrollToSentence(display_->GetSentCount());
            break;
        default:
            break;
    }
}

void CeditNEditBase::OnHScroll() {
    Bell();
}

// Only the sign of delta counts: with three wheel lines, a delta of 120 and one of 240 both scroll
// three lines. Ctrl forces a single line. Shift, or a line count above 100, scrolls one page
// instead. A line count of 0 turns the wheel off even with Shift, unless Ctrl is held.
void CeditNEditBase::OnMouseWheel(int delta, bool ctrl, bool shift) {
    const int lines = ctrl ? 1 : host_->WheelLines();
    if (delta == 0 || lines == 0) {
        return;
    }
    const int direction = delta > 0 ? -1 : 1;
    if (shift || lines > 100) {
        display_->ScrollPage(direction);
        return;
    }
    for (int k = 0; k < lines; ++k) {
        display_->ScrollLines(direction);
    }
}

void CeditNEditBase::OnSetFocus() {
    if (store_ != nullptr) {
        // Read before SetPane below replaces it, so that the pane used until now loses its
        // selection and highlight.
        CdataNPaneApi* last = store_->GetPane();
        if (last != this && last != nullptr) {
            last->ClearSelection(1);
            last->ClearHighlightSent(1);
        }
    }
    // Of two partnered panes just one leads, so both lead_ flags change together.
    if (partner_ != nullptr) {
        store_->SetPane(this);
        lead_ = 1;
        partner_->lead_ = 0;
    }
    host_->CreateCaret(2, painter_.GetLineHeight());
    display_->ShowCaret(1);
}

void CeditNEditBase::OnKillFocus() {
    display_->ShowCaret(0);
    host_->DestroyCaret();
}

// The event carries no position, so the cursor is chosen by the last one recorded.
void CeditNEditBase::OnSetCursor(bool overClient) {
    if (overClient) {
        display_->SetCursorAt(lastX_, lastY_);
    } else {
        host_->SetCursor(CeditNPaneHost::kCursorArrow);
    }
}

void CeditNEditBase::OnLButtonDown(int x, int y, bool shift) {
    lastX_ = x;
    lastY_ = y;
    const CeditNPaintScope scope(painter_);
    display_->OnButtonDown(x, y, shift);
    // With the mouse captured, moves outside the pane still arrive, and OnMouseMove can start the
    // auto-scroll.
    host_->CaptureMouse();
}

void CeditNEditBase::StopAutoScroll() {
    if (timerRunning_) {
        host_->StopTimer();
        timerRunning_ = false;
    }
}

void CeditNEditBase::OnLButtonUp(int x, int y) {
    // The timer stops before the capture test, so it ends even if the capture was already lost. A
    // release without capture is otherwise ignored, because no drag of this pane belongs to it.
    StopAutoScroll();
    if (!host_->HasCapture()) {
        return;
    }
    host_->ReleaseMouse();
    lastX_ = x;
    lastY_ = y;
    const CeditNPaintScope scope(painter_);
    display_->OnButtonUp(x, y);
}

void CeditNEditBase::OnRButtonDown(int, int) {}

void CeditNEditBase::OnRButtonUp(int x, int y) {
    const CeditNPaintScope scope(painter_);
    display_->OnRightButtonUp(x, y);
}

void CeditNEditBase::OnLButtonDblClk(int x, int y) {
    lastX_ = x;
    lastY_ = y;
}

void CeditNEditBase::Drag() {
    const CeditNPaintScope scope(painter_);
    display_->OnDrag(lastX_, lastY_);
}

void CeditNEditBase::OnMouseMove(int x, int y, bool leftDown) {
    lastX_ = x;
    lastY_ = y;
    if (!host_->HasCapture()) {
        StopAutoScroll();
        return;
    }
    if (!leftDown) {
        return;
    }
    // Both edges count as inside, so x equal to clientWidth_ still drags directly. Outside, the
    // move only records the position and starts the timer if it is not yet running; the dragging
    // is then done by the ticks.
    if (x >= 0 && x <= clientWidth_ && y >= 0 && y <= clientHeight_) {
        StopAutoScroll();
        Drag();
    } else if (!timerRunning_) {
        host_->StartTimer(100);
        timerRunning_ = true;
    }
}

void CeditNEditBase::OnTimer() {
    // Capture can end without a button-up reaching the pane; the next tick then stops the timer.
    if (!host_->HasCapture()) {
        StopAutoScroll();
        return;
    }
    Drag();
}

void CeditNEditBase::OnKeyCommand(int command, bool ctrl, bool shift) {
    const CeditNPaintScope scope(painter_);
    display_->KeyCommand(command, ctrl, shift);
}

void CeditNEditBase::OnTyped(std::u32string_view text) {
    // The input method commits past the key handlers that refuse typing
    // while the view translates.
    if (!TakesTyping()) {
        Bell();
        return;
    }
    std::vector<unsigned> codes;
    bool refused = false;
    for (const char32_t c : text) {
        unsigned code = 0;
        // The conversion takes one 16-bit unit, so characters above U+FFFF are refused before the
        // cast could cut them to a different character. A code of 0 is refused too. Characters
        // that do convert are still inserted, and the bell sounds once however many were refused.
        if (c > 0xFFFF || !plat::Cp932FromUnicode(static_cast<char16_t>(c), code) || code == 0) {
            refused = true;
            continue;
        }
        codes.push_back(code);
    }
    if (refused) {
        Bell();  // a character has no Shift-JIS form
    }
    if (codes.empty()) {
        return;
    }
    const CeditNPaintScope scope(painter_);
    for (const unsigned code : codes) {
        if (code > 0xFF) {
            // Lead byte first: 0x82A0 becomes 0x82, 0xA0. Both bytes go in with one call, so the
            // character is never stored by halves.
            const char pair[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
            const uint16_t words[2] = {0x1801, 0x2801};
            display_->InsertChars(pair, words, 2, false);
        } else {
            InsertByte(static_cast<unsigned char>(code));
        }
    }
}

void CeditNEditBase::InsertByte(unsigned char c) {
    if (c == '\r') {
        c = '\n';
    }
    // Half-width kana is turned into full-width here and always returns from this block. The
    // conversion also sees the character before the caret, if there are at least two bytes there,
    // and may change it.
    if (IsHalfWidthKana(c)) {
        const nstore::Position caret = display_->GetCaret();
        const nstore::ListMode mode = GetSentMode();
        uint16_t previous =
            caret.offset >= 2 ? store_->GetDbcsCharAt(caret.sentence, caret.offset - 1, caret.side,
                                                      mode, nstore::CharCount::kVisible)
                              : 0;
        const uint16_t before = previous;
        const uint16_t full = HalfKanaToFullKana(previous, c);
        if (full > 0xFF) {
            const char pair[2] = {static_cast<char>(full >> 8), static_cast<char>(full & 0xFF)};
            const uint16_t words[2] = {0x1801, 0x2801};
            display_->InsertChars(pair, words, 2, false);
        } else if (full != 0) {
            const char byte = static_cast<char>(full);
            const uint16_t word = 0x0801;
            // Zero with a changed previous means the typed byte merged into the character before
            // the caret. That character is overwritten in place, two bytes back, so the text keeps
            // its length and the old caret offset remains right. Zero with no change inserts
            // nothing.
            display_->InsertChars(&byte, &word, 1, false);
        } else if (previous != before) {
            store_->OverwriteDbcsChar(
                {.sentence = caret.sentence, .offset = caret.offset - 2, .side = caret.side}, mode,
                previous, 1);
            display_->SetCaret(caret);
        }
        return;
    }
    if (!IsSingleByteTextChar(c) || c == '\n' || c == '\t') {
        return;  // Enter and Tab move, they never insert text
    }
    const char byte = static_cast<char>(c);
    const uint16_t word = IsBlankChar(c) ? 0x4801 : 0x0801;
    display_->InsertChars(&byte, &word, 1, false);
}
