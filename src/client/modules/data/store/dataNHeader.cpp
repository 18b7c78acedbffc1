/*
 * Keeps the item table of a sentence list in step with its sentence numbers. Insert, Remove and
 * SetFlags shift the numbers of the elements behind the edit and leave cachedIndex close to it,
 * which is where the next Find starts from. Slot 0 carries no number, so a backward walk can end
 * on it with 0. Create has to succeed before Insert, which refuses an empty table. A failed
 * allocation is answered with -1000 and other refusals with -1.
 */
#include "client/modules/data/store/dataNHeader.h"

#include <algorithm>
#include <new>

#include "client/modules/data/store/dataNGrowth.h"

short CdataNHeader::Create(int step) {
    growStep_ = std::max(step, 10);
    try {
        // Built aside and swapped in, so a failed allocation leaves the old items and counts as
        // they were. The extra slot is the sentinel: a step of 3 is raised to 10 and gives 11
        // slots.
        std::vector<NHEADER_ITEM> items(static_cast<size_t>(growStep_) + 1);
        items_.swap(items);
        std::vector<uint64_t>().swap(marks_);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    capacity_ = growStep_;
    count_ = 0;
    numberedCount_ = 0;
    cachedIndex = 0;
    return 0;
}

short CdataNHeader::Reset(int mode) {
    if (mode == 1) {
        std::vector<NHEADER_ITEM>().swap(items_);
        count_ = capacity_ = growStep_ = numberedCount_ = cachedIndex = 0;
        return Create(0);
    }
    // The slots keep their old contents, which no longer count as elements; Insert overwrites all
    // fields of a slot before it is used again.
    count_ = 0;
    numberedCount_ = 0;
    cachedIndex = 0;
    marks_.clear();
    return 0;
}

void CdataNHeader::Trim() {
    // One growth step of empty slots stays: 25 elements, a step of 10 and a capacity of 200 leave
    // 35 slots and the sentinel.
    capacity_ = std::min(capacity_, count_ + growStep_);
    ndata::ResizeExactly(items_, static_cast<size_t>(capacity_) + 1);
    // Marks that are all 0 read the same as no marks, since GetMarks answers 0 for an empty
    // vector.
    if (std::all_of(marks_.begin(), marks_.end(), [](uint64_t m) { return m == 0; })) {
        std::vector<uint64_t>().swap(marks_);
    } else {
        marks_.shrink_to_fit();
    }
}

short CdataNHeader::Reserve(int elements) {
    if (items_.empty() || elements <= 0) {
        return items_.empty() ? -1 : 0;
    }
    // The extra 10 match the margin below which Insert grows. Reserving 100 in an empty list gives
    // 110; the last insert then sees 99 elements and needs 109.
    const int wanted = count_ + elements + 10;
    if (wanted <= capacity_) {
        return 0;
    }
    try {
        items_.reserve(static_cast<size_t>(wanted) + 1);
        items_.resize(static_cast<size_t>(wanted) + 1);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    capacity_ = wanted;
    return 0;
}

int CdataNHeader::GetPrevNumber(int index, int* foundIndex) const {
    // An index past the end is pulled back to count_ + 1, so the walk starts at the last element.
    for (int i = std::min(index, count_ + 1) - 1; i >= 0; --i) {
        if (items_[i].number > 0) {
            if (foundIndex != nullptr) {
                *foundIndex = i;
            }
            return items_[i].number;
        }
    }
    if (foundIndex != nullptr) {
        *foundIndex = 0;
    }
    return 0;
}

int CdataNHeader::Find(int value, nstore::ListMode mode) {
    if (mode == nstore::ListMode::kElements) {
        return value;
    }
    if (count_ == 0) {
        return 0;
    }
    if (value <= 0) {
        // 0 or less asks for the first numbered element; a list of separators alone gives its last
        // element.
        for (int i = 1; i <= count_; ++i) {
            if (items_[i].number > 0) {
                return i;
            }
        }
        return count_;
    }
    int c = 0;
    int i = 1;
    // With cachedIndex 5 and no separators, the start is element 4 with number 4, so looking up 5
    // or 6 again takes two or three comparisons.
    if (cachedIndex > 0) {
        int found = 0;
        c = GetPrevNumber(cachedIndex, &found);
        if (c > 0) {
            i = found;
            if (c == value) {
                cachedIndex = i;
                return i;
            }
        }
    }
    if (c < value && value - c > 64) {
        // Far jump: the numbers never decrease over the elements (separators
        // aside), so a binary search lands on the number.
        const int k = BisectNumber(value);
        // 0 means that no element has the number; the forward scan below then settles on the last
        // element.
        if (k > 0) {
            cachedIndex = k;
            return k;
        }
    }
    if (c > value && c - value > 64) {
        const int k = BisectNumber(value);
        if (k > 0) {
            cachedIndex = k;
            return k;
        }
    }
    if (c < value) {
        // The last element is not compared because it is the answer either way: as the match, or
        // as the place for a number beyond the end.
        for (int k = i; k < count_; ++k) {
            if (items_[k].number == value) {
                cachedIndex = k;
                return k;
            }
        }
        cachedIndex = count_;
        return count_;
    }
    for (int k = i; k >= 1; --k) {
        if (items_[k].number == value) {
            cachedIndex = k;
            return k;
        }
    }
    return 0;
}

int CdataNHeader::BisectNumber(int value) const {
    int lo = 1;
    int hi = count_;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // A separator's 0 would break the order the search rests on, so it counts with the number
        // before it. For numbers 1, 0, 2 and value 2, mid is 2 and reads as 1, so lo moves to 3
        // and matches.
        const int number =
            items_[mid].number > 0 ? items_[mid].number : GetPrevNumber(mid, nullptr);
        if (number < value) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return (lo >= 1 && lo <= count_ && items_[lo].number == value) ? lo : 0;
}

void CdataNHeader::Renumber(int from, int delta) {
    for (int k = from; k <= count_; ++k) {
        if (items_[k].number > 0) {
            items_[k].number += delta;
        }
    }
}

short CdataNHeader::Insert(int after, uint16_t status, uint16_t optionCode, int32_t blobOffset,
                           uint64_t marks) {
    if (items_.empty()) {
        return -1;
    }
    after = std::clamp(after, 0, count_);
    if (capacity_ < count_ + 10) {
        try {
            ndata::ResizeWithSlack(items_, static_cast<size_t>(growStep_) + capacity_ + 1);
        } catch (const std::bad_alloc&) {
            return -1000;
        }
        capacity_ += growStep_;
    }
    // Done before any number or item changes, so a failed allocation here leaves both untouched.
    if (marks != 0 || !marks_.empty()) {
        try {
            if (marks_.empty()) {
                marks_.assign(static_cast<size_t>(count_) + 1, 0);
            }
            marks_.insert(marks_.begin() + after + 1, marks);
        } catch (const std::bad_alloc&) {
            return -1000;
        }
    }
    int number = 0;
    if ((status & kSeparator) == 0) {
        // Inserting a sentence after element 1 of 1, 2, 3 gives it number 2 and turns the later
        // ones into 3 and 4. Renumber runs before the items move, while the indexes still name
        // their old places.
        number = GetPrevNumber(after + 1, nullptr) + 1;
        Renumber(after + 1, 1);
        ++numberedCount_;
    }
    std::move_backward(items_.begin() + after + 1, items_.begin() + count_ + 1,
                       items_.begin() + count_ + 2);
    NHEADER_ITEM& item = items_[after + 1];
    item.status = status;
    item.optionCode = optionCode;
    item.blobOffset = blobOffset;
    item.number = number;
    ++count_;
    cachedIndex = after + 1;
    return 0;
}

short CdataNHeader::Remove(int index) {
    if (!IsValidIndex(index)) {
        return -1;
    }
    if ((items_[index].status & kSeparator) == 0) {
        // A separator held no number, so removing one shifts no numbers.
        Renumber(index + 1, -1);
        --numberedCount_;
    }
    std::move(items_.begin() + index + 1, items_.begin() + count_ + 1, items_.begin() + index);
    items_[count_] = NHEADER_ITEM{};
    if (!marks_.empty()) {
        marks_.erase(marks_.begin() + index);
    }
    --count_;
    cachedIndex = index - 1;
    return 0;
}

short CdataNHeader::SetFlags(int index, uint16_t status) {
    if (!IsValidIndex(index)) {
        return -1;
    }
    NHEADER_ITEM& item = items_[index];
    const bool wasSeparator = (item.status & kSeparator) != 0;
    const bool isSeparator = (status & kSeparator) != 0;
    // Only a change of the separator bit touches the numbers. In 1, 0, 2, making element 2 a
    // sentence gives 1, 2, 3; turning it back restores 1, 0, 2.
    if (wasSeparator && !isSeparator) {
        item.number = GetPrevNumber(index, nullptr) + 1;
        Renumber(index + 1, 1);
        ++numberedCount_;
    } else if (!wasSeparator && isSeparator) {
        item.number = 0;
        Renumber(index + 1, -1);
        --numberedCount_;
    }
    item.status = status;
    cachedIndex = index - 1;
    return 0;
}

short CdataNHeader::SetMarks(int index, uint64_t marks) {
    if (!IsValidIndex(index)) {
        return -1;
    }
    if (marks_.empty()) {
        if (marks == 0) {
            return 0;
        }
        try {
            marks_.assign(static_cast<size_t>(count_) + 1, 0);
        } catch (const std::bad_alloc&) {
            return -1000;
        }
    }
    marks_[static_cast<size_t>(index)] = marks;
    return 0;
}
