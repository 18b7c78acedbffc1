#include "client/modules/data/store/dataNElement.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "client/modules/data/store/dataNGrowth.h"

short CdataNElement::Create(short width, int tableStep, int chunk) {
    if (width < 1) {
        return -1;
    }
    tableStep = std::max(tableStep, 10);
    chunk = std::max(chunk, 1024);
    try {
        std::vector<int32_t> offsets(static_cast<size_t>(tableStep) + 1, 0);
        std::vector<unsigned char> data(static_cast<size_t>(width) * (chunk + 1), 0);
        offsets_.swap(offsets);
        data_.swap(data);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    width_ = width;
    tableStep_ = tableStep;
    chunk_ = chunk;
    tableCapacity_ = tableStep;
    count_ = 0;
    gap_ = 0;
    offsets_[0] = 0;
    offsets_[1] = chunk;
    return 0;
}

void CdataNElement::Destroy() {
    std::vector<int32_t>().swap(offsets_);
    std::vector<unsigned char>().swap(data_);
    width_ = 0;
    count_ = 0;
    tableStep_ = 0;
    tableCapacity_ = 0;
    gap_ = 0;
    chunk_ = 0;
}

short CdataNElement::Reset(int mode) {
    if (mode == 1) {
        const short width = width_;
        const int step = tableStep_;
        const int chunk = chunk_;
        Destroy();
        return Create(width, step, chunk);
    }
    if (offsets_.empty()) {
        return 0;
    }
    // Everything becomes gap: entry 1 (the data end) takes the last entry.
    const int end = offsets_[count_ + 1];
    count_ = 0;
    gap_ = 0;
    offsets_[0] = 0;
    offsets_[1] = end;
    return 0;
}

unsigned char* CdataNElement::Get(int k) {
    if (k < 1 || k > count_) {
        return nullptr;
    }
    return data_.data() + static_cast<size_t>(Start(k)) * width_;
}

const unsigned char* CdataNElement::Get(int k) const {
    return const_cast<CdataNElement*>(this)->Get(k);
}

int CdataNElement::GetLength(int k) const {
    if (k < 1 || k > count_) {
        return 0;
    }
    return End(k) - Start(k);
}

short CdataNElement::MoveGap(int n) {
    if (offsets_.empty() || data_.empty()) {
        return -1;
    }
    if (n == gap_ || count_ == 0) {
        return 0;
    }
    const int gapSize = GapSize();
    unsigned char* base = data_.data();
    if (n < gap_) {
        const int from = offsets_[n];
        const int units = offsets_[gap_] - from;
        std::memmove(base + static_cast<size_t>(from + gapSize) * width_,
                     base + static_cast<size_t>(from) * width_,
                     static_cast<size_t>(units) * width_);
        for (int k = gap_; k > n; --k) {
            offsets_[k] = offsets_[k - 1] + gapSize;
        }
    } else {
        const int from = offsets_[gap_ + 1];
        const int units = offsets_[n + 1] - from;
        std::memmove(base + static_cast<size_t>(offsets_[gap_]) * width_,
                     base + static_cast<size_t>(from) * width_,
                     static_cast<size_t>(units) * width_);
        for (int k = gap_ + 1; k <= n; ++k) {
            offsets_[k] = offsets_[k + 1] - gapSize;
        }
    }
    gap_ = n;
    return 0;
}

short CdataNElement::Grow(int n) {
    if (offsets_.empty() || data_.empty()) {
        return -1;
    }
    // The gap opens where it is and by an eighth of the column at least:
    // edits that lengthen one element after another (a translation run)
    // then move the data behind the gap once per eighth of growth, not
    // once per chunk, and never to the end and back.
    const int end = offsets_[count_ + 1];
    const int wanted = std::max(n, end / 8);
    int c = chunk_;
    while (c + 1 < wanted) {
        c += chunk_;
    }
    // Room reserved for a fill in one go is used up before the column
    // moves to a larger block: growing past it would hold both blocks at
    // once and leave the reserve unused.
    const auto reserved =
        static_cast<int>(std::min<size_t>(data_.capacity() / static_cast<size_t>(width_) - 1,
                                          static_cast<size_t>(std::numeric_limits<int>::max())));
    if (end + c > reserved && end + n <= reserved) {
        c = reserved - end;
    }
    try {
        ndata::ResizeWithSlack(data_,
                               static_cast<size_t>(width_) * (static_cast<size_t>(end) + c + 1));
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    const int tail = offsets_[gap_ + 1];
    unsigned char* base = data_.data();
    std::memmove(base + static_cast<size_t>(tail + c) * width_,
                 base + static_cast<size_t>(tail) * width_,
                 static_cast<size_t>(end - tail) * width_);
    for (int k = gap_ + 1; k <= count_ + 1; ++k) {
        offsets_[k] += c;
    }
    return 0;
}

short CdataNElement::Reserve(int elements, int units) {
    if (offsets_.empty() || elements < 0 || units < 0) {
        return offsets_.empty() ? -1 : 0;
    }
    const size_t table =
        static_cast<size_t>(tableCapacity_) + static_cast<size_t>(elements) + tableStep_ + 1;
    const size_t data = static_cast<size_t>(width_) * (static_cast<size_t>(GetUsedUnits()) +
                                                       static_cast<size_t>(units) + KeptRoom());
    try {
        offsets_.reserve(std::max(table, offsets_.capacity()));
        data_.reserve(std::max(data, data_.capacity()));
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    return 0;
}

void CdataNElement::Trim() {
    if (offsets_.empty() || MoveGap(count_) != 0) {
        return;
    }
    const int used = offsets_[count_];
    const int end = std::min(offsets_[count_ + 1], used + chunk_);
    tableCapacity_ = std::min(tableCapacity_, count_ + tableStep_);
    // Shrinking only copies into smaller blocks; when the allocator cannot
    // give one, the room stays as it was.
    ndata::ResizeKeepingSlack(data_, static_cast<size_t>(width_) * (static_cast<size_t>(end) + 1),
                              static_cast<size_t>(width_) * chunk_);
    ndata::ResizeExactly(offsets_, static_cast<size_t>(tableCapacity_) + 1);
    offsets_[count_ + 1] = end;
}

short CdataNElement::EnsureRoom(int n) {
    if (offsets_.empty()) {
        return -1;
    }
    if (tableCapacity_ - count_ <= 1) {
        try {
            ndata::ResizeWithSlack(offsets_, static_cast<size_t>(tableCapacity_) + tableStep_ + 1);
        } catch (const std::bad_alloc&) {
            return -1000;
        }
        tableCapacity_ += tableStep_;
    }
    if (GapSize() > n + kInsertSlack) {
        return 0;
    }
    return Grow(n + kInsertSlack);
}

short CdataNElement::Insert(int after, const void* data, int n) {
    if (n < 0 || (n > 0 && data == nullptr)) {
        return -1;
    }
    after = std::clamp(after, 0, count_);
    short rc = EnsureRoom(n);
    if (rc == 0) {
        rc = MoveGap(after);
    }
    if (rc != 0) {
        return rc;
    }
    const int start = offsets_[gap_];
    if (n > 0) {
        std::memcpy(data_.data() + static_cast<size_t>(start) * width_, data,
                    static_cast<size_t>(n) * width_);
    }
    for (int k = count_ + 1; k > gap_; --k) {
        offsets_[k + 1] = offsets_[k];
    }
    ++count_;
    ++gap_;
    offsets_[gap_] = start + n;
    return 0;
}

short CdataNElement::Remove(int k) {
    if (k < 1 || k > count_) {
        return -1;
    }
    const short rc = MoveGap(k);
    if (rc != 0) {
        return rc;
    }
    for (int j = k; j <= count_; ++j) {
        offsets_[j] = offsets_[j + 1];
    }
    --count_;
    --gap_;
    return 0;
}

short CdataNElement::Replace(int k, const void* data, int n) {
    if (k < 1 || k > count_) {
        return -1;
    }
    if (n < 0 || (n > 0 && data == nullptr)) {
        return -1;
    }
    // Make room first so that a failed allocation leaves element k in place.
    const int growth = n - GetLength(k);
    if (growth > GapSize()) {
        const short rc = Grow(growth + kInsertSlack);
        if (rc != 0) {
            return rc;
        }
    }
    const short rc = MoveGap(k);
    if (rc != 0) {
        return rc;
    }
    // Element k now ends where the gap begins: it is rewritten in place and
    // its end moves into the gap, so that no other element's bytes or
    // offsets move.
    const int start = offsets_[k - 1];
    if (n > 0) {
        std::memmove(data_.data() + static_cast<size_t>(start) * width_, data,
                     static_cast<size_t>(n) * width_);
    }
    offsets_[k] = start + n;
    return 0;
}
