// Character editing of the working copy.
#include <algorithm>
#include <cstring>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNLimits.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNSent.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/segment/sjisClass.h"

// Turns an edit position into a byte offset in the side, or -1 when it is negative or beyond the
// text. With countAll the position is the byte offset itself, 0 to length inclusive. Otherwise it
// counts visible characters, and a position equal to the visible count answers s.length, so that
// an append goes behind hidden bytes at the end.
int CdataNSent::EditByte(nstore::Side side, int position, bool countAll, int type) const {
    const SideText& s = GetSide(side);
    if (position < 0) {
        return -1;
    }
    if (countAll) {
        return position <= s.length ? position : -1;
    }
    const NSideView view = View(side);
    const int visible = NVisibleLength(view, false);
    if (position > visible) {
        return -1;
    }
    if (position == visible) {
        return s.length;
    }
    return NCharToByte(view, position, type);
}

// An edited translation becomes translated and locked and loses its origin; an edited source drops
// kTranslated, because the translation was made for the earlier text. The status changes whatever
// notify_ holds; only the pane's highlight depends on it.
void CdataNSent::MarkEdited(nstore::Side side) {
    CdataNPaneApi* pane = Pane();
    if (pane != nullptr && notify_ == 1) {
        pane->ClearHighlightSent(0);
    }
    if (side == nstore::Side::kTarget) {
        SetStatus(status_ | nsent::kTranslated | nsent::kTransLock, 1);
        ClearOrigin();
    } else {
        SetStatus(status_ & ~nsent::kTranslated, 1);
    }
}

void CdataNSent::Redraw() {
    CdataNPaneApi* pane = Pane();
    if (pane != nullptr && notify_ == 1) {
        pane->RedrawSentence(number_, 0, nreason::kText, 0);
    }
}

void CdataNSent::RedrawAt(nstore::Side side, int caret) {
    CdataNPaneApi* pane = Pane();
    if (pane != nullptr && notify_ == 1) {
        pane->RedrawSentence(number_, caret, nstore::SideIndex(side), 0);
    }
}

// Keeps text, words and phrase table in step for InsertChar and InsertTextWithAttrs. The phrase
// range and the room are settled before the first byte moves, so a refusal leaves no half-made
// insertion. `words` must hold `length` entries.
short CdataNSent::InsertBytes(nstore::Side side, int byte, const char* text, const uint16_t* words,
                              int length) {
    if (!PhrasesFitShift(side, byte, length)) {
        Message(kMsgStyleEditRefusal, 40106);
        return -1;
    }
    SideText& s = SideRef(side);
    const short rc = Grow(side, s.length + 4 + length);
    if (rc != 0) {
        return rc;
    }
    // With 5 bytes in the side, inserting 3 at byte 2 gives a tail of 4: bytes 2..5, NUL included,
    // move to 5..8. The words move alike, since the NUL has a word too.
    const size_t tail = static_cast<size_t>(s.length - byte) + 1;  // with the NUL
    std::memmove(s.text.data() + byte + length, s.text.data() + byte, tail);
    std::memmove(s.attrs.data() + byte + length, s.attrs.data() + byte, tail * 2);
    std::memcpy(s.text.data() + byte, text, static_cast<size_t>(length));
    std::memcpy(s.attrs.data() + byte, words, static_cast<size_t>(length) * 2);
    s.length += length;
    ShiftPhrases(side, byte, length);
    return 0;
}

// Closes the gap in text and words only; the callers run AdjustPhrasesForDelete afterwards. byte +
// length must not exceed s.length, as the tail is unsigned. Taking 3 bytes at 2 from a side of 8
// moves bytes 5..8 down to 2..5.
void CdataNSent::RemoveBytes(nstore::Side side, int byte, int length) {
    SideText& s = SideRef(side);
    const size_t tail = static_cast<size_t>(s.length - byte - length) + 1;
    std::memmove(s.text.data() + byte, s.text.data() + byte + length, tail);
    std::memmove(s.attrs.data() + byte, s.attrs.data() + byte + length, tail * 2);
    s.length -= length;
}

short CdataNSent::InsertChar(int position, nstore::Side side, unsigned char byte,
                             uint16_t attribute) {
    if (!IsLoaded() || byte == 0) {
        return -1;
    }
    const int at = EditByte(side, position, mode_ == nstore::ListMode::kElements, 2);
    if (at < 0) {
        return -1;
    }
    const char c = static_cast<char>(byte);
    const short rc = InsertBytes(side, at, &c, &attribute, 1);
    if (rc != 0) {
        return rc;
    }
    MarkEdited(side);
    CdataNPaneApi* pane = Pane();
    // A lead byte is half a character, so nothing is repainted yet: the caret is only set behind
    // the coming pair. The call that brings the trail byte repaints.
    if ((attribute & nattr::kClassMask) == nattr::kLead) {
        if (pane != nullptr && notify_ == 1) {
            pane->SetCaretPos({.sentence = number_, .offset = position + 2, .side = side}, mode_);
        }
    } else {
        RedrawAt(side, position + 1);
    }
    return 0;
}

// Replaces two bytes in place, so the length and the phrase positions stay valid without a shift.
// The high byte of code goes first: 0x82A0 is stored as 0x82, 0xA0. Both bytes must already lie
// within the text.
short CdataNSent::OverwriteDbcsChar(int position, nstore::Side side, uint16_t code) {
    if (!IsLoaded() || !IsSjisLeadByte(code >> 8)) {
        return -1;
    }
    const int at = EditByte(side, position, mode_ == nstore::ListMode::kElements, 3);
    SideText& s = SideRef(side);
    if (at < 0 || at + 1 >= s.length) {
        return -1;
    }
    MarkEdited(side);
    s.text[at] = static_cast<char>(code >> 8);
    s.text[at + 1] = static_cast<char>(code & 0xFF);
    // Only the class bits change; the other attribute bits of the two overwritten bytes are kept.
    s.attrs[at] = nattr::kLead | (s.attrs[at] & ~nattr::kClassMask);
    s.attrs[at + 1] = nattr::kTrail | (s.attrs[at + 1] & ~nattr::kClassMask);
    RedrawAt(side, position + 2);
    return 0;
}

short CdataNSent::InsertText(int position, nstore::Side side, const char* text, int length,
                             int notifyFlag) {
    if (!IsLoaded() || text == nullptr || length < 0) {
        return -1;
    }
    length = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    std::vector<uint16_t> words;
    try {
        words.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // Starting as if a blank came before gives leading blanks the word without the 0x0800 bit, as
    // for the later blanks of a run. " a  b" gets 0x4001, 0x0801, 0x4801, 0x4001, 0x0801.
    bool prevBlank = true;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte cut off from its trail by the end of the text fails this test and gets the
        // word of a single-byte character.
        if (IsSjisLeadByte(c) && i + 1 < length) {
            words[i] = 0x1801;
            words[++i] = 0x2801;
            prevBlank = false;
        } else if (IsBlankChar(c)) {
            words[i] = prevBlank ? 0x4001 : 0x4801;
            prevBlank = true;
        } else {
            words[i] = 0x0801;
            prevBlank = false;
        }
    }
    return InsertTextWithAttrs(position, side, text, words.data(), length, -1, notifyFlag);
}

short CdataNSent::InsertTextWithAttrs(int position, nstore::Side side, const char* text,
                                      const uint16_t* words, int length, int skipInvisible,
                                      int notifyFlag) {
    if (!IsLoaded() || text == nullptr || words == nullptr || length < 0) {
        return -1;
    }
    length = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    // A negative skipInvisible follows the sentence's mode, 0 counts every byte and a positive
    // value counts visible characters only.
    const bool countAll =
        skipInvisible < 0 ? mode_ == nstore::ListMode::kElements : skipInvisible == 0;
    const int at = EditByte(side, position, countAll, 3);
    // A position outside the text answers 0 here, the same as an empty insertion, so the result
    // does not tell a caller that text went in.
    if (at < 0 || length == 0) {
        return 0;
    }
    const short rc = InsertBytes(side, at, text, words, length);
    if (rc != 0) {
        return rc;
    }
    if (notifyFlag != 0) {
        MarkEdited(side);
        // The caret advances only by inserted bytes that count in the chosen way of counting, so
        // hidden bytes do not push it too far.
        int inserted = 0;
        for (int i = 0; i < length; ++i) {
            inserted +=
                (countAll ? nattr::IsTextByte(words[i]) : nattr::IsVisibleChar(words[i])) ? 1 : 0;
        }
        RedrawAt(side, position + inserted);
    }
    return 0;
}

short CdataNSent::DeleteChar(int position, nstore::Side side, int countAll) {
    if (!IsLoaded()) {
        return -1;
    }
    const int at =
        EditByte(side, position, countAll != 0 || mode_ == nstore::ListMode::kElements, 3);
    SideText& s = SideRef(side);
    if (at < 0 || at >= s.length) {
        return -1;
    }
    MarkEdited(side);
    // Has to be read before RemoveBytes, which moves the next byte's word into this place.
    const bool lead = (s.attrs[at] & nattr::kClassMask) == nattr::kLead;
    RemoveBytes(side, at, 1);
    AdjustPhrasesForDelete(side, at, 1, 0);
    // MarkEdited has just set kTransLock, so an emptied translation can be unlocked only after it.
    if (side == nstore::Side::kTarget && s.length == 0) {
        status_ &= ~nsent::kTransLock;
    }
    if (!lead) {
        RedrawAt(side, position);
    }
    return 0;
}

short CdataNSent::DeleteChars(int position, nstore::Side side, int count, int notifyFlag) {
    if (!IsLoaded() || count < 0) {
        return -1;
    }
    SideText& s = SideRef(side);
    const int start = EditByte(side, position, mode_ == nstore::ListMode::kElements, 3);
    if (start < 0) {
        return -1;
    }
    int bytes = count;
    // In this mode count means visible characters, so it is turned into a byte range; hidden bytes
    // inside the range go too. With 4 visible characters, position 2 and count 3 reach past the
    // end, and everything up to s.length is removed.
    if (mode_ == nstore::ListMode::kSentences) {
        const NSideView view = View(side);
        const int visible = NVisibleLength(view, false);
        const int endPos = position + count;
        const int end = endPos >= visible ? s.length : NCharToByte(view, endPos, 1);
        bytes = std::max(0, end - start);
    }
    bytes = std::min(bytes, s.length - start);
    if (bytes == 0) {
        return 0;
    }
    if (notifyFlag != 0) {
        MarkEdited(side);
    }
    RemoveBytes(side, start, bytes);
    // Without notification the phrase adjustment is quiet as well.
    AdjustPhrasesForDelete(side, start, bytes, notifyFlag == 0 ? 1 : 0);
    if (side == nstore::Side::kTarget && start == 0 && s.length == 0) {
        status_ &= ~nsent::kTransLock;
    }
    if (notifyFlag != 0) {
        RedrawAt(side, position);
    }
    return 0;
}
