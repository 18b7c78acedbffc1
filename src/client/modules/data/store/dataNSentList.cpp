/*
 * Stores sentences as a header list with parallel columns for the memo and for each side's text,
 * attribute words and phrases; one 1-based index names the same element in all of them, and 0
 * means none. Zero units in a column are a short form: a memo equal to the source text, words that
 * follow from the text, or an empty phrase table. Readers expand these forms. Calls by address
 * resolve through IndexOf, and most content changes then pass through ReplaceIfChanged. Before a
 * text changes, whatever was derived from it or shared with it must be given storage of its own.
 */
#include "client/modules/data/store/dataNSentList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "client/modules/data/store/dataNAttrWords.h"
#include "client/modules/data/store/dataNTypes.h"

namespace {

// Words a phrase table takes in its column, or -1 for a count outside
// 0..32. An empty table takes none: most elements have no phrases.
int PhraseWords(const int16_t* table) {
    // Otherwise the size is the count word plus kItemWords for each phrase, so two phrases take 2
    // * kItemWords + 1 words.
    if (table == nullptr || table[0] == 0) {
        return 0;
    }
    if (table[0] < 0 || table[0] > nphrase::kMaxItems) {
        return -1;
    }
    return table[0] * nphrase::kItemWords + 1;
}

// Stands for a missing or zero-unit table, so that a reader can look at the count in table[0]
// without a special case.
const int16_t kEmptyPhrases[1] = {0};
const uint16_t kEmptyAttrs[1] = {0};

}  // namespace

// Starts from an empty list, and a failure in any column clears it again. kind_ and created_ are
// set only once every column exists, so created_ never covers a partly built list.
short CdataNSentList::Create(uint16_t kind) {
    Clear();
    short rc = header_.Create(100);
    for (int c = 0; c < kColumns && rc == 0; ++c) {
        // Widths are in bytes: memo and texts hold single bytes, attribute words and phrase tables
        // 16-bit units. Lengths elsewhere are counted in these units.
        const short width = (c == kMemo || c == kSrcText || c == kTrnText) ? 1 : 2;
        const bool phrase = c == kSrcPhrase || c == kTrnPhrase;
        const int step = kind != 0 ? 100 : 10;
        const int chunk = (kind != 0 && !phrase) ? 32000 : 1024;
        rc = columns_[c].Create(width, step, chunk);
    }
    if (rc != 0) {
        Clear();
        return rc;
    }
    kind_ = kind;
    created_ = true;
    return 0;
}

void CdataNSentList::Clear() {
    header_.Reset(0);
    header_ = CdataNHeader();
    for (auto& column : columns_) {
        column.Destroy();
    }
    created_ = false;
}

short CdataNSentList::Reset(int mode) {
    if (!created_) {
        return -1;
    }
    short rc = header_.Reset(mode);
    for (int c = 0; c < kColumns && rc == 0; ++c) {
        rc = columns_[c].Reset(mode);
    }
    // A part that cannot be reset would leave the columns out of step with the header, so the
    // whole list is built anew, empty, with the same kind.
    if (rc != 0) {
        const uint16_t kind = kind_;
        return Create(kind);
    }
    return 0;
}

void CdataNSentList::Trim() {
    if (!created_) {
        return;
    }
    header_.Trim();
    for (auto& column : columns_) {
        column.Trim();
    }
}

// Whatever Find answers outside the list becomes 0, which callers take as not found.
int CdataNSentList::IndexOf(int address, nstore::ListMode mode) {
    if (!created_) {
        return 0;
    }
    const int index = header_.Find(address, mode);
    return header_.IsValidIndex(index) ? index : 0;
}

short CdataNSentList::Reserve(int elements, int memoBytes, int srcBytes, int trnBytes) {
    if (!created_) {
        return -1;
    }
    // A memo and a text hold one unit per byte and one for the NUL; empty
    // phrase tables and attribute words that follow from the text take
    // none, and words of their own grow their column as they come.
    const int units[kColumns] = {
        memoBytes + elements, srcBytes + elements, 0, 0, trnBytes + elements, 0, 0};
    if (const short rc = header_.Reserve(elements); rc != 0) {
        return rc;
    }
    for (int c = 0; c < kColumns; ++c) {
        if (const short rc = columns_[c].Reserve(elements, units[c]); rc != 0) {
            return rc;
        }
    }
    return 0;
}

// Takes the other list's element counts and used units column by column, so the short forms are
// reserved at their stored size, not their expanded one.
short CdataNSentList::ReserveFor(const CdataNSentList& other) {
    if (!created_) {
        return -1;
    }
    for (int c = 0; c < kColumns; ++c) {
        const CdataNElement& column = other.ColumnAt(c);
        if (const short rc = columns_[c].Reserve(column.GetCount(), column.GetUsedUnits());
            rc != 0) {
            return rc;
        }
    }
    return 0;
}

// derived_ is left where it is: it holds scratch words that are computed again before each use.
void CdataNSentList::Swap(CdataNSentList& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(created_, other.created_);
    std::swap(header_, other.header_);
    for (int c = 0; c < kColumns; ++c) {
        std::swap(columns_[c], other.columns_[c]);
    }
}

// Works out the stored form of each column, then hands over to InsertUnits. Phrase counts are
// checked first, so a bad table is refused before the list changes. Attribute words, when given,
// must cover the text and its NUL. Null texts and a null memo count as empty.
short CdataNSentList::Insert(int address, nstore::ListMode mode, uint16_t status,
                             uint16_t optionCode, int32_t blobOffset, const char* memo,
                             const char* srcText, const uint16_t* srcAttrs,
                             const int16_t* srcPhrases, const char* trnText,
                             const uint16_t* trnAttrs, const int16_t* trnPhrases, uint64_t marks) {
    if (!created_) {
        return -1;
    }
    const int srcWords = PhraseWords(srcPhrases);
    const int trnWords = PhraseWords(trnPhrases);
    if (srcWords < 0 || trnWords < 0) {
        return -1;
    }
    // The new element goes behind this one. Clamping keeps it in 0..count; 0 makes the new element
    // the first.
    const int after = std::clamp(header_.Find(address, mode), 0, header_.GetCount());
    struct SideIn {
        const char* text;
        const uint16_t* attrs;
        const int16_t* phrases;
        int phraseWords;
    };
    nstore::BySide<SideIn> in;
    in[nstore::Side::kSource] = {srcText != nullptr ? srcText : "", srcAttrs,
                                 srcPhrases != nullptr ? srcPhrases : kEmptyPhrases, srcWords};
    in[nstore::Side::kTarget] = {trnText != nullptr ? trnText : "", trnAttrs,
                                 trnPhrases != nullptr ? trnPhrases : kEmptyPhrases, trnWords};
    const char* memoText = memo != nullptr ? memo : "";

    const void* data[kColumns];
    int units[kColumns];
    for (const nstore::Side side : nstore::kBothSides) {
        const SideIn& x = in[side];
        const int len = static_cast<int>(std::strlen(x.text));
        data[TextColumn(side)] = x.text;
        units[TextColumn(side)] = len + 1;
        data[AttrColumn(side)] = x.attrs != nullptr ? x.attrs : kEmptyAttrs;
        // Missing words are stored as a single zero word, not as zero units, which would mean
        // derived words. For "abc" SideAt needs 4 words, finds 1 and leaves attrs null. Words
        // equal to the derived ones take no units.
        units[AttrColumn(side)] = x.attrs == nullptr                  ? 1
                                  : IsTextAttrs(x.text, len, x.attrs) ? 0
                                                                      : len + 1;
        data[PhraseColumn(side)] = x.phrases;
        units[PhraseColumn(side)] = x.phraseWords;
    }
    // An empty memo is never folded into the source; it keeps its own NUL, one unit, so that zero
    // units always mean a memo equal to the source.
    const bool asSource =
        memoText[0] != '\0' && std::strcmp(memoText, in[nstore::Side::kSource].text) == 0;
    data[kMemo] = memoText;
    units[kMemo] = asSource ? 0 : static_cast<int>(std::strlen(memoText)) + 1;
    return InsertUnits(after, status, optionCode, blobOffset, marks, data, units);
}

// Copies the stored units as they are. The short forms keep their meaning because the texts they
// refer to come along in the same call.
short CdataNSentList::InsertCopy(int after, const CdataNSentList& from, int k) {
    if (!created_ || !from.header_.IsValidIndex(k)) {
        return -1;
    }
    const void* data[kColumns];
    int units[kColumns];
    for (int c = 0; c < kColumns; ++c) {
        data[c] = from.columns_[c].Get(k);
        units[c] = from.columns_[c].GetLength(k);
    }
    const NHEADER_ITEM& item = from.header_.Item(k);
    return InsertUnits(std::clamp(after, 0, header_.GetCount()), item.status, item.optionCode,
                       item.blobOffset, from.header_.GetMarks(k), data, units);
}

// Adds one element to the header and to each column, or to none of them. Without that, indexes in
// the header and the columns would no longer name the same sentence.
short CdataNSentList::InsertUnits(int after, uint16_t status, uint16_t optionCode,
                                  int32_t blobOffset, uint64_t marks,
                                  const void* const (&data)[kColumns],
                                  const int (&units)[kColumns]) {
    short rc = header_.Insert(after, status, optionCode, blobOffset, marks);
    if (rc != 0) {
        return rc;
    }
    const int index = after + 1;
    // Column order of insertion; undone in reverse on a failure.
    const int order[kColumns] = {kSrcText, kSrcAttr,   kSrcPhrase, kTrnText,
                                 kTrnAttr, kTrnPhrase, kMemo};
    int done = 0;
    for (; done < kColumns; ++done) {
        const int c = order[done];
        rc = columns_[c].Insert(after, data[c], units[c]);
        if (rc != 0) {
            break;
        }
    }
    if (rc != 0) {
        // done is the position in order that failed. If kTrnText fails, done is 3, and kSrcPhrase,
        // kSrcAttr and kSrcText are removed in that order, then the header item.
        while (done-- > 0) {
            columns_[order[done]].Remove(index);
        }
        header_.Remove(index);
        return rc;
    }
    return 0;
}

short CdataNSentList::Remove(int address, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    for (auto& column : columns_) {
        column.Remove(index);
    }
    return header_.Remove(index);
}

// Writes a column only when its content differs. The memo is compared as text, since its stored
// length may be the zero of the short form, and StoreMemo then picks the form.
short CdataNSentList::ReplaceIfChanged(int index, int c, const void* data, int units) {
    if (c == kMemo) {
        const char* memo = static_cast<const char*>(data);
        return std::strcmp(memo, MemoAt(index)) == 0 ? 0 : StoreMemo(index, memo);
    }
    CdataNElement& column = columns_[c];
    if (column.GetLength(index) == units &&
        std::memcmp(column.Get(index), data, static_cast<size_t>(units) * column.GetWidth()) == 0) {
        return 0;
    }
    // A memo kept as "same as the source" would silently change with the new text, so it gets its
    // own copy first. If the replacement then fails, the memo still reads as before.
    if (c == kSrcText) {
        if (const short rc = DetachMemo(index); rc != 0) {
            return rc;
        }
    }
    return column.Replace(index, data, units);
}

// A memo of its own has at least the NUL, so length 0 can only mean the shared form.
bool CdataNSentList::IsMemoTheSource(int index) const {
    return header_.IsValidIndex(index) && columns_[kMemo].GetLength(index) == 0;
}

short CdataNSentList::DetachMemo(int index) {
    if (!IsMemoTheSource(index)) {
        return 0;
    }
    // The columns are apart: the memo's room never moves the source text.
    return columns_[kMemo].Replace(index, columns_[kSrcText].Get(index),
                                   columns_[kSrcText].GetLength(index));
}

// Tells whether the words are what NTextAttrs gives for the text, in which case they need not be
// stored. n + 1 words are compared, the NUL's included. The result overwrites derived_, the
// scratch buffer shared with StoreDerivedAttrs.
bool CdataNSentList::IsTextAttrs(const char* text, int n, const uint16_t* words) {
    try {
        derived_.resize(static_cast<size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        return false;  // then the words are stored as given
    }
    NTextAttrs(text, n, derived_.data());
    return std::memcmp(derived_.data(), words, (static_cast<size_t>(n) + 1) * 2) == 0;
}

// Turns derived words into stored ones. It reads the element's current text, so it has to run
// before that text is replaced.
short CdataNSentList::StoreDerivedAttrs(int index, nstore::Side side) {
    const int n = TextLengthAt(index, side);
    try {
        derived_.resize(static_cast<size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    NTextAttrs(TextAt(index, side), n, derived_.data());
    return columns_[AttrColumn(side)].Replace(index, derived_.data(), n + 1);
}

// Chooses the memo's form against the source text stored at this moment: zero units for an equal,
// non-empty memo, otherwise its bytes with the NUL.
short CdataNSentList::StoreMemo(int index, const char* memo) {
    if (memo[0] != '\0' && std::strcmp(memo, TextAt(index, nstore::Side::kSource)) == 0) {
        return columns_[kMemo].Replace(index, "", 0);
    }
    return columns_[kMemo].Replace(index, memo, static_cast<int>(std::strlen(memo)) + 1);
}

short CdataNSentList::SetMemo(int address, nstore::ListMode mode, const char* memo) {
    const int index = IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    const char* text = memo != nullptr ? memo : "";
    return ReplaceIfChanged(index, kMemo, text, static_cast<int>(std::strlen(text)) + 1);
}

short CdataNSentList::SetText(int address, nstore::Side side, const char* text,
                              nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    const char* t = text != nullptr ? text : "";
    // Words derived from the old text stay what they were.
    if (IsAttrsDerived(index, side) && std::strcmp(t, TextAt(index, side)) != 0) {
        if (const short rc = StoreDerivedAttrs(index, side); rc != 0) {
            return rc;
        }
    }
    return ReplaceIfChanged(index, TextColumn(side), t, static_cast<int>(std::strlen(t)) + 1);
}

// The words are measured against the text already stored, so a new text has to be set first.
// `words` must hold one entry per byte and one for the NUL.
short CdataNSentList::SetAttrs(int address, nstore::Side side, const uint16_t* words,
                               nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    if (index == 0 || words == nullptr) {
        return -1;
    }
    const int n = TextLengthAt(index, side);
    if (IsTextAttrs(TextAt(index, side), n, words)) {
        // Words that match the text go back to the short form, which frees the element from words
        // stored earlier.
        return IsAttrsDerived(index, side) ? 0
                                           : columns_[AttrColumn(side)].Replace(index, nullptr, 0);
    }
    return ReplaceIfChanged(index, AttrColumn(side), words, n + 1);
}

// A null table empties the side's phrases; a count outside the allowed range is refused and the
// old table stays.
short CdataNSentList::SetPhrases(int address, nstore::Side side, const int16_t* table,
                                 nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    const int words = PhraseWords(table);
    if (words < 0) {
        return -1;
    }
    return ReplaceIfChanged(index, PhraseColumn(side), table != nullptr ? table : kEmptyPhrases,
                            words);
}

// The result is an int so that -1 for an unknown address cannot be confused with a 16-bit status.
int CdataNSentList::GetFlags(int address, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    return index == 0 ? -1 : header_.Item(index).status;
}

short CdataNSentList::SetFlags(int address, uint16_t status, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    return index == 0 ? -1 : header_.SetFlags(index, status);
}

int CdataNSentList::GetOptionCode(int address, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    return index == 0 ? -1 : header_.Item(index).optionCode;
}

short CdataNSentList::SetOptionCode(int address, uint16_t code, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    header_.Item(index).optionCode = code;
    return 0;
}

int32_t CdataNSentList::GetBlobOffset(int address, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    return index == 0 ? -1 : header_.Item(index).blobOffset;
}

short CdataNSentList::SetBlobOffset(int address, int32_t offset, nstore::ListMode mode) {
    const int index = IndexOf(address, mode);
    if (index == 0) {
        return -1;
    }
    header_.Item(index).blobOffset = offset;
    return 0;
}

const char* CdataNSentList::GetMemo(int address, nstore::ListMode mode) {
    return MemoAt(IndexOf(address, mode));
}

uint64_t CdataNSentList::GetMarks(int address, nstore::ListMode mode) {
    return header_.GetMarks(IndexOf(address, mode));
}

short CdataNSentList::SetMarks(int address, uint64_t marks, nstore::ListMode mode) {
    return header_.SetMarks(IndexOf(address, mode), marks);
}

const char* CdataNSentList::TextAt(int index, nstore::Side side) const {
    return reinterpret_cast<const char*>(columns_[TextColumn(side)].Get(index));
}

// The stored length includes the NUL, which is taken off here; an element without units answers 0,
// not -1.
int CdataNSentList::TextLengthAt(int index, nstore::Side side) const {
    const int n = columns_[TextColumn(side)].GetLength(index);
    return n > 0 ? n - 1 : 0;
}

// Builds a read view of one side. The text and phrases point to storage outside the view. With
// `words` false the attributes are left out, which saves computing derived ones. A caller that
// asks for them must still expect null attrs, when memory runs out or too few words are stored.
NSideView CdataNSentList::SideAt(int index, nstore::Side side, bool words) const {
    NSideView v;
    if (!header_.IsValidIndex(index)) {
        return v;
    }
    v.text = TextAt(index, side);
    v.length = TextLengthAt(index, side);
    v.phrases = PhrasesAt(index, side);
    if (!words) {
        return v;
    }
    if (IsAttrsDerived(index, side)) {
        try {
            auto derived =
                std::make_shared_for_overwrite<uint16_t[]>(static_cast<size_t>(v.length) + 1);
            NTextAttrs(v.text, v.length, derived.get());
            v.attrs = derived.get();
            // The view owns the computed words, so attrs is valid only while this view or a copy
            // of it still holds derivedAttrs.
            v.derivedAttrs = std::move(derived);
        } catch (const std::bad_alloc&) {
            v.attrs = nullptr;
        }
    } else if (columns_[AttrColumn(side)].GetLength(index) >= v.length + 1) {
        v.attrs = reinterpret_cast<const uint16_t*>(columns_[AttrColumn(side)].Get(index));
    }
    return v;
}

// Derived words have no storage to write to, so they are stored first. Null means a bad index, no
// memory, or fewer words than the text and its NUL need. Changes made through the pointer bypass
// ReplaceIfChanged, so words that come to match the text are not folded back.
uint16_t* CdataNSentList::MutableAttrsAt(int index, nstore::Side side) {
    if (!header_.IsValidIndex(index)) {
        return nullptr;
    }
    if (IsAttrsDerived(index, side) && StoreDerivedAttrs(index, side) != 0) {
        return nullptr;
    }
    CdataNElement& column = columns_[AttrColumn(side)];
    if (column.GetLength(index) < TextLengthAt(index, side) + 1) {
        return nullptr;
    }
    return reinterpret_cast<uint16_t*>(column.Get(index));
}

const int16_t* CdataNSentList::PhrasesAt(int index, nstore::Side side) const {
    const CdataNElement& column = columns_[PhraseColumn(side)];
    const unsigned char* table = column.Get(index);
    if (table == nullptr) {
        return nullptr;
    }
    // A zero-unit table has no count word to read, so the shared empty table is given in its
    // place; null is kept for when the column has nothing at the index.
    return column.GetLength(index) == 0 ? kEmptyPhrases : reinterpret_cast<const int16_t*>(table);
}

// For a shared memo the answer is the source text's own storage, not a copy.
const char* CdataNSentList::MemoAt(int index) const {
    if (IsMemoTheSource(index)) {
        return TextAt(index, nstore::Side::kSource);
    }
    return reinterpret_cast<const char*>(columns_[kMemo].Get(index));
}

// Adds up the header and the columns; the scratch words in derived_ are not counted.
size_t CdataNSentList::GetMemoryBytes() const {
    size_t bytes = header_.GetMemoryBytes();
    for (const auto& column : columns_) {
        bytes += column.GetMemoryBytes();
    }
    return bytes;
}
