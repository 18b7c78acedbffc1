// Inserting, deleting, splitting and joining elements of the main list.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNLimits.h"
#include "components/msgdesk/msgDisplay.h"
#include "lib/segment/sjisClass.h"

// Inserts through the working copy: the pending edit is committed first, both texts are then built
// in current_ to get their attribute words, and list_->Insert receives the buffers. No phrase
// tables are passed, so the new element starts without phrases. Returns -1 without a list,
// otherwise the first non-zero result.
short CdataNBase::InsertSent(int address, const char* source, const char* translation,
                             uint16_t status, uint16_t optionCode, nstore::ListMode mode,
                             const char* memo, int rebuild, uint64_t marks) {
    if (list_ == nullptr) {
        return -1;
    }
    ForgetRedo();
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    // The working copy's buffers give the new texts their attribute words.
    rc = current_->SetSideText(nstore::Side::kSource, source, rebuild);
    if (rc == 0) {
        rc = current_->SetSideText(nstore::Side::kTarget, translation, rebuild);
    }
    if (rc == 0) {
        const CdataNSent::SideText& src = current_->GetSide(nstore::Side::kSource);
        const CdataNSent::SideText& trn = current_->GetSide(nstore::Side::kTarget);
        // An element address below zero is raised to 0, which puts the new element ahead of the
        // first one; sentence addresses go through unchanged.
        rc = list_->Insert(mode == nstore::ListMode::kElements ? std::max(address, 0) : address,
                           mode, status, optionCode, -1, memo, src.text.data(), src.attrs.data(),
                           nullptr, trn.text.data(), trn.attrs.data(), nullptr, marks);
    }
    // On success and failure alike the working copy is dropped, because it holds scratch text that
    // belongs to no existing element and must not reach a later CommitCurrent.
    current_->Unload();
    return rc;
}

// The address is resolved to an element index before anything changes, so one that resolves to 0
// returns -1 with redo and the pending edit untouched.
short CdataNBase::DeleteSent(int address, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    ForgetRedo();
    const short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    return list_->Remove(index, nstore::ListMode::kElements);
}

// Cuts one side of an element at a byte offset and puts the tail in a new element right after it.
// The other side stays whole with the first part. The offset is expected to lie on a character
// boundary, since it is used as it comes. Returns -1 for a bad index and -1000 when memory runs
// out.
short CdataNBase::SplitSent(int index, int bytePosition, nstore::Side side, int addSeparator) {
    if (list_ == nullptr || !list_->Header().IsValidIndex(index)) {
        return -1;
    }
    ForgetRedo();
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    const int n = list_->TextLengthAt(index, side);
    // A cut at or past the end has no tail to move, so an empty element follows the untouched one.
    if (bytePosition >= n) {
        rc = list_->Insert(index, nstore::ListMode::kElements, 0, 0, -1, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, 0);
    } else if (bytePosition <= 0) {
        // Insert places after the given index, so index - 1 puts the empty element in front; for
        // the first element that is 0. The old text then stands at index + 1.
        rc = list_->Insert(index - 1, nstore::ListMode::kElements, 0, 0, -1, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    } else {
        rc = current_->Load({.sentence = index, .side = side}, nstore::ListMode::kElements);
        if (rc != 0) {
            return rc;
        }
        current_->RemoveTagPhrases(1);
        const uint16_t status = current_->GetStatus();
        // A tail cut from the translation counts as translated. One cut from the source arrives
        // without a translation, so both translation flags are cleared.
        const uint16_t newStatus = side == nstore::Side::kTarget
                                       ? (status | nsent::kTranslated)
                                       : (status & ~(nsent::kTranslated | nsent::kTransLock));
        const CdataNSent::SideText& s = current_->GetSide(side);
        // A phrase table is a count word followed by records of five words. The tail's table
        // starts as a lone zero count, which grows with each record added.
        std::vector<int16_t> phrases(1, 0);
        try {
            if (side == nstore::Side::kSource) {
                const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(s.phrases.data() + 1);
                for (int k = 0; k < s.phrases[0]; ++k) {
                    // Phrases starting at or after the cut move with the tail and are rebased to
                    // it: with a cut at 10, a phrase at 12 to 15 becomes 2 to 5. One that starts
                    // before the cut is not copied, even if it reaches past it.
                    if (items[k].start >= bytePosition) {
                        NPHRASE_ITEM it = items[k];
                        it.start = static_cast<int16_t>(it.start - bytePosition);
                        it.end = static_cast<int16_t>(it.end - bytePosition);
                        phrases.insert(phrases.end(), {it.kind, it.start, it.end, 0, 0});
                        ++phrases[0];
                    }
                }
            }
        } catch (const std::bad_alloc&) {
            current_->Unload();
            return -1000;
        }
        // These pointers look into the working copy's buffers, so the tail must be inserted before
        // DeleteChars shortens the text.
        const char* tailText = s.text.data() + bytePosition;
        const uint16_t* tailAttrs = s.attrs.data() + bytePosition;
        // The tail takes the memo along, so both parts carry it, but it starts with no marks and
        // an option code of 0.
        rc = list_->Insert(index, nstore::ListMode::kElements, newStatus, 0, -1,
                           current_->GetMemo(), side == nstore::Side::kSource ? tailText : nullptr,
                           side == nstore::Side::kSource ? tailAttrs : nullptr,
                           side == nstore::Side::kSource ? phrases.data() : nullptr,
                           side == nstore::Side::kTarget ? tailText : nullptr,
                           side == nstore::Side::kTarget ? tailAttrs : nullptr, nullptr, 0);
        if (rc != 0) {
            // Nothing has been committed yet, so dropping the working copy leaves the element in
            // the list as it was.
            current_->Unload();
            return rc;
        }
        rc = current_->DeleteChars(bytePosition, side, n - bytePosition, 0);
        if (rc == 0) {
            rc = current_->Commit();
        }
        if (rc != 0) {
            return rc;
        }
    }
    // In all three cases the two parts now stand at index and index + 1, so inserting after index
    // lands the separator between them. Its text is a single line break on both sides, the form
    // IsSeparatorText recognises when joining.
    if (rc == 0 && addSeparator == 1) {
        rc = list_->Insert(index, nstore::ListMode::kElements, nsent::kSeparator, 0, -1, nullptr,
                           "\n", nullptr, nullptr, "\n", nullptr, nullptr, 0);
    }
    if (rc == 0) {
        rc = CommitCurrent();
    }
    return rc;
}

// Picks a cut near the wanted display width in the source text, preferably after a double-byte
// character or a word delimiter, and leaves the work to SplitSent. Pending edits are committed
// first because the text is read from the list.
short CdataNBase::SplitAtWidth(int address, int limit, nstore::ListMode mode) {
    const int index = IndexOfAddress(address, mode);
    if (index == 0 || limit < 1) {
        return -1;
    }
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    const NSideView v = ViewAt(index, nstore::Side::kSource);
    if (v.attrs == nullptr) {
        return -1;
    }
    int width = 0;
    int lastBreak = -1;
    for (int i = 0; i < v.length; ++i) {
        // Hidden characters take no width, yet their bytes still count in the offsets kept in
        // lastBreak.
        if (!nattr::IsVisibleChar(v.attrs[i])) {
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(v.text[i]);
        const bool dbcs = (v.attrs[i] & nattr::kClassMask) == nattr::kLead && i + 1 < v.length;
        width += dbcs ? 2 : 1;
        const int next = i + (dbcs ? 2 : 1);
        if (dbcs || IsWordDelimiter(c, 0)) {
            lastBreak = next;
        }
        // The trail byte was already counted with its lead, so it is stepped over.
        if (dbcs) {
            ++i;
        }
        // Scanning stops four columns short of the limit. With a limit of 20 and only double-byte
        // text, it ends after eight characters at width 16, and the cut falls at byte 16.
        if (width >= limit - 4) {
            break;
        }
    }
    int split = lastBreak;
    // Without a usable break, or when hidden bytes have pushed it beyond the limit, the cut falls
    // at the limit taken as a byte offset, one less if that would separate a trail byte from its
    // lead.
    if (split < 0 || split > limit) {
        split = std::min(limit, v.length);
        if (split > 0 && split < v.length &&
            (v.attrs[split] & nattr::kClassMask) == nattr::kTrail) {
            --split;
        }
    }
    const int position = NByteToChar(v, split);
    split = NCharToByte(v, position, 2);
    rc = SplitSent(index, split, nstore::Side::kSource, 0);
    if (rc == 0) {
        rc = CommitCurrent();
    }
    return rc;
}

namespace {

// Two single-byte words meeting at a join need a blank between them; a
// blank already at the seam (shown or hidden) parts them, so a sentence split
// at a blank joins back as it was. Walking from the seam: false at a blank,
// else whether the first visible character is a single-byte one.
bool WordByteAtSeam(const char* text, const uint16_t* attrs, int from, int to, int step) {
    // The end position is exclusive, which lets the backward walk pass -1 and still look at byte
    // 0. An empty range gives false.
    for (int i = from; i != to; i += step) {
        if (text[i] == ' ' || text[i] == '\t') {
            return false;
        }
        if (nattr::IsVisibleChar(attrs[i])) {
            return (attrs[i] & nattr::kClassMask) == nattr::kAscii;
        }
    }
    return false;
}

// One side of the merged element while it is being gathered. Text and attribute words must grow
// together, as the seam test takes its length from attrs and indexes both.
struct JoinSide {
    std::string text;
    std::vector<uint16_t> attrs;  // one word per byte, no terminator

    bool EndsWithWordByte() const {
        return WordByteAtSeam(text.data(), attrs.data(), static_cast<int>(attrs.size()) - 1, -1,
                              -1);
    }
    int Visible() const {
        return static_cast<int>(std::count_if(attrs.begin(), attrs.end(), nattr::IsVisibleChar));
    }
};

bool StartsWithWordByte(const NSideView& v) {
    return WordByteAtSeam(v.text, v.attrs, 0, v.length, 1);
}

// Counts the phrases that a join keeps: class bits zero and a range that is not inverted. A
// missing table counts as none.
int PlainPhraseCount(const int16_t* table) {
    if (table == nullptr) {
        return 0;
    }
    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
    return static_cast<int>(std::count_if(items, items + table[0], [](const NPHRASE_ITEM& it) {
        return (it.kind & nphrase::kClassMask) == 0 && it.end >= it.start;
    }));
}

bool IsSeparatorText(const NSideView& v) {
    return v.text != nullptr && v.length == 1 && v.text[0] == '\n';
}

}  // namespace

// Checks the worst case before anything is merged, always allowing for the blank even where a seam
// will need none. If the first source has 100 bytes, a phrase ending at 20 in the next is tested
// as 121. The first element's own phrases do not move and are not tested.
bool CdataNBase::JoinedPhrasesFit(int first, int last) {
    // Each joined source lands after the text before it and, at most, one
    // blank; its plain phrases move with it.
    int reach = ViewAt(first, nstore::Side::kSource).length;
    for (int i = first + 1; i <= last; ++i) {
        const bool separator = (list_->Header().Item(i).status & nsent::kSeparator) != 0;
        const NSideView v = ViewAt(i, nstore::Side::kSource);
        // These skips mirror the ones in JoinRange; if they differed, the offsets tested here
        // would no longer cover those used there.
        if ((separator &&
             (IsSeparatorText(v) || IsSeparatorText(ViewAt(i, nstore::Side::kTarget)))) ||
            NVisibleLength(v, true) == 0) {
            continue;
        }
        const int offset = reach + 1;
        const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(v.phrases + 1);
        for (int k = 0; k < v.phrases[0]; ++k) {
            if ((items[k].kind & nphrase::kClassMask) == 0 && items[k].end >= items[k].start &&
                offset + items[k].end > nlimit::kMaxPhraseByte) {
                return false;
            }
        }
        reach = offset + v.length;
    }
    return true;
}

// Shows the reason and returns true when the range cannot be joined. The total includes phrases of
// elements without visible source text, which the join leaves out, so it is an upper bound.
bool CdataNBase::RefuseJoin(int first, int last) {
    // Tag phrases are dropped by the join; the plain ones must fit one table.
    int phraseTotal = PlainPhraseCount(list_->PhrasesAt(first, nstore::Side::kSource));
    for (int i = first + 1; i <= last; ++i) {
        const bool separator = (list_->Header().Item(i).status & nsent::kSeparator) != 0;
        if (separator && (IsSeparatorText(ViewAt(i, nstore::Side::kSource)) ||
                          IsSeparatorText(ViewAt(i, nstore::Side::kTarget)))) {
            continue;
        }
        phraseTotal += PlainPhraseCount(list_->PhrasesAt(i, nstore::Side::kSource));
    }
    if (phraseTotal > nphrase::kMaxItems) {
        ShowMessage(kMsgStyleEditRefusal, 40105);
        return true;
    }
    if (!JoinedPhrasesFit(first, last)) {
        ShowMessage(kMsgStyleEditRefusal, 40106);
        return true;
    }
    return false;
}

// Merges elements first to last into the first. Texts, phrases, memo, status and marks are
// gathered in local variables, written once through the working copy, and only then are the other
// elements removed. Separator elements inside the range add nothing and disappear with the rest.
short CdataNBase::JoinRange(int first, int last) {
    if (list_ == nullptr || !list_->Header().IsValidIndex(first) ||
        !list_->Header().IsValidIndex(last) || last < first) {
        return -1;
    }
    ForgetRedo();
    short rc = CommitCurrent();
    if (rc != 0) {
        return rc;
    }
    if (RefuseJoin(first, last)) {
        return -1;
    }

    nstore::BySide<JoinSide> sides;
    std::vector<int16_t> srcPhrases(1, 0);
    try {
        for (const nstore::Side side : nstore::kBothSides) {
            const NSideView v = ViewAt(first, side);
            sides[side].text.assign(v.text, static_cast<size_t>(v.length));
            if (v.attrs != nullptr) {
                sides[side].attrs.assign(v.attrs, v.attrs + v.length);
            } else {
                // Text without attribute words gets one per byte, keeping both containers the same
                // length.
                sides[side].attrs.assign(static_cast<size_t>(v.length), 0x0801);
            }
        }
        // Only plain phrases of the first element survive the join.
        const int16_t* table = list_->PhrasesAt(first, nstore::Side::kSource);
        const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(table + 1);
        for (int k = 0; k < table[0]; ++k) {
            const NPHRASE_ITEM& it = items[k];
            if ((it.kind & nphrase::kClassMask) == 0 && it.end >= it.start) {
                srcPhrases.insert(srcPhrases.end(), {it.kind, it.start, it.end, 0, 0});
                ++srcPhrases[0];
            }
        }
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    // Copied by value, since the loop below changes it while the list still holds the original.
    NHEADER_ITEM head = list_->Header().Item(first);
    uint64_t headMarks = list_->Header().GetMarks(first);
    // Both facts about the first translation are taken before anything is appended; the lock
    // decision at the end compares against them.
    const int firstTransVisible = sides[nstore::Side::kTarget].Visible();
    const bool firstTransEmpty = sides[nstore::Side::kTarget].text.empty();
    std::string memo = list_->MemoAt(first);

    for (int i = first + 1; i <= last; ++i) {
        const bool separator = (list_->Header().Item(i).status & nsent::kSeparator) != 0;
        if (separator && (IsSeparatorText(ViewAt(i, nstore::Side::kSource)) ||
                          IsSeparatorText(ViewAt(i, nstore::Side::kTarget)))) {
            continue;
        }
        rc = current_->Load({.sentence = i}, nstore::ListMode::kElements);
        if (rc == 0) {
            // Tag phrases are removed in the list element itself, so the views taken after the
            // commit already hold the table to be copied.
            current_->RemoveTagPhrases(1);
            rc = current_->Commit();
        }
        if (rc != 0) {
            return rc;
        }
        const NHEADER_ITEM& item = list_->Header().Item(i);
        const NSideView src = ViewAt(i, nstore::Side::kSource);
        const NSideView trn = ViewAt(i, nstore::Side::kTarget);
        // When the range begins with a separator, the first real element replaces its status and
        // marks instead of adding to them.
        if ((head.status & nsent::kSeparator) && !separator) {
            head.status = item.status;
            headMarks = list_->Header().GetMarks(i);
        }
        // The status of the last element with text on either side wins, while marks accumulate: 01
        // joined with 10 gives 11.
        if (src.length > 0 || trn.length > 0) {
            head.status = item.status;
            headMarks |= list_->Header().GetMarks(i);
        }
        try {
            for (const nstore::Side side : nstore::kBothSides) {
                const NSideView v = side == nstore::Side::kSource ? src : trn;
                if (NVisibleLength(v, true) == 0) {
                    continue;
                }
                JoinSide& to = sides[side];
                // "abc" and "def" become "abc def", while "abc " and "def" are simply put
                // together.
                if (!to.text.empty() && to.EndsWithWordByte() && StartsWithWordByte(v)) {
                    to.text.push_back(' ');
                    to.attrs.push_back(0x4801);
                }
                // Taken after the blank is added, so phrases shift by it too: after 10 bytes and a
                // blank, a phrase at 2 to 5 moves to 13 to 16.
                const int offset = static_cast<int>(to.text.size());
                to.text.append(v.text, static_cast<size_t>(v.length));
                to.attrs.insert(to.attrs.end(), v.attrs, v.attrs + v.length);
                if (side == nstore::Side::kSource) {
                    const auto* items = reinterpret_cast<const NPHRASE_ITEM*>(v.phrases + 1);
                    for (int k = 0; k < v.phrases[0]; ++k) {
                        const NPHRASE_ITEM& it = items[k];
                        srcPhrases.insert(srcPhrases.end(),
                                          {it.kind, static_cast<int16_t>(it.start + offset),
                                           static_cast<int16_t>(it.end + offset), 0, 0});
                        ++srcPhrases[0];
                    }
                }
            }
            // The first memo that is not empty is kept; later ones are not appended.
            if (memo.empty()) {
                memo = list_->MemoAt(i);
            }
        } catch (const std::bad_alloc&) {
            return -1000;
        }
        // A negative offset means none is set, so the first element that has one supplies it.
        if (head.blobOffset < 0) {
            head.blobOffset = item.blobOffset;
        }
    }

    // Write the merged element through the working copy.
    rc = current_->Load({.sentence = first}, nstore::ListMode::kElements);
    // The joined bytes keep their words as they were: a seam that pairs a
    // lone lead byte with the next byte must not be read as a new character.
    for (const nstore::Side side : nstore::kBothSides) {
        if (rc == 0) {
            rc = current_->SetSideBytes(side, sides[side].text, sides[side].attrs.data());
        }
    }
    if (rc == 0) {
        // The phrase ranges refer to the merged source, so they are set once its bytes are in
        // place.
        rc = current_->SetPhrases(nstore::Side::kSource, srcPhrases.data());
    }
    if (rc == 0) {
        rc = current_->SetMemo(memo.c_str());
    }
    if (rc != 0) {
        // The half-built merge is dropped before it can be committed, and all elements of the
        // range remain in the list.
        current_->Unload();
        return rc;
    }
    current_->SetBlobOffset(head.blobOffset);
    current_->SetMarks(headMarks);
    current_->SetStatus(head.status, 0);
    // If the first element already had a translation and the join added visible text to it, the
    // result is locked with kTransLock. A translation that came wholly from later elements gets no
    // extra lock.
    if (!firstTransEmpty && sides[nstore::Side::kTarget].Visible() > firstTransVisible) {
        current_->SetStatus(current_->GetStatus() | nsent::kTransLock, 0);
    }
    current_->RemoveTagPhrases(0);
    // The merged element must be stored before the others go; if this fails, their texts are still
    // in the list.
    rc = current_->Commit();
    if (rc != 0) {
        return rc;
    }
    // Removing from the end keeps the remaining indices valid: for 3 to 5, element 5 goes first,
    // then 4.
    for (int i = last; i > first; --i) {
        list_->Remove(i, nstore::ListMode::kElements);
    }
    return 0;
}
