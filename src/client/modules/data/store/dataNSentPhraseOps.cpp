// Adding, changing and removing phrases of the working copy, and carrying
// tag phrases into the translation.
#include <algorithm>
#include <cstring>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNLimits.h"
#include "client/modules/data/store/dataNPaneApi.h"
#include "client/modules/data/store/dataNSent.h"
#include "components/msgdesk/msgDisplay.h"

namespace {

// Adds, retypes and removes phrases of the source text and carries its tag phrases into the
// translation. The free functions only judge a table and answer a message number or a flag, so a
// request can be tested without changing anything; the methods call them first and then edit. The
// source table is kept sorted by start, with the longer phrase first on a tie, and phrases may
// nest but not cross. Adding or removing a source phrase clears the translation's table and its
// translated status, and MapEnginePhrases builds that table anew from engine positions.
NPHRASE_ITEM* ItemsOf(std::vector<int16_t>& table) {
    return reinterpret_cast<NPHRASE_ITEM*>(table.data() + 1);
}

int16_t ClassOf(const NPHRASE_ITEM& it) {
    return it.kind & nphrase::kClassMask;
}

int16_t CodeOf(const NPHRASE_ITEM& it) {
    return it.kind & nphrase::kCodeMask;
}

}  // namespace

// Takes the last valid entry that covers the byte, which is the innermost because AddPhrase puts
// outer phrases before inner ones. With 0..20, 4..10 and 6..8, byte 7 gives index 2 and byte 15
// gives 0. Both ends are inclusive; -1 means no phrase covers the byte.
int NInnermostPhraseAt(const int16_t* table, int byte) {
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    int found = -1;
    for (int k = 0; k < table[0]; ++k) {
        if (items[k].end >= items[k].start && items[k].start <= byte && byte <= items[k].end) {
            found = k;
        }
    }
    return found;
}

// Three kinds of answer: 0 allows the change, a positive number is the message to show, and -1
// refuses silently, either because no phrase is there or because it is a single tag.
int NPhraseKindRefusal(const int16_t* table, int code, int byte) {
    const int k = NInnermostPhraseAt(table, byte);
    if (k < 0) {
        return -1;
    }
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    const NPHRASE_ITEM& it = items[k];
    // A phrase of code 1 may hold no other phrase, the same rule NPhraseRefusal keeps when one is
    // added. Void entries are passed over.
    if (code == 1) {
        for (int j = 0; j < table[0]; ++j) {
            if (j != k && items[j].start >= it.start && items[j].end <= it.end &&
                items[j].end >= items[j].start) {
                return 40102;
            }
        }
    }
    return ClassOf(it) == nphrase::kSingleTag ? -1 : 0;
}

int CdataNSent::InnermostPhraseAt(int byte) const {
    return NInnermostPhraseAt(Source().phrases.data(), byte);
}

// Both ends are inclusive and clipped to the text, so an empty range such as 0..-1 changes nothing
// and callers need not test for a missing tag.
void CdataNSent::SetVisible(nstore::Side side, int from, int to, bool visible) {
    SideText& s = SideRef(side);
    for (int b = std::max(from, 0); b <= to && b < s.length; ++b) {
        if (visible) {
            s.attrs[b] |= nattr::kVisible;
        } else {
            s.attrs[b] &= ~nattr::kVisible;
        }
    }
}

// Stores the table first and hides tags only if it was accepted. It only hides: bytes that an
// earlier table had hidden are not shown again here.
short CdataNSent::SetTranslationTags(const int16_t* table) {
    const short rc = SetPhrases(nstore::Side::kTarget, table);
    if (rc != 0 || table == nullptr) {
        return rc;
    }
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    for (int k = 0; k < table[0]; ++k) {
        const NPHRASE_ITEM& item = items[k];
        if ((item.kind & nphrase::kClassMask) == nphrase::kSingleTag) {
            // For a single tag, value..value2 is the tag itself; for a paired one, the opening tag
            // is start..value and the closing tag value2..end.
            SetVisible(nstore::Side::kTarget, item.value, item.value2, false);
        } else if ((item.kind & nphrase::kClassMask) == nphrase::kPairedTag) {
            SetVisible(nstore::Side::kTarget, item.start, item.value, false);
            SetVisible(nstore::Side::kTarget, item.value2, item.end, false);
        }
    }
    return 0;
}

// Answers 0 when the phrase may be added, else the message number. Entries are tested in table
// order and the first one in conflict decides which number comes back.
int NPhraseRefusal(const int16_t* table, int16_t kind, int start, int end, int value, int value2) {
    if (!nlimit::PhraseFits(start, end, value, value2)) {
        return 40106;
    }
    const int count = table[0];
    if (count >= nphrase::kMaxItems) {
        return 40105;
    }
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    for (int k = 0; k < count; ++k) {
        const int s = items[k].start;
        const int e = items[k].end;
        // Partial overlap: against 4..8, both 2..6 and 6..10 cross. Sharing one end is nesting, so
        // 4..10 and 2..8 pass this test.
        if ((start < s && end >= s && end < e) || (start > s && start <= e && e < end)) {
            return 40100;
        }
        if (start == s && end == e) {
            return 40101;
        }
        // Equal ranges have already returned, so one phrase truly encloses the other here. An
        // existing phrase of code 1 takes nothing inside it, and a new one of kind 1 may not
        // enclose others.
        const bool inside = start >= s && end <= e;
        const bool around = s >= start && end >= e;
        if ((CodeOf(items[k]) == 1 && inside) || (CodeOf(items[k]) != 1 && kind == 1 && around)) {
            return 40102;
        }
    }
    return 0;
}

// Uses the same overlap test as NPhraseRefusal but skips void entries and accepts equal or nested
// ranges. A full table answers 0 without being searched.
int NCrossesPhrase(const int16_t* table, int a, int b) {
    if (table[0] >= nphrase::kMaxItems) {
        return 0;
    }
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    for (int k = 0; k < table[0]; ++k) {
        const int s = items[k].start;
        const int e = items[k].end;
        if (e < s) {
            continue;
        }
        if ((a < s && b >= s && b < e) || (a > s && a <= e && b > e)) {
            return 1;
        }
    }
    return 0;
}

// Answers the one-based place of the new entry, 0 for a phrase that is already there in quiet
// mode, and -1 after a refusal, which shows its message even in quiet mode.
int CdataNSent::AddPhrase(int16_t kind, int start, int end, int value, int value2, int quiet,
                          int clearSelection) {
    std::vector<int16_t>& table = Source().phrases;
    const int refusal = NPhraseRefusal(table.data(), kind, start, end, value, value2);
    if (refusal == 40101 && quiet == 1) {
        return 0;
    }
    if (refusal != 0) {
        Message(kMsgStyleEditRefusal, refusal);
        return -1;
    }
    const int count = table[0];
    NPHRASE_ITEM* items = ItemsOf(table);
    int at = 0;
    // Stops at the first entry that starts later, or starts equally and ends sooner. Adding 4..15
    // to 0..20 and 4..10 places it at index 1, ahead of the phrase it encloses.
    while (at < count &&
           !(items[at].start > start || (items[at].start == start && items[at].end < end))) {
        ++at;
    }
    // The ranges overlap, hence memmove. The refusal check has already made sure the count is
    // below kMaxItems; the vector itself is not grown.
    std::memmove(items + at + 1, items + at,
                 static_cast<size_t>(count - at) * sizeof(NPHRASE_ITEM));
    items[at] = NPHRASE_ITEM{kind, static_cast<int16_t>(start), static_cast<int16_t>(end),
                             static_cast<int16_t>(value), static_cast<int16_t>(value2)};
    table[0] = static_cast<int16_t>(count + 1);
    // The translation's table answers the source's entry by entry, so a new source entry makes it
    // stale.
    ClearPhrases(nstore::Side::kTarget);
    SetStatus(status_ & ~nsent::kTranslated, 1);
    CdataNPaneApi* pane = Pane();
    if (quiet != 1 && clearSelection != 0 && pane != nullptr && notify_ == 1) {
        pane->ClearSelection(1);
    }
    return at + 1;
}

// Hides the tag's bytes in the source and then adds the phrase quietly. When an existing phrase
// touches the tag, nothing changes and the current count is returned instead of a place.
int CdataNSent::AddTagPhrase(int16_t kind, int start, int end, int value, int value2) {
    // Refused before its tags are hidden.
    if (!nlimit::PhraseFits(start, end, value, value2)) {
        Message(kMsgStyleEditRefusal, 40106);
        return -1;
    }
    const int len = Source().length;
    if (start < 0 || start > len + 1 || end < 0 || end > len + 1) {
        Message(kMsgStyleError, 0);
        return -1;
    }
    const int cls = kind & nphrase::kClassMask;
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(Source().phrases.data() + 1);
    const int count = Source().phrases[0];
    // Looks only for a phrase end inside the range. For 5..8, an entry 2..6 touches, but 2..12
    // encloses the range and does not, so tags can be added inside a larger phrase.
    auto touches = [&](int from, int to) {
        for (int k = 0; k < count; ++k) {
            if ((items[k].start >= from && items[k].start <= to) ||
                (items[k].end >= from && items[k].end <= to)) {
                return true;
            }
        }
        return false;
    };
    if (cls == nphrase::kSingleTag) {
        // The tag must lie within the phrase. value may be one more than value2, which stands for
        // an empty tag and hides nothing.
        if (value < start || value > end || value2 < start || value2 > end || value > value2 + 1) {
            Message(kMsgStyleError, 0);
            return -1;
        }
        if (touches(start, end)) {
            return count;
        }
        SetVisible(nstore::Side::kSource, value, value2, false);
    } else if (cls == nphrase::kPairedTag) {
        if (value < -1 || value > len + 1 || value2 < 0 || value2 > len + 1 || value > value2 ||
            !(end >= value || value2 >= start)) {
            Message(kMsgStyleError, 0);
            return -1;
        }
        // Only the two tags are tested, not the text between them, so phrases already marked there
        // are kept inside the new pair.
        if (touches(start, value) || touches(value2, end)) {
            return count;
        }
        SetVisible(nstore::Side::kSource, start, value, false);
        SetVisible(nstore::Side::kSource, value2, end, false);
    }
    return AddPhrase(kind, start, end, value, value2, 1, 1);
}

int CdataNSent::SetPhraseKind(int code, int byte) {
    const int refusal = NPhraseKindRefusal(Source().phrases.data(), code, byte);
    if (refusal > 0) {
        Message(kMsgStyleEditRefusal, refusal);
    }
    if (refusal != 0) {
        return -1;
    }
    // A refusal of 0 means a phrase was found at this byte, so the index cannot be -1.
    NPHRASE_ITEM& it = ItemsOf(Source().phrases)[InnermostPhraseAt(byte)];
    // Only the code bits are replaced; the class bits stay, so a paired tag remains one.
    it.kind = static_cast<int16_t>((code & nphrase::kCodeMask) | ClassOf(it));
    Redraw();
    return 0;
}

int CdataNSent::RemovePhrase(int byte) {
    const int k = InnermostPhraseAt(byte);
    if (k < 0) {
        return -1;
    }
    NPHRASE_ITEM* items = ItemsOf(Source().phrases);
    // A copy, because the memmove below overwrites this slot and the class is needed again for the
    // status message.
    const NPHRASE_ITEM it = items[k];
    if (ClassOf(it) == nphrase::kPairedTag) {
        SetVisible(nstore::Side::kSource, it.start, it.value, true);
        SetVisible(nstore::Side::kSource, it.value2, it.end, true);
    } else if (ClassOf(it) == nphrase::kSingleTag) {
        SetVisible(nstore::Side::kSource, it.start, it.end, true);
    }
    const int count = Source().phrases[0];
    // Closes the gap while keeping the order: removing index 1 of 5 moves three entries down.
    // Phrases nested in the removed one stay.
    std::memmove(items + k, items + k + 1,
                 static_cast<size_t>(count - k - 1) * sizeof(NPHRASE_ITEM));
    Source().phrases[0] = static_cast<int16_t>(count - 1);
    ClearPhrases(nstore::Side::kTarget);
    SetStatus(status_ & ~nsent::kTranslated, 1);
    if (Pane() != nullptr && notify_ == 1) {
        Message(kMsgStyleStatus, ClassOf(it) == 0 ? 40103 : 40104);
        Redraw();
    }
    return count - 1;
}

// positions holds a count, then three words per source entry, of which the second and third are
// the first and last visible character in the translation. For entry 2 these are words 8 and 9.
// The count must equal that of the source table, else -1. A negative last character means the
// phrase was not placed.
int CdataNSent::MapEnginePhrases(const int16_t* positions) {
    if (positions == nullptr || positions[0] != Source().phrases[0]) {
        return -1;
    }
    const int count = Source().phrases[0];
    // Both loops below read this copy, so changes to the sentence while tags are inserted cannot
    // disturb them.
    std::vector<NPHRASE_ITEM> src(
        reinterpret_cast<const NPHRASE_ITEM*>(Source().phrases.data() + 1),
        reinterpret_cast<const NPHRASE_ITEM*>(Source().phrases.data() + 1) + count);
    // What the translation grows by: the tags of each placed entry, copied
    // from the source text.
    auto tagBytes = [this](int from, int to) {
        // Length of an inclusive range clipped to the source text: in 10 bytes, 3..5 gives 3,
        // 8..12 gives 2 and 0..-1 gives 0.
        return std::max(0, std::min(to, Source().length - 1) - std::max(from, 0) + 1);
    };
    int grown = Target().length;
    for (int k = 0; k < count; ++k) {
        const NPHRASE_ITEM& it = src[k];
        if (ClassOf(it) == nphrase::kPairedTag && positions[1 + k * 3 + 2] >= 0) {
            grown += tagBytes(it.value2, it.end) + tagBytes(it.start, it.value);
        } else if (ClassOf(it) == nphrase::kSingleTag && positions[1 + k * 3 + 2] >= 0) {
            grown += tagBytes(it.value, it.value2);
        }
    }
    // The translation's table could not hold positions past the limit: its
    // tags are not carried, and the source keeps them.
    if (grown > nlimit::kMaxPhraseByte) {
        ClearPhrases(nstore::Side::kTarget);
        Message(kMsgStyleEditRefusal, 40106);
        return -1;
    }
    auto valid = [this](int p) {
        return p >= 0 && p != 0x7FFF && p <= NVisibleLength(View(nstore::Side::kTarget), false);
    };
    // Byte just after the character at a visible position of the translation.
    auto afterChar = [this](int p) {
        // The view is fetched on every call, since each insert changes the text. A character with
        // a lead byte takes two bytes, so one at byte 6 ends before byte 8.
        const NSideView v = View(nstore::Side::kTarget);
        const int b = NCharToByte(v, p, 3);
        if (b >= v.length) {
            return v.length;
        }
        return b + (((v.attrs[b] & nattr::kClassMask) == nattr::kLead) ? 2 : 1);
    };
    for (int k = 0; k < count; ++k) {
        const NPHRASE_ITEM& it = src[k];
        const int cpStart = positions[1 + k * 3 + 1];
        const int cpEnd = positions[1 + k * 3 + 2];
        const int cls = ClassOf(it);
        if (cls == 0) {
            continue;
        }
        if (cpEnd < 0) {
            continue;
        }
        if (!valid(cpEnd) || (cls == nphrase::kPairedTag && !valid(cpStart))) {
            Message(kMsgStyleError, 0);
            continue;
        }
        auto insertFromSource = [&](int at, int from, int to) {
            const int n = tagBytes(from, to);
            if (n == 0) {
                // Written as short so that both returns of the lambda have the type InsertBytes
                // gives; a range clipped to nothing counts as success.
                return short{0};
            }
            from = std::max(from, 0);
            std::vector<char> text(Source().text.begin() + from, Source().text.begin() + from + n);
            // The attribute words travel with the bytes, so tags hidden in the source arrive
            // hidden, and the engine's visible positions still hold for later entries.
            std::vector<uint16_t> words(Source().attrs.begin() + from,
                                        Source().attrs.begin() + from + n);
            return InsertBytes(nstore::Side::kTarget, at, text.data(), words.data(), n);
        };
        short rc = 0;
        if (cls == nphrase::kPairedTag) {
            rc = insertFromSource(afterChar(cpEnd), it.value2, it.end);
            if (rc == 0) {
                // A view from before the closing tag went in would no longer match the text.
                const NSideView v = View(nstore::Side::kTarget);
                rc = insertFromSource(NCharToByte(v, cpStart, 3), it.start, it.value);
            }
        } else {
            rc = insertFromSource(afterChar(cpEnd), it.value, it.value2);
        }
        // A failed insert ends the method with its code before the new table is built.
        if (rc != 0) {
            return rc;
        }
    }
    // The translation's table: one entry per source entry, around the
    // inserted tags.
    const NSideView v = View(nstore::Side::kTarget);
    std::vector<int16_t> table(1, static_cast<int16_t>(count));
    // Each source entry gets one here, placed or not, so index k means the same phrase in both
    // tables. An unplaced one gets end -1 and is thereby void.
    for (int k = 0; k < count; ++k) {
        const NPHRASE_ITEM& it = src[k];
        const int cpStart = positions[1 + k * 3 + 1];
        const int cpEnd = positions[1 + k * 3 + 2];
        int start = cpStart >= 0 ? NCharToByte(v, cpStart, 1) : 0;
        int end = -1;
        if (cpEnd >= 0 && cpEnd != 0x7FFF) {
            int b = NCharToByte(v, cpEnd, 3);
            if (b < v.length) {
                int next = b + (((v.attrs[b] & nattr::kClassMask) == nattr::kLead) ? 2 : 1);
                // Extends the phrase over the hidden bytes after its last character, which takes
                // in the closing tag. With that character at byte 10 and a tag in 11..14, b stops
                // at 14.
                while (next < v.length && !nattr::IsVisibleChar(v.attrs[next])) {
                    b = next++;
                }
            }
            end = std::min(b, v.length);
        }
        int value = -1;
        int value2 = -1;
        if (ClassOf(it) == nphrase::kPairedTag) {
            // Tag lengths are carried over from the source. Source 0..12 with value 2 and value2
            // 9, placed at 4..20, gives value 6 and value2 17, so the closing tag keeps its four
            // bytes.
            value = start + (it.value - it.start);
            value2 = end - (it.end - it.value2);
        } else if (ClassOf(it) == nphrase::kSingleTag) {
            value = start + (it.value - it.start);
            value2 = end - 1;
        }
        table.insert(table.end(), {it.kind, static_cast<int16_t>(start), static_cast<int16_t>(end),
                                   static_cast<int16_t>(value), static_cast<int16_t>(value2)});
    }
    // Storing the table is enough, as the tags' visibility came in with the copied words.
    return SetPhrases(nstore::Side::kTarget, table.data());
}
