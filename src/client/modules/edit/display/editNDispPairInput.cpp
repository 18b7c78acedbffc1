// Mouse, keys and typed characters.
#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/edit/display/editNDispPair.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "lib/segment/sjisProgress.h"

// A press in a text column starts a gesture that OnDrag extends and OnButtonUp ends.
// pressSentence_ and zone_ carry the place of the press between the three calls, so they are set
// before any branch. Zones 0 and 1 are the two text sides. A press that hits nothing returns early
// and leaves the caret, the selection and the earlier gesture state as they were.
void CeditNDispPair::OnButtonDown(int x, int y, bool shift) {
    NDispHit hit;
    if (HitTest(x, y, &hit) < 0) {
        return;
    }
    // The caret stays hidden for the whole gesture; OnButtonUp sets the flag back and shows it
    // again.
    ShowCaret(0);
    caretShown_ = 0;
    pressSentence_ = hit.pos.sentence;
    zone_ = hit.zone;
    if (zone_ == 0 || zone_ == 1) {
        SwitchImeForSide(zone_);
        nstore::Position pos = hit.pos;
        // A hit on the second half of a double-byte character arrives as an offset plus a trail.
        // Folding the trail into the offset gives a plain position, so offset 4 with trail 1
        // becomes offset 5 with trail 0. The other handlers here do the same before they place the
        // caret.
        pos.offset += pos.trail;
        pos.trail = 0;
        PlaceCaret(pos);
        // With shift the old anchor stays, so the selection runs from there to the new caret.
        // Without it the anchor moves to the caret and a later drag selects from this point.
        if (!shift) {
            anchor_ = caret_;
        }
        if (shift || selKind_ == 0) {
            ExtendSelectionToCaret(1);
        } else {
            ClearSelectionAndRepaint(nreason::kAll);
        }
    } else if (selKind_ != 0) {
        ClearSelectionAndRepaint(nreason::kAll);
    }
}

// What a drag does depends on zone_, the zone of the press, and not just on where the pointer is
// now. A drag that began in text keeps selecting text, even over the other columns. A phrase
// selection is left untouched.
void CeditNDispPair::OnDrag(int x, int y) {
    if (selKind_ & nsel::kPhrase) {
        return;
    }
    NDispHit hit;
    if (HitTest(x, y, &hit) < 0) {
        return;
    }
    // Edges 9 and 10 scroll one row up or down. The rows under the pointer then hold other text,
    // so the point must be tested again before hit is used.
    if (hit.edge == 9 || hit.edge == 10) {
        ScrollLines(hit.edge == 9 ? -1 : 1);
        if (HitTest(x, y, &hit) < 0) {
            return;
        }
    }
    if (zone_ == 0 || zone_ == 1) {
        nstore::Position pos = hit.pos;
        if (hit.zone == 4 || hit.zone == 5) {
            // Over the mark or gap column the far end goes to the start of
            // the sentence on the side opposite to the pressed one.
            pos = nstore::Position{hit.pos.sentence, 0, 0, nstore::SideOf(zone_ == 0 ? 1 : 0)};
        }
        pos.offset += pos.trail;
        pos.trail = 0;
        PlaceCaret(pos);
        ExtendSelectionToCaret(1);
    } else if (zone_ == 4) {
        // The range is rebuilt from the pressed sentence on each move, so it can grow, shrink or
        // turn round. Leaving the zone clears it, and coming back selects again because
        // pressSentence_ is kept.
        if (hit.zone == 4) {
            SelectSentenceRange(pressSentence_, hit.pos.sentence, 1);
        } else if (selKind_ != 0) {
            ClearSelectionAndRepaint(nreason::kGap);
        }
    } else if (zone_ == 5) {
        if (hit.zone == 5 && hit.pos.sentence == pressSentence_) {
            // The kind is tested first so that moving about within the pressed sentence does not
            // select it again on each mouse move.
            if (selKind_ != nsel::kSentence) {
                SelectSentence(pressSentence_, 1);
            }
        } else if (selKind_ != 0) {
            ClearSelectionAndRepaint(nreason::kMarks);
        }
    }
}

// Finishes the gesture by the zone of the press. rc is tested ahead of hit.zone in each condition,
// because hit is meaningful only after a successful hit test. The caret comes back on every path,
// also when the button is released outside.
void CeditNDispPair::OnButtonUp(int x, int y) {
    NDispHit hit;
    const int rc = HitTest(x, y, &hit);
    if (zone_ == 0 || zone_ == 1) {
        if (rc >= 0 && (hit.zone == 0 || hit.zone == 1)) {
            SwitchImeForSide(hit.zone);
            nstore::Position pos = hit.pos;
            pos.offset += pos.trail;
            pos.trail = 0;
            PlaceCaret(pos);
            ExtendSelectionToCaret(1);
        } else {
            PlaceCaret(anchor_);  // released outside the text: back to where the drag began
        }
    } else if (zone_ == 4) {
        if (rc < 0 || hit.zone != 4) {
            // The value 11 matches no branch in OnDrag or OnButtonUp, so the gesture has no
            // further effect until the next press sets a new zone.
            zone_ = 11;
        }
    } else if (zone_ == 5) {
        // The lock changes only when press and release fall on the same sentence, so sliding off
        // before release cancels it. State 0 becomes 1 and any other state becomes 0.
        if (rc >= 0 && hit.zone == 5 && hit.pos.sentence == pressSentence_) {
            const nstore::ListMode mode = pane_->GetSentMode();
            const int lock = store_->GetLockState(pressSentence_, mode);
            store_->SetLockState(pressSentence_, lock == 0 ? 1 : 0, mode, 1);
            ClearSelectionAndRepaint(nreason::kAll);
            RedrawMarks(1);
        }
    }
    caretShown_ = 1;
    ShowCaret(1);
}

// Works like the left button in zone 5 but sets state 2 instead of 1. An already locked sentence,
// whatever its state, goes back to 0. No press is remembered here, so the sentence under the
// release point is the one changed.
void CeditNDispPair::OnRightButtonUp(int x, int y) {
    NDispHit hit;
    if (HitTest(x, y, &hit) < 0 || hit.zone != 5) {
        return;
    }
    const nstore::ListMode mode = pane_->GetSentMode();
    const int lock = store_->GetLockState(hit.pos.sentence, mode);
    store_->SetLockState(hit.pos.sentence, lock == 0 ? 2 : 0, mode, 1);
    ClearSelectionAndRepaint(nreason::kAll);
    RedrawMarks(1);
}

// Takes one character as one or two bytes, with one attribute word per byte. The count is checked
// before bytes[0] is read, so an empty call touches no data. Line breaks and tabs are refused.
// What happens to a selection depends on its kind: phrase and whole-sentence selections are only
// cleared, while others are deleted and replaced.
void CeditNDispPair::InsertChars(const char* bytes, const uint16_t* attrs, int count, bool) {
    if (count <= 0 || count > 2 || bytes[0] == '\n' || bytes[0] == '\t') {
        return;
    }
    const nstore::ListMode mode = pane_->GetSentMode();
    const int kind = selKind_ & ~nsel::kPhrase;
    if (selKind_ & nsel::kPhrase) {
        ClearSelectionAndRepaint(nreason::kText);
    } else if (kind == nsel::kRange || kind == nsel::kSentence) {
        // Whole sentences are never typed over: the selection collapses to
        // the caret.
        ClearSelectionAndRepaint(nreason::kAll);
    } else if (kind != 0) {
        const nstore::Position s = selStart_;
        const nstore::Position e = selEnd_;
        // If the store refuses the deletion, nothing is typed and the selection stays. Going on
        // would put the new character beside text that was meant to be replaced.
        if (store_->DeleteRange(s.BeforeTrail(), e.BeforeTrail(), mode) != 0) {
            return;
        }
        // The store has put the caret where the deleted text was.
        anchor_ = caret_;
        CeditNDisplay::ResetState(4, 0);
    }
    // The insertion point is copied first, and the new caret is computed from this copy. Two bytes
    // typed at offset 5 leave the caret at 7, whatever the store does to caret_ in between.
    const nstore::Position at = caret_;
    short rc = 0;
    if (count == 1) {
        rc = store_->InsertChar(at, static_cast<unsigned char>(bytes[0]), attrs[0], mode);
    } else {
        rc = store_->InsertTextWithAttrs(at, bytes, attrs, count, mode, 1);
    }
    if (rc != 0) {
        Bell();
        return;
    }
    nstore::Position after = at;
    after.offset = at.offset + count;
    after.trail = 0;
    SetCaret(after);
    anchor_ = caret_;
}

// Handles Backspace and Delete. A phrase selection is just dismissed by the key, and a text
// selection is deleted as a whole. Whole-sentence selections fall through to the single-character
// code at the caret, so the sentences themselves are not removed.
void CeditNDispPair::DeleteSelectionOrChar(int command, bool shift) {
    EnsureCaretVisible();
    if (shift) {
        return;  // Shift+Delete deletes nothing
    }
    const nstore::ListMode mode = pane_->GetSentMode();
    const int kind = selKind_ & ~nsel::kPhrase;
    if (selKind_ & nsel::kPhrase) {
        ClearSelectionAndRepaint(nreason::kText);
        return;
    }
    if (kind != 0 && kind != nsel::kRange && kind != nsel::kSentence) {
        const nstore::Position s = selStart_;
        const nstore::Position e = selEnd_;
        ScrollToPos(s, 0);
        if (store_->DeleteRange(s.BeforeTrail(), e.BeforeTrail(), mode) == 0) {
            CeditNDisplay::ResetState(4, 0);
            anchor_ = caret_;
        }
        return;
    }
    const nstore::Position c = caret_;
    const int length = SideLength(c.sentence, c.side);
    if (command == nkey::kBackspace) {
        if (c.offset > 0) {
            // ByteOf turns the caret offset into an index for the text and attribute arrays, which
            // need not equal the offset. The attribute class 0x2000 marks a second byte and 0x1000
            // a first byte. With the caret at offset 6 behind a second byte, back is 2 and
            // deletion starts at offset 4.
            const int byte = ByteOf(c.sentence, c.side, c.offset);
            const NSideView v = View(c.sentence, c.side);
            // Step back over a whole double-byte character.
            int back = 1;
            if (byte >= 2 && v.attrs != nullptr && (v.attrs[byte - 1] & 0xF000) == 0x2000) {
                back = 2;
            }
            const int position = c.offset - back;
            if (store_->DeleteChars({.sentence = c.sentence, .offset = position, .side = c.side},
                                    back, mode, 1) == 0) {
                SetCaret(nstore::Position{c.sentence, position, 0, c.side});
                anchor_ = caret_;
            }
        } else if (c.sentence > 1) {
            // The length must be read before the join, since afterwards the previous sentence
            // contains both texts. If it was 10, the caret lands at offset 10, exactly on the
            // seam.
            const int previous = SideLength(c.sentence - 1, c.side);
            if (store_->JoinSent(c.sentence, c.side, mode) == 0) {
                SetCaret(nstore::Position{c.sentence - 1, previous, 0, c.side});
                anchor_ = caret_;
                pane_->RedrawRows(1, 1, -1, nreason::kAll);
            }
        } else {
            Bell();
        }
        return;
    }
    if (c.offset < length) {
        const int byte = ByteOf(c.sentence, c.side, c.offset);
        const NSideView v = View(c.sentence, c.side);
        // The class is tested before the next byte is read, and a first byte followed by the
        // terminator counts as a single character.
        const int n =
            v.attrs != nullptr && (v.attrs[byte] & 0xF000) == 0x1000 && v.text[byte + 1] != '\0'
                ? 2
                : 1;
        store_->DeleteChars(c, n, mode, 1);
        SetCaret(c);
    } else if (c.sentence < GetSentCount()) {
        // Delete at the end pulls the next sentence up. The caret needs no new offset, because the
        // old end of the text is the seam.
        if (store_->JoinSent(c.sentence + 1, c.side, mode) == 0) {
            SetCaret(c);
            pane_->RedrawRows(1, 1, -1, nreason::kAll);
        }
    } else {
        Bell();
    }
}

// Ctrl with Up or Down scrolls the view and leaves the caret where it is. The page keys ignore
// ctrl and shift. Keys without a case go to MoveCaret, which has its own default for the ones it
// doesn't know.
void CeditNDispPair::KeyCommand(int command, bool ctrl, bool shift) {
    switch (command) {
        case nkey::kEnter:
            EnsureCaretVisible();
            break;
        case nkey::kBackspace:
        case nkey::kDelete:
            DeleteSelectionOrChar(command, shift);
            break;
        case nkey::kPageDown:
            PageMoveCaret(1);
            break;
        case nkey::kPageUp:
            PageMoveCaret(-1);
            break;
        case nkey::kUp:
        case nkey::kDown:
            if (ctrl) {
                ScrollLines(command == nkey::kUp ? -1 : 1);
            } else {
                MoveCaret(command, ctrl, shift);
            }
            break;
        default:
            MoveCaret(command, ctrl, shift);
            break;
    }
}

// Each case works on pos, a copy of the caret, and the common end of the method commits it. A case
// that cannot move rings the bell and returns, so caret, anchor and selection stay as they are.
void CeditNDispPair::MoveCaret(int command, bool ctrl, bool extend) {
    if (CaretRow() == 0) {
        EnsureCaretVisible();
    }
    SetStatusText("");
    nstore::Position pos = caret_;
    pos.offset += pos.trail;
    pos.trail = 0;
    const nstore::ListMode mode = pane_->GetSentMode();
    const int count = GetSentCount();
    switch (command) {
        case nkey::kTab:
            pos.side =
                pos.side == nstore::Side::kSource ? nstore::Side::kTarget : nstore::Side::kSource;
            pos.offset = 0;
            break;
        case nkey::kHome:
            pos.offset = 0;
            if (ctrl) {
                pos.sentence = 1;
            }
            break;
        case nkey::kEnd:
            if (ctrl) {
                pos.sentence = count;
            }
            pos.offset = SideLength(pos.sentence, pos.side);
            break;
        case nkey::kLeft:
            if (pos.offset == 0) {
                if (pos.sentence <= 1) {
                    Bell();
                    return;
                }
                --pos.sentence;
                pos.offset = SideLength(pos.sentence, pos.side);
            } else if (ctrl) {
                const int to = store_->FindWordBound(pos.sentence, pos.side, pos.offset - 1, 0x8000,
                                                     mode, nstore::CharCount::kVisible, 0, 0);
                // The clamp guarantees progress and keeps the result in the sentence. From offset
                // 5, a result of 5 or more becomes 4 and a negative one becomes 0.
                pos.offset = std::clamp(to, 0, pos.offset - 1);
            } else {
                const int byte = ByteOf(pos.sentence, pos.side, pos.offset);
                const NSideView v = View(pos.sentence, pos.side);
                const bool trail =
                    byte >= 2 && v.attrs != nullptr && (v.attrs[byte - 1] & 0xF000) == 0x2000;
                pos.offset -= trail ? 2 : 1;
            }
            break;
        case nkey::kRight: {
            const int length = SideLength(pos.sentence, pos.side);
            if (pos.offset >= length) {
                if (pos.sentence >= count) {
                    Bell();
                    return;
                }
                ++pos.sentence;
                pos.offset = 0;
            } else if (ctrl) {
                const int to = store_->FindWordBound(pos.sentence, pos.side, pos.offset, 0, mode,
                                                     nstore::CharCount::kVisible, 0, 0);
                // Here the offset is below the length, which std::clamp needs for its bounds to be
                // in order. From offset 3 in a text of 8, a result of 3 becomes 4 and 12 becomes
                // 8.
                pos.offset = std::clamp(to, pos.offset + 1, length);
            } else {
                const int byte = ByteOf(pos.sentence, pos.side, pos.offset);
                const NSideView v = View(pos.sentence, pos.side);
                const bool lead = v.attrs != nullptr && (v.attrs[byte] & 0xF000) == 0x1000 &&
                                  v.text[byte + 1] != '\0';
                pos.offset = std::min(pos.offset + (lead ? 2 : 1), length);
            }
            break;
        }
        case nkey::kUp:
        case nkey::kDown: {
            int x = 0;
            int y = 0;
            // A positive result means the position is not on screen. Its coordinates are needed
            // below, so the view is scrolled and the point taken again.
            if (PosToPoint(pos, &x, &y) > 0) {
                EnsureCaretVisible();
                PosToPoint(pos, &x, &y);
            }
            const int h = painter_->GetLineHeight();
            int row = RowOfY(y);
            const bool up = command == nkey::kUp;
            if ((up && row <= 1) || (!up && row >= GetVisibleRows())) {
                const int before = rows_[1].sentence * 100000 + rows_[1].line;
                ScrollLines(up ? -1 : 1);
                if (rows_[1].sentence * 100000 + rows_[1].line != before) {
                    y += up ? h : -h;
                }
            }
            int line = 1;
            int start = 0;
            int end = 0;
            LineOf(pos, &line, &start, &end);
            // wrap_ is shared and holds the lines of the sentence last laid out, so this count is
            // valid only while that is pos.sentence. A side without lines counts as one.
            const int sideLines = std::max(wrap_[nstore::SideIndex(pos.side)].GetLineCount(), 1);
            if ((up && line == 1 && pos.sentence == 1) ||
                (!up && line == sideLines && pos.sentence == count)) {
                Bell();
                return;
            }
            // y is the top of the caret's row, and the target is the middle of the neighbouring
            // row. With h = 16 and y = 40, up aims at 32 and down at 64.
            int targetY = up ? y - h / 2 : y + h + h / 2;
            if (!up && line == sideLines) {
                // From the last text line, down goes to the next sentence's
                // first line, over the block's empty row.
                const int next = FirstRowOf(pos.sentence + 1);
                // FirstRowOf gives 0 when the next sentence is not on screen; then one more row
                // height is added to step over the empty row. Otherwise the target is the middle
                // of its row: margin 4, height 16 and row 5 give 4 + 64 + 8 = 76.
                targetY = next > 0 ? pane_->GetMargin() + (next - 1) * h + h / 2 : targetY + h;
            }
            NDispHit hit;
            const int zoneX = std::max(x, GetSourceLeft() + pane_->GetMargin());
            // x is forced into the caret's own column, so a caret at the column's edge doesn't hit
            // the other side or a neighbouring zone.
            if (HitTest(pos.side == nstore::Side::kTarget
                            ? std::max(x, GetTranslationLeft() + pane_->GetMargin())
                            : std::min(zoneX, GetTranslationLeft() - 1),
                        targetY, &hit) < 0) {
                Bell();
                return;
            }
            pos = hit.pos;
            pos.side = caret_.side;
            pos.offset += pos.trail;
            pos.trail = 0;
            break;
        }
        default:
            return;
    }
    SwitchImeForSide(nstore::SideIndex(pos.side));
    SetCaret(pos);
    if (extend) {
        ExtendSelectionToCaret(1);
    } else {
        anchor_ = caret_;
        if (selKind_ != 0) {
            ClearSelectionAndRepaint(nreason::kAll);
        }
    }
    EnsureCaretVisible();
}

// The caret keeps its place on the screen while the text moves under it, so its point must be
// taken before ScrollPage. If the row at that point is empty after the scroll, the caret goes to
// the end of the last sentence.
void CeditNDispPair::PageMoveCaret(int direction) {
    if (selKind_ != 0) {
        ClearSelectionAndRepaint(nreason::kAll);
    }
    int x = 0;
    int y = 0;
    const bool onScreen = PosToPoint(caret_, &x, &y) <= 0;
    ScrollPage(direction);
    if (!onScreen) {
        EnsureCaretVisible();
        return;
    }
    NDispHit hit;
    const int rowIndex = RowOfY(y);
    // The range test comes first because RowOfY sets no upper limit and its result is used as an
    // index.
    if (rowIndex >= 1 && rowIndex <= GetVisibleRows() && rows_[rowIndex].sentence != 0 &&
        HitTest(x, y, &hit) >= 0) {
        nstore::Position pos = hit.pos;
        pos.side = caret_.side;
        pos.offset += pos.trail;
        pos.trail = 0;
        SetCaret(pos);
    } else {
        const int last = GetSentCount();
        SetCaret(nstore::Position{last, SideLength(last, caret_.side), 0, caret_.side});
    }
    anchor_ = caret_;
}

int CeditNDispPair::EnsureCaretVisible() {
    return ScrollToPos(caret_, 0);
}

// Returns 1 if it scrolled and repainted, 0 if the position was already visible or its sentence is
// out of range. RedrawSentence relies on this to avoid painting twice.
int CeditNDispPair::ScrollToPos(const nstore::Position& pos, int mode) {
    if (pos.sentence < 1 || pos.sentence > GetSentCount()) {
        return 0;
    }
    int x = 0;
    int y = 0;
    if (PosToPoint(pos, &x, &y) <= 0) {
        return 0;
    }
    int line = 1;
    int start = 0;
    int end = 0;
    LineOf(pos, &line, &start, &end);
    const int top = rows_[1].sentence;
    const bool below =
        top != 0 && (pos.sentence > top || (pos.sentence == top && line > rows_[1].line));
    if (mode != 1 && below) {
        ScrollToBottomAt(pos.sentence, line);
    } else {
        ScrollTo(pos.sentence, line);
    }
    RepaintAll();
    return 1;
}
