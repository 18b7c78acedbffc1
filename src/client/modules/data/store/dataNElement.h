// One column of a sentence list: a variable-length field of every element,
// kept as a gap buffer over elements so that repeated edits at one place move
// only the bytes between the old and the new gap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CdataNElement {
  public:
    CdataNElement() = default;
    virtual ~CdataNElement() = default;
    CdataNElement(const CdataNElement&) = default;
    CdataNElement& operator=(const CdataNElement&) = default;
    // Moves hand the storage over without copying it.
    CdataNElement(CdataNElement&&) noexcept = default;
    CdataNElement& operator=(CdataNElement&&) noexcept = default;

    // width: bytes per unit; tableStep and chunk are raised to 10 and 1024.
    short Create(short width, int tableStep, int chunk);
    void Destroy();
    // Mode 1 recreates the column; any other mode empties it and keeps memory.
    short Reset(int mode);

    // Element k (1..count); NULL / 0 when out of range.
    unsigned char* Get(int k);
    const unsigned char* Get(int k) const;
    int GetLength(int k) const;

    short Insert(int after, const void* data, int n);
    short Remove(int k);
    short Replace(int k, const void* data, int n);
    // Gives back the room beyond the elements and one chunk of gap, after a
    // document was filled in one go; less than another chunk of room is kept
    // rather than copied.
    void Trim();

    // Makes room for elements more elements holding units more units, so a
    // list filled in one go moves its data once, not at every growth step.
    short Reserve(int elements, int units);
    // Units the elements hold (the gap not counted).
    int GetUsedUnits() const { return offsets_.empty() ? 0 : offsets_[count_ + 1] - GapSize(); }

    int GetCount() const { return count_; }
    short GetWidth() const { return width_; }
    // Bytes allocated for the data area (for memory accounting).
    size_t GetDataCapacity() const { return data_.size(); }
    size_t GetMemoryBytes() const {
        return data_.capacity() + offsets_.capacity() * sizeof(int32_t);
    }

  private:
    // Units of gap an insert leaves for the next one.
    static constexpr int kInsertSlack = 16;

    // The room beyond the used units that growing may open: one growth step,
    // the insert slack and the end unit. A reserve of this much more than
    // the fill needs moves no data.
    size_t KeptRoom() const { return static_cast<size_t>(chunk_) + kInsertSlack + 1; }
    int Start(int k) const { return k <= gap_ ? offsets_[k - 1] : offsets_[k]; }
    int End(int k) const { return k <= gap_ ? offsets_[k] : offsets_[k + 1]; }
    int GapSize() const { return offsets_[gap_ + 1] - offsets_[gap_]; }
    short MoveGap(int n);
    short EnsureRoom(int n);
    short Grow(int n);

    short width_ = 0;
    int count_ = 0;
    std::vector<int32_t> offsets_;
    int tableStep_ = 0;
    int tableCapacity_ = 0;
    int gap_ = 0;
    std::vector<unsigned char> data_;
    int chunk_ = 0;
};
