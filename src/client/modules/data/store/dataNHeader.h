// The fixed-size data of every element of a sentence list, with the sentence
// numbering: numbered elements carry 1..numberedCount in order, separator
// elements (status bit 0x0008) carry 0. Bookmark marks are held beside the
// items, and only once an element has some: most documents have none, and
// a large one has hundreds of thousands of elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/modules/data/store/dataNListMode.h"

struct NHEADER_ITEM {
    uint16_t status = 0;
    uint16_t optionCode = 0;
    int32_t blobOffset = -1;
    int32_t number = 0;
};

class CdataNHeader {
  public:
    static constexpr uint16_t kSeparator = 0x0008;

    CdataNHeader() = default;
    virtual ~CdataNHeader() = default;
    CdataNHeader(const CdataNHeader&) = default;
    CdataNHeader& operator=(const CdataNHeader&) = default;
    // Moves hand the storage over without copying it.
    CdataNHeader(CdataNHeader&&) noexcept = default;
    CdataNHeader& operator=(CdataNHeader&&) noexcept = default;

    short Create(int step);
    short Reset(int mode);
    // Gives back the slots beyond the elements and one growth step.
    void Trim();
    // Makes room for elements more elements, so that a list filled in one
    // go copies its items once, not at every growth step.
    short Reserve(int elements);

    // Number of the nearest numbered element before index (0 when none), and
    // its element index in *foundIndex.
    int GetPrevNumber(int index, int* foundIndex) const;
    // A sentence number to its element index; an element index is itself.
    int Find(int value, nstore::ListMode mode);
    short Insert(int after, uint16_t status, uint16_t optionCode, int32_t blobOffset,
                 uint64_t marks);
    short Remove(int index);
    short SetFlags(int index, uint16_t status);
    uint64_t GetMarks(int index) const {
        return marks_.empty() || !IsValidIndex(index) ? 0 : marks_[static_cast<size_t>(index)];
    }
    // -1 for an index that names no element, -1000 without room for the
    // first marks of the list.
    short SetMarks(int index, uint64_t marks);

    int GetCount() const { return count_; }
    int GetNumberedCount() const { return numberedCount_; }
    // Slot 0 is the sentinel; elements are 1..count.
    NHEADER_ITEM& Item(int index) { return items_[index]; }
    const NHEADER_ITEM& Item(int index) const { return items_[index]; }
    bool IsValidIndex(int index) const { return index >= 1 && index <= count_; }
    size_t GetMemoryBytes() const {
        return items_.capacity() * sizeof(NHEADER_ITEM) + marks_.capacity() * sizeof(uint64_t);
    }
    int cachedIndex = 0;

  private:
    void Renumber(int from, int delta);
    // Index of the element numbered value, 0 when none.
    int BisectNumber(int value) const;

    int count_ = 0;
    int capacity_ = 0;
    int growStep_ = 0;
    std::vector<NHEADER_ITEM> items_;
    // Empty while no element has marks, else one entry per item slot
    // (0..count).
    std::vector<uint64_t> marks_;
    int numberedCount_ = 0;
};
