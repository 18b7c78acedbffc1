// Phrase tables of the working copy.
#include <algorithm>
#include <cstring>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNLimits.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNSent.h"
#include "components/msgdesk/msgDisplay.h"

namespace {

// Keeps the phrase tables of a sentence's two sides in step with changes to their text. A table is
// one count word followed by entries read in place as NPHRASE_ITEM; an entry whose end lies before
// its start is void, and Compact closes the gaps such entries leave. PhrasesFitShift has to be
// asked before ShiftPhrases moves positions up, while AdjustPhrasesForDelete moves them down and
// may drop phrases. When that costs the source a phrase, the translation's table is cleared as
// well.
NPHRASE_ITEM* Items(std::vector<int16_t>& table) {
    return reinterpret_cast<NPHRASE_ITEM*>(table.data() + 1);
}

bool IsValid(const NPHRASE_ITEM& item) {
    return item.end >= item.start;
}

// Keeps the kind and puts end below start, so IsValid refuses the entry. Nothing moves, so a loop
// can void entries as it goes and leave one Compact for the end.
void Invalidate(NPHRASE_ITEM& item) {
    item = NPHRASE_ITEM{item.kind, 0, -1, -1, -1};
}

// Removes invalid entries; answers the new count.
int Compact(std::vector<int16_t>& table) {
    NPHRASE_ITEM* items = Items(table);
    const int count = table[0];
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        if (IsValid(items[k])) {
            // kept never runs ahead of k, so no unread entry is overwritten, and the survivors
            // keep their order, on which NInnermostPhraseAt depends.
            items[kept++] = items[k];
        }
    }
    table[0] = static_cast<int16_t>(kept);
    return kept;
}

}  // namespace

// Answers 0 for an empty table, 1 for plain phrases only, 2 for tag phrases only and 3 for both.
// Void entries count by their kind too.
int CdataNSent::PhraseClass(nstore::Side side) const {
    const SideText& s = GetSide(side);
    if (s.phrases.empty() || s.phrases[0] == 0) {
        return 0;
    }
    bool plain = false;
    bool tag = false;
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(s.phrases.data() + 1);
    for (int k = 0; k < s.phrases[0]; ++k) {
        ((items[k].kind & nphrase::kClassMask) != 0 ? tag : plain) = true;
    }
    return (plain ? 1 : 0) + (tag ? 2 : 0);
}

void CdataNSent::ClearPhrases(nstore::Side side) {
    SideText& s = SideRef(side);
    if (s.phrases.empty() || s.phrases[0] == 0) {
        return;
    }
    // Taken before the count is zeroed, since PhraseClass would answer 0 afterwards. Only 2 or 3,
    // meaning tags were present, leads to rebuilt attributes.
    const int cls = PhraseClass(side);
    s.phrases[0] = 0;
    if (cls > 1) {
        RebuildAttrs(side, -1, 0);
        blobOffset_ = -1;
        Redraw();
    }
}

// Null empties the table; a count outside 0 to kMaxItems gives -1 and leaves the old table alone.
// Attributes and status are not touched here.
short CdataNSent::SetPhrases(nstore::Side side, const int16_t* table) {
    SideText& s = SideRef(side);
    if (table == nullptr) {
        s.phrases[0] = 0;
        return 0;
    }
    if (table[0] < 0 || table[0] > nphrase::kMaxItems) {
        return -1;
    }
    // Copies into the room the vector already has, without resizing it, so it must be large enough
    // beforehand.
    std::memcpy(s.phrases.data(), table,
                (static_cast<size_t>(table[0]) * nphrase::kItemWords + 1) * 2);
    return 0;
}

// ShiftPhrases narrows its sums to 16 bits unchecked, so this must have answered true for the same
// side, from and delta.
bool CdataNSent::PhrasesFitShift(nstore::Side side, int from, int delta) const {
    const SideText& s = GetSide(side);
    if (delta <= 0 || s.phrases.empty()) {
        return true;
    }
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(s.phrases.data() + 1);
    for (int k = 0; k < s.phrases[0]; ++k) {
        const NPHRASE_ITEM& it = items[k];
        if (!IsValid(it)) {
            continue;
        }
        // The positions ShiftPhrases moves: a plain phrase's values stay.
        const bool tag = (it.kind & nphrase::kClassMask) != 0;
        const int moved[] = {it.start, it.end, tag ? it.value : 0, tag ? it.value2 : 0};
        for (const int v : moved) {
            if (v >= from && v + delta > nlimit::kMaxPhraseByte) {
                return false;
            }
        }
    }
    return true;
}

void CdataNSent::ShiftPhrases(nstore::Side side, int from, int delta) {
    if (delta <= 0) {
        return;
    }
    SideText& s = SideRef(side);
    NPHRASE_ITEM* items = Items(s.phrases);
    for (int k = 0; k < s.phrases[0]; ++k) {
        NPHRASE_ITEM& it = items[k];
        if (!IsValid(it)) {
            continue;
        }
        const bool tag = (it.kind & nphrase::kClassMask) != 0;
        for (int16_t* v : {&it.start, &it.end, &it.value, &it.value2}) {
            // With from 6 and delta 3, a phrase 4..8 grows to 4..11 while 6..8 moves whole to
            // 9..11; one ending at 5 stays put.
            if ((tag || (v != &it.value && v != &it.value2)) && *v >= from) {
                *v = static_cast<int16_t>(*v + delta);
            }
        }
    }
}

void CdataNSent::AdjustPhrasesForDelete(nstore::Side side, int from, int length, int quiet) {
    if (length <= 0) {
        return;
    }
    SideText& s = SideRef(side);
    NPHRASE_ITEM* items = Items(s.phrases);
    const int count = s.phrases[0];
    const int last = from + length - 1;
    int cut = 0;
    for (int k = 0; k < count; ++k) {
        NPHRASE_ITEM& it = items[k];
        if (!IsValid(it)) {
            continue;
        }
        if (it.start >= from && it.end <= last) {
            Invalidate(it);
            continue;
        }
        // Counts phrases that start before the deletion and reach into it or past it; a nonzero
        // count makes the message below appear even in quiet mode.
        if (it.start < from && it.end >= from) {
            ++cut;
        }
        // drop is how many deleted bytes lie at or before the phrase's end. Deleting 5..7 turns
        // 2..6 into 2..4 (drop 2), 6..10 into 5..7 (drop 3) and 9..12 into 6..9 (drop 3).
        int drop = 0;
        if (it.end > last) {
            drop = length;
        } else if (it.end >= from && it.start < from) {
            drop = it.end - from + 1;
        }
        if (it.start > last) {
            it.start = static_cast<int16_t>(it.start - length);
        } else if (it.start >= from) {
            it.start = static_cast<int16_t>(from);
        }
        it.end = static_cast<int16_t>(it.end - drop);
        if ((it.kind & nphrase::kClassMask) != 0) {
            for (int16_t* v : {&it.value, &it.value2}) {
                if (*v >= from) {
                    *v = static_cast<int16_t>(*v - drop);
                }
            }
        }
    }
    if (side == nstore::Side::kTarget) {
        Compact(s.phrases);
        return;
    }
    // Compacts the source table as well, so the difference covers both the phrases voided above
    // and the tag phrases left without text.
    const int after = DropEmptyTagPhrases();
    const int removed = count - after;
    if (removed > 0) {
        if (quiet != 1 || cut > 0) {
            Message(kMsgStyleEditError, 40052);
        }
        ClearPhrases(nstore::Side::kTarget);
    }
}

int CdataNSent::DropEmptyTagPhrases() {
    SideText& s = sides_[nstore::Side::kSource];
    NPHRASE_ITEM* items = Items(s.phrases);
    for (int k = 0; k < s.phrases[0]; ++k) {
        NPHRASE_ITEM& it = items[k];
        const int cls = it.kind & nphrase::kClassMask;
        // Opening tag start..value and closing tag value2..end touch, as with 3..5 and 6..9, so no
        // text is left between them.
        const bool emptyPaired = cls == nphrase::kPairedTag && it.value2 == it.value + 1;
        const bool emptySingle =
            cls == nphrase::kSingleTag && it.value == it.start && it.value2 == it.end;
        if (IsValid(it) && (emptyPaired || emptySingle)) {
            // The tag's bytes turn into ordinary visible text. This must precede Invalidate, which
            // wipes the start and end the loop reads.
            for (int b = std::max<int>(0, it.start); b <= it.end && b < s.length; ++b) {
                s.attrs[b] |= nattr::kVisible;
            }
            Invalidate(it);
        }
    }
    return Compact(s.phrases);
}

// Drops the tag phrases but leaves their bytes in the text; plain phrases stay.
void CdataNSent::RemoveTagPhrases(int clearTranslated) {
    SideText& s = sides_[nstore::Side::kSource];
    NPHRASE_ITEM* items = Items(s.phrases);
    for (int k = 0; k < s.phrases[0]; ++k) {
        if ((items[k].kind & nphrase::kClassMask) != 0) {
            Invalidate(items[k]);
        }
    }
    Compact(s.phrases);
    ClearPhrases(nstore::Side::kTarget);
    RebuildAttrs(nstore::Side::kSource, -1, 0);
    if (clearTranslated != 0) {
        SetStatus(status_ & ~nsent::kTranslated, 1);
    }
}
