// The sentence pairs of one document (or saved copies of some of them), held
// column-wise: one header index and seven columns (memo, and per side the
// text, the attribute words and the phrase table). A side whose attribute
// words are those its text gets when it comes in rebuilt (NTextAttrs) takes
// no unit of its attribute column: they are derived when read, and stored
// once they differ, before its text changes or before they are written in
// place.
#pragma once

#include <cstdint>
#include <vector>

#include "client/modules/data/store/dataNCharPos.h"
#include "client/modules/data/store/dataNElement.h"
#include "client/modules/data/store/dataNHeader.h"
#include "client/modules/data/store/dataNPosition.h"

class CdataNSentList {
  public:
    enum Column { kMemo, kSrcText, kSrcAttr, kSrcPhrase, kTrnText, kTrnAttr, kTrnPhrase, kColumns };

    CdataNSentList() = default;
    virtual ~CdataNSentList() = default;

    short Create(uint16_t kind);
    void Clear();
    short Reset(int mode);
    // Gives back the room the header and the columns hold beyond their
    // elements and one growth step, after the list was filled in one go.
    void Trim();
    // Makes room for elements more elements with memos and texts of
    // memoBytes, srcBytes and trnBytes bytes in all (their NULs not counted),
    // before a fill in one go.
    short Reserve(int elements, int memoBytes, int srcBytes, int trnBytes);
    // The same room as other's elements take.
    short ReserveFor(const CdataNSentList& other);
    // Exchanges the elements and the kind of the two lists; no byte of text
    // is copied.
    void Swap(CdataNSentList& other) noexcept;

    // Inserts one element after the addressed one. Texts are NUL-terminated;
    // attributes, when given, hold one word per text byte and one for the NUL;
    // a phrase table is its count then count * 5 words.
    short Insert(int address, nstore::ListMode mode, uint16_t status, uint16_t optionCode,
                 int32_t blobOffset, const char* memo, const char* srcText,
                 const uint16_t* srcAttrs, const int16_t* srcPhrases, const char* trnText,
                 const uint16_t* trnAttrs, const int16_t* trnPhrases, uint64_t marks);
    // Inserts a copy of element k of another list after element index
    // after, unit for unit: no text is measured and no word derived again.
    short InsertCopy(int after, const CdataNSentList& from, int k);
    short Remove(int address, nstore::ListMode mode);

    short SetMemo(int address, nstore::ListMode mode, const char* memo);
    short SetText(int address, nstore::Side side, const char* text, nstore::ListMode mode);
    short SetAttrs(int address, nstore::Side side, const uint16_t* words, nstore::ListMode mode);
    short SetPhrases(int address, nstore::Side side, const int16_t* table, nstore::ListMode mode);
    // Replaces column c of an element unless it already holds exactly these
    // units, so that writing back an unchanged sentence moves no bytes.
    short ReplaceIfChanged(int index, int c, const void* data, int units);

    int GetFlags(int address, nstore::ListMode mode);
    short SetFlags(int address, uint16_t status, nstore::ListMode mode);
    int GetOptionCode(int address, nstore::ListMode mode);
    short SetOptionCode(int address, uint16_t code, nstore::ListMode mode);
    int32_t GetBlobOffset(int address, nstore::ListMode mode);
    short SetBlobOffset(int address, int32_t offset, nstore::ListMode mode);
    const char* GetMemo(int address, nstore::ListMode mode);
    uint64_t GetMarks(int address, nstore::ListMode mode);
    short SetMarks(int address, uint64_t marks, nstore::ListMode mode);

    // Direct reads by element index (no lookup); null when out of range.
    const char* TextAt(int index, nstore::Side side) const;
    int TextLengthAt(int index, nstore::Side side) const;  // without the NUL
    // Text, length and phrase table of a side and, with words, its attribute
    // words: one per text byte and the end word, stored or derived; null
    // when none were stored for its text (or no memory was left to derive
    // them).
    NSideView SideAt(int index, nstore::Side side, bool words = true) const;
    // The stored attribute words of a side, to be changed in place: derived
    // ones are stored first. Null when the side has no whole words or there
    // is no room to store them.
    uint16_t* MutableAttrsAt(int index, nstore::Side side);
    const int16_t* PhrasesAt(int index, nstore::Side side) const;
    const char* MemoAt(int index) const;

    // Element index of an address, 0 when it names no element.
    int IndexOf(int address, nstore::ListMode mode);
    int GetCount() const { return header_.GetCount(); }
    int GetSentCount() const { return header_.GetNumberedCount(); }
    uint16_t GetKind() const { return kind_; }
    CdataNHeader& Header() { return header_; }
    const CdataNHeader& Header() const { return header_; }
    const CdataNElement& ColumnAt(int c) const { return columns_[c]; }
    // Bytes held by the index and the columns.
    size_t GetMemoryBytes() const;

  private:
    static int TextColumn(nstore::Side side) {
        return side == nstore::Side::kSource ? kSrcText : kTrnText;
    }
    static int AttrColumn(nstore::Side side) {
        return side == nstore::Side::kSource ? kSrcAttr : kTrnAttr;
    }
    static int PhraseColumn(nstore::Side side) {
        return side == nstore::Side::kSource ? kSrcPhrase : kTrnPhrase;
    }
    // The memo of an element that is its source text is held once, in the
    // source column, and takes no unit of the memo column (the loaders give
    // every sentence its text as read for a memo); an empty memo is its NUL.
    bool IsMemoTheSource(int index) const;
    // Before the source text of an element changes: a memo held as its
    // source gets its own copy. -1000 when there is no room.
    short DetachMemo(int index);
    // Stores the memo of an element: as the source text when it is the same,
    // else in the memo column.
    short StoreMemo(int index, const char* memo);
    // Inserts the header fields and, in every column, units[c] units of
    // data[c] as a new element after index after.
    short InsertUnits(int after, uint16_t status, uint16_t optionCode, int32_t blobOffset,
                      uint64_t marks, const void* const (&data)[kColumns],
                      const int (&units)[kColumns]);
    bool IsAttrsDerived(int index, nstore::Side side) const {
        return header_.IsValidIndex(index) && columns_[AttrColumn(side)].GetLength(index) == 0;
    }
    // Whether words (n + 1 of them) are those NTextAttrs gives the text.
    bool IsTextAttrs(const char* text, int n, const uint16_t* words);
    // Stores the derived attribute words of a side. -1000 without room.
    short StoreDerivedAttrs(int index, nstore::Side side);

    uint16_t kind_ = 0;
    bool created_ = false;
    CdataNHeader header_;
    CdataNElement columns_[kColumns];
    // Room for the words derived while writing.
    std::vector<uint16_t> derived_;
};
