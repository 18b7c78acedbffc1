// Phrase operations of the store on an addressed sentence.
#include <algorithm>

#include "client/modules/data/io/dataNIoApi.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "components/msgdesk/msgDisplay.h"

// Adds, retypes, removes and reports the phrases marked on a sentence, translating between the
// kind numbers callers use and the codes kept in the phrase table, which depend on the translation
// direction. The editing calls address a sentence, and several test the request on the stored text
// first, so that a refusal costs no undo step; the change itself is made on the working copy
// current_. Callers mostly give character positions while the table holds byte offsets, so
// positions are converted on the view they apply to. The queries at the end read the table as a
// count followed by NPHRASE_ITEM records.
int16_t CdataNBase::PhraseCodeToKind(int code, int direction, int16_t kindWord) {
    static const int16_t ej[9] = {5, 4, 6, 11, 9, 7, 8, 10, 12};
    static const int16_t je[9] = {0, 12, 8, 9, 11, 10, 0, 0, 0};
    if (code < 0 || code > 8) {
        return 0;
    }
    if (direction == 0) {
        return ej[code];
    }
    // Code 0 has no kind in this direction unless the item's kind word carries class bits; then it
    // is reported as 15. PhraseKindToCode does not take 15 back: it lies above 12 and gives 0.
    if (code == 0 && (kindWord & nphrase::kClassMask) != 0) {
        return 15;
    }
    return je[code];
}

// Inverse table lookup: kind 9 becomes code 4 with direction 0 and code 3 otherwise. A kind
// without an entry gives 0, which is also the proper code of kind 5 with direction 0, so a result
// of 0 does not prove the kind unknown.
int16_t CdataNBase::PhraseKindToCode(int kind, int direction) {
    static const int16_t ej[13] = {0, 0, 0, 0, 1, 0, 2, 5, 6, 4, 7, 3, 8};
    static const int16_t je[13] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 5, 4, 1};
    if (kind < 0 || kind > 12) {
        return 0;
    }
    return direction == 0 ? ej[kind] : je[kind];
}

short CdataNBase::RefuseTranslationPhrase() {
    ShowMessage(kMsgStyleEditRefusal, 40107);
    return -1;
}

// Marks the characters from startChar to endChar as a phrase. With English to Japanese endChar is
// one past the last character and may be snapped to word bounds; in the other direction it is
// already the last character. A range that would cross an existing phrase is retried with wider
// bounds before it is refused.
short CdataNBase::AddPhrase(int sentence, int startChar, int endChar, nstore::Side side,
                            nstore::ListMode mode, int kind, int noSnap, int resetUndo,
                            int clearSelection) {
    const int index = IndexOfAddress(sentence, mode);
    if (index == 0 || startChar < 0) {
        return -1;
    }
    if (side == nstore::Side::kTarget) {
        return RefuseTranslationPhrase();
    }
    bool endsAtApostrophe = false;
    if (IsEnglishToJapanese()) {
        const NSideView v = ViewAt(index, side);
        // Looked up before snapping moves endChar: the flag tells whether the caller's range
        // stopped right before an apostrophe, or between an apostrophe and its s.
        if (kind == 4 && endChar > 1) {
            const int b = NCharToByte(v, endChar, 3);
            if (b < v.length) {
                const char c = v.text[b];
                endsAtApostrophe = c == '\'' || (c == 's' && b > 0 && v.text[b - 1] == '\'');
            }
        }
        // The end search starts from the last character inside the range, not the one after it, so
        // that a range ending exactly at a word's end does not pull in what follows.
        if (noSnap == 0) {
            startChar = FindWordBound(sentence, side, startChar, 0x8000, mode,
                                      nstore::CharCount::kVisible, 1, 0);
            endChar = FindWordBound(sentence, side, endChar > 0 ? endChar - 1 : 0, 0, mode,
                                    nstore::CharCount::kVisible, 1, 0);
        }
        // From here on endChar is inclusive in both directions.
        endChar -= 1;
    }
    if (endChar < startChar) {
        ShowMessage(kMsgStyleStatus, 40053);
        return -1;
    }
    // The range and its refusal are found on the sentence as it stands,
    // before the edit takes it up: a refused phrase leaves the undo record
    // as it was.
    const NSideView v = ViewAt(index, side);
    int start = NCharToByte(v, startChar, 3);
    int end = NCharToByte(v, endChar, 3);
    if (start >= v.length || end >= v.length) {
        return -1;
    }
    int wideStart = NCharToByte(v, startChar, 1);
    // The wide end takes in the second byte of a two-byte character and then any invisible
    // characters behind it, stopping at the last byte of the text.
    int wideEnd = end + (((v.attrs[end] & nattr::kClassMask) == nattr::kLead) ? 1 : 0);
    while (wideEnd + 1 < v.length && !nattr::IsVisibleChar(v.attrs[wideEnd + 1])) {
        ++wideEnd;
    }
    // Wider bounds are tried only when the plain range crosses a phrase. If neither wide range
    // fits, the plain one is kept and left for NPhraseRefusal to judge.
    if ((wideStart != start || wideEnd != end) && NCrossesPhrase(v.phrases, start, end) != 0) {
        if (NCrossesPhrase(v.phrases, wideStart, wideEnd) == 0) {
            start = wideStart;
            end = wideEnd;
        } else {
            const int tagStart = NCharToByte(v, startChar, 2);
            if (NCrossesPhrase(v.phrases, tagStart, wideEnd) == 0) {
                start = tagStart;
                end = wideEnd;
            }
        }
    }
    // Leaves a possessive ending out of a kind 4 phrase. For "John's" at bytes 0 to 5, end is 5,
    // bytes 4 and 5 are the apostrophe and the s, and end becomes 3, the n. The last test keeps at
    // least one byte in the phrase.
    if (IsEnglishToJapanese() && kind == 4 && !endsAtApostrophe && end >= 1 &&
        v.text[end - 1] == '\'' && v.text[end] == 's' && end - 2 >= start) {
        end -= 2;
    }
    const int16_t code = PhraseKindToCode(kind, IsEnglishToJapanese() ? 0 : 1);
    // A nonzero refusal doubles as the message number to show.
    if (const int refusal = NPhraseRefusal(v.phrases, code, start, end, 0, 0); refusal != 0) {
        ShowMessage(kMsgStyleEditRefusal, static_cast<unsigned>(refusal));
        return -1;
    }
    // Pending edits are committed before BeginEdit takes up this sentence; a failure of either
    // ends the call with the phrase not added.
    short rc = CommitCurrent();
    if (rc == 0) {
        rc = BeginEdit({.sentence = sentence, .offset = startChar, .side = side}, mode, resetUndo);
    }
    if (rc != 0) {
        return rc;
    }
    const int added = current_->AddPhrase(code, start, end, 0, 0, 0, clearSelection);
    return static_cast<short>(added < 0 ? -1 : 0);
}

// Changes the kind of the phrase found at the position. The refusal is worked out on the stored
// sentence, and the byte offset is computed again on the working copy, because that is the text
// the edit applies to.
short CdataNBase::SetPhraseKind(const nstore::Position& at, nstore::ListMode mode, int kind,
                                int resetUndo) {
    if (at.side == nstore::Side::kTarget) {
        return RefuseTranslationPhrase();
    }
    const int code = PhraseKindToCode(kind, IsEnglishToJapanese() ? 0 : 1);
    // Refused on the sentence as it stands, before the edit takes it up:
    // the undo record stays as it was.
    const int index = IndexOfAddress(at.sentence, mode);
    if (index == 0) {
        return -1;
    }
    const NSideView v = ViewAt(index, nstore::Side::kSource);
    const int refusal = NPhraseKindRefusal(v.phrases, code, NCharToByte(v, at.offset, 3));
    if (refusal > 0) {
        // Only a positive refusal has a message; a negative one fails silently.
        ShowMessage(kMsgStyleEditRefusal, static_cast<unsigned>(refusal));
    }
    if (refusal != 0) {
        return -1;
    }
    return EditSentence({at, mode, resetUndo}, [&]() {
        const int byte = NCharToByte(current_->View(at.side), at.offset, 3);
        return static_cast<short>(current_->SetPhraseKind(code, byte));
    });
}

// Releases the innermost phrase around the position; where phrases are nested, the outer ones need
// further calls.
short CdataNBase::RemovePhrase(const nstore::Position& at, nstore::ListMode mode, int resetUndo) {
    if (at.side == nstore::Side::kTarget) {
        return RefuseTranslationPhrase();
    }
    const int index = IndexOfAddress(at.sentence, mode);
    if (index == 0) {
        return -1;
    }
    // Nothing to release leaves the undo record as it was.
    const NSideView v = ViewAt(index, nstore::Side::kSource);
    if (NInnermostPhraseAt(v.phrases, NCharToByte(v, at.offset, 3)) < 0) {
        return -1;
    }
    return EditSentence({at, mode, resetUndo}, [&]() {
        return static_cast<short>(
            current_->RemovePhrase(NCharToByte(current_->View(at.side), at.offset, 3)));
    });
}

// Takes byte offsets, with endByte inclusive, and passes kind on as a table code without
// PhraseKindToCode. An empty source side refuses every range, since endByte must be below its
// length.
short CdataNBase::AddPhraseAt(int sentence, int startByte, int endByte, nstore::ListMode mode,
                              int kind, int resetUndo) {
    return EditSentence(
        {.caret = {.sentence = sentence}, .mode = mode, .resetUndo = resetUndo}, [&]() -> short {
            const int len = current_->GetSide(nstore::Side::kSource).length;
            if (startByte < 0 || endByte < startByte || endByte >= len) {
                return -1;
            }
            return current_->AddPhrase(static_cast<int16_t>(kind), startByte, endByte, 0, 0, 0, 1) <
                           0
                       ? -1
                       : 0;
        });
}

short CdataNBase::AddTagPhrase(int sentence, int startByte, int endByte, int value, int value2,
                               nstore::ListMode mode, int kind, int resetUndo) {
    return EditSentence({.caret = {.sentence = sentence}, .mode = mode, .resetUndo = resetUndo},
                        [&]() -> short {
                            return current_->AddTagPhrase(static_cast<int16_t>(kind), startByte,
                                                          endByte, value, value2) < 0
                                       ? -1
                                       : 0;
                        });
}

// Succeeds even when there was no tag phrase to remove. The pane is redrawn only for notify equal
// to 1, so a caller working through many sentences can leave the drawing to the end.
short CdataNBase::RemoveTagPhrases(int sentence, nstore::ListMode mode, int notify,
                                   int clearTranslated) {
    return EditSentence({.caret = {.sentence = sentence}, .mode = mode}, [&]() -> short {
        current_->RemoveTagPhrases(clearTranslated);
        if (notify == 1 && pane_ != nullptr) {
            pane_->RedrawSentence(sentence, 0, 0, 0);
        }
        return 0;
    });
}

short CdataNBase::SetTranslationTags(int sentence, nstore::ListMode mode, const int16_t* table) {
    return EditSentence(
        {.caret = {.sentence = sentence, .side = nstore::Side::kTarget}, .mode = mode},
        [&]() -> short { return current_->SetTranslationTags(table); });
}

short CdataNBase::RebuildTagPhrases(int sentence, nstore::ListMode mode) {
    if (io_ == nullptr) {
        return -1;
    }
    // A sentence without tag phrases in a document whose tags are not
    // marked has nothing to drop or mark: it is not taken up for editing.
    if (!io_->MarksTags() && IndexOfAddress(std::max(sentence, 1), mode) != 0 &&
        (GetPhraseClass(sentence, nstore::Side::kSource, mode) & 2) == 0) {
        // Skipping is a success, not a failure. An address that names no sentence does not stop
        // here but goes on to EditSentence.
        return 0;
    }
    return EditSentence({.caret = {.sentence = sentence}, .mode = mode}, [&]() {
        // Empty tag phrases are dropped before the rebuild, so that it starts from a table without
        // them.
        current_->DropEmptyTagPhrases();
        return static_cast<short>(io_->RebuildTagPhrases(current_->GetIndex()));
    });
}

short CdataNBase::ClearPhrases(int sentence, nstore::Side side, nstore::ListMode mode,
                               int resetUndo) {
    return EditSentence(
        {.caret = {.sentence = sentence, .side = side}, .mode = mode, .resetUndo = resetUndo},
        [&]() -> short {
            current_->ClearPhrases(side);
            return 0;
        });
}

short CdataNBase::MapEnginePhrases(int sentence, nstore::ListMode mode, const int16_t* positions,
                                   int resetUndo) {
    return EditSentence(
        {.caret = {.sentence = sentence, .side = nstore::Side::kTarget},
         .mode = mode,
         .resetUndo = resetUndo},
        [&]() { return static_cast<short>(current_->MapEnginePhrases(positions)); });
}

// Returns a bit set: 1 for plain phrases, 2 for tag phrases, 3 for both and 0 for none. Callers
// test bit 2, or compare with 2, to learn whether tags are present.
int CdataNBase::GetPhraseClass(int sentence, nstore::Side side, nstore::ListMode mode) {
    const int16_t* table = GetPhrases(sentence, side, mode);
    if (table == nullptr || table[0] == 0) {
        return 0;
    }
    bool plain = false;
    bool tag = false;
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    for (int k = 0; k < table[0]; ++k) {
        ((items[k].kind & nphrase::kClassMask) != 0 ? tag : plain) = true;
    }
    return (plain ? 1 : 0) + (tag ? 2 : 0);
}

// Writes the count and then kind, first and last character for each phrase, and returns the count.
// The capacity is in int16_t units: two phrases need 1 + 2 * 3 = 7. If they do not fit, nothing is
// written and the result is -1.
int CdataNBase::GetPhrasePositions(int sentence, nstore::Side side, nstore::ListMode mode,
                                   int16_t* out, int capacity) {
    const int index = IndexOfAddress(sentence, mode);
    if (index == 0 || out == nullptr || capacity < 1) {
        return -1;
    }
    const NSideView v = ViewAt(index, side);
    const int count = v.phrases != nullptr ? v.phrases[0] : 0;
    if (1 + count * 3 > capacity) {
        return -1;
    }
    out[0] = static_cast<int16_t>(count);
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(v.phrases + 1);
    const int direction = IsEnglishToJapanese() ? 0 : 1;
    for (int k = 0; k < count; ++k) {
        const NPHRASE_ITEM& it = items[k];
        int endChar = NByteToChar(v, it.end);
        // A paired tag that reaches its value2 offset is reported one character shorter.
        if ((it.kind & nphrase::kClassMask) == nphrase::kPairedTag && endChar > 0 &&
            it.end >= it.value2) {
            --endChar;
        }
        out[1 + k * 3] = PhraseCodeToKind(it.kind & nphrase::kCodeMask, direction, it.kind);
        out[2 + k * 3] = static_cast<int16_t>(NByteToChar(v, it.start));
        out[3 + k * 3] = static_cast<int16_t>(endChar);
    }
    return count;
}

// Lists the phrases covering a position, in table order, with indexes counted from 1. Either
// output may be null. The search stops at capacity, so a result equal to it may mean there are
// more.
int CdataNBase::GetPhrasesAt(int sentence, int position, nstore::Side side, nstore::ListMode mode,
                             int16_t* kinds, int16_t* indexes, int capacity) {
    const int index = IndexOfAddress(sentence, mode);
    if (index == 0) {
        return -1;
    }
    const NSideView v = ViewAt(index, side);
    const int byte = NCharToByte(v, position, 3);
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(v.phrases + 1);
    const int direction = IsEnglishToJapanese() ? 0 : 1;
    int n = 0;
    for (int k = 0; k < v.phrases[0] && n < capacity; ++k) {
        const NPHRASE_ITEM& it = items[k];
        // Both ends are inclusive; an item whose end lies before its start covers nothing and is
        // passed over.
        if (it.end >= it.start && it.start <= byte && byte <= it.end) {
            if (kinds != nullptr) {
                kinds[n] = PhraseCodeToKind(it.kind & nphrase::kCodeMask, direction, it.kind);
            }
            if (indexes != nullptr) {
                indexes[n] = static_cast<int16_t>(k + 1);
            }
            ++n;
        }
    }
    return n;
}

// Returns 0 only when a single tag covers the position; plain phrases and paired tags leave it
// open.
int CdataNBase::IsPhraseOpenAt(int sentence, int position, nstore::Side side,
                               nstore::ListMode mode) {
    // A class below 2 means no tag phrases, so there is nothing to search.
    if (GetPhraseClass(sentence, side, mode) < 2) {
        return 1;
    }
    const NSideView v = ViewAt(IndexOfAddress(sentence, mode), side);
    const int byte = NCharToByte(v, position, 3);
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(v.phrases + 1);
    for (int k = 0; k < v.phrases[0]; ++k) {
        const NPHRASE_ITEM& it = items[k];
        if ((it.kind & nphrase::kClassMask) == nphrase::kSingleTag && it.start <= byte &&
            byte <= it.end) {
            return 0;
        }
    }
    return 1;
}
