#include "components/pellum400/store/tmTokenIds.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "components/pellum400/store/tmSimilarity.h"

namespace pellum {

namespace {

constexpr size_t kWordBits = 64;

size_t Hashed(uint64_t id, size_t mask) {
    return static_cast<size_t>((id * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

std::vector<uint64_t> TmTokenIds(const std::vector<TmToken>& tokens) {
    std::vector<uint64_t> ids;
    ids.reserve(tokens.size());
    for (const TmToken& token : tokens) {
        ids.push_back(static_cast<uint64_t>(TmHash(token.text)));
    }
    return ids;
}

std::string TmPackTokenIds(const std::vector<uint64_t>& ids) {
    std::string bytes;
    bytes.reserve(ids.size() * 8);
    for (uint64_t id : ids) {
        for (int shift = 0; shift < 64; shift += 8) {
            bytes.push_back(static_cast<char>((id >> shift) & 0xFF));
        }
    }
    return bytes;
}

uint64_t TmTokenIdAt(const char* bytes) {
    uint64_t id = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&id, bytes, sizeof id);
    } else {
        for (size_t i = 0; i < 8; ++i) {
            id |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
    }
    return id;
}

bool TmUnpackTokenIds(std::string_view bytes, std::vector<uint64_t>* ids) {
    ids->clear();
    if (bytes.size() % 8 != 0) {
        return false;
    }
    ids->resize(bytes.size() / 8);
    for (size_t at = 0; at < bytes.size(); at += 8) {
        (*ids)[at / 8] = TmTokenIdAt(bytes.data() + at);
    }
    return true;
}

CtmQueryScorer::CtmQueryScorer(const std::vector<uint64_t>& query)
    : query_(query), blocks_((query.size() + kWordBits - 1) / kWordBits) {
    size_t slots = 2;
    while (slots < 2 * query_.size()) {
        slots *= 2;
    }
    slotIds_.assign(slots, 0);
    slotUsed_.assign(slots, 0);
    slotMasks_.assign(slots * blocks_ + blocks_, 0);  // the last row: a token not in the query
    for (size_t i = 0; i < query_.size(); ++i) {
        size_t slot = Slot(query_[i]);
        slotIds_[slot] = query_[i];
        slotUsed_[slot] = 1;
        slotMasks_[slot * blocks_ + i / kWordBits] |= uint64_t{1} << (i % kWordBits);
    }
}

size_t CtmQueryScorer::Slot(uint64_t id) const {
    size_t mask = slotIds_.size() - 1;
    size_t slot = Hashed(id, mask);
    while (slotUsed_[slot] && slotIds_[slot] != id) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void CtmQueryScorer::Number(const CtmTokenCache& cache) {
    const auto absent = static_cast<uint32_t>(slotIds_.size());
    numberSlotBytes_.clear();
    numberSlots_.clear();
    if (absent <= UINT8_MAX) {
        numberSlotBytes_.assign(cache.Numbers(), static_cast<uint8_t>(absent));
    } else {
        numberSlots_.assign(cache.Numbers(), absent);
    }
    for (uint64_t id : query_) {
        uint32_t number = cache.Number(id);
        if (number == CtmTokenCache::kUnknown) {
            continue;
        }
        const auto slot = static_cast<uint32_t>(Slot(id));
        if (absent <= UINT8_MAX) {
            numberSlotBytes_[number] = static_cast<uint8_t>(slot);
        } else {
            numberSlots_[number] = slot;
        }
    }
}

template <class Equalities>
size_t CtmQueryScorer::Distance(size_t length, Equalities equalities) const {
    const size_t n = query_.size();
    if (n == 0) {
        return length;
    }
    // Myers' bit-vector algorithm in Hyyro's blocked form: each block holds
    // the vertical +1 and -1 deltas of 64 rows of one column of the table;
    // the horizontal delta leaving a block's last row enters the next. The
    // table's top row rises by one a column, so the first block takes +1.
    const uint64_t lastRow = uint64_t{1} << ((n - 1) % kWordBits);
    if (blocks_ == 1) {
        // Most sentences: one block, kept in registers.
        uint64_t plus = ~uint64_t{0};
        uint64_t minus = 0;
        size_t distance = n;
        for (size_t j = 0; j < length; ++j) {
            const uint64_t equal = *equalities(j);
            const uint64_t xv = equal | minus;
            const uint64_t xh = (((equal & plus) + plus) ^ plus) | equal;
            uint64_t horizontalPlus = minus | ~(xh | plus);
            uint64_t horizontalMinus = plus & xh;
            distance += (horizontalPlus & lastRow) != 0 ? 1 : 0;
            distance -= (horizontalMinus & lastRow) != 0 ? 1 : 0;
            horizontalPlus = (horizontalPlus << 1) | 1;
            horizontalMinus <<= 1;
            plus = horizontalMinus | ~(xv | horizontalPlus);
            minus = horizontalPlus & xv;
        }
        return distance;
    }
    plus_.assign(blocks_, ~uint64_t{0});
    minus_.assign(blocks_, 0);
    size_t distance = n;
    for (size_t j = 0; j < length; ++j) {
        const uint64_t* masks = equalities(j);
        int carry = 1;
        for (size_t b = 0; b < blocks_; ++b) {
            uint64_t equal = masks[b];
            uint64_t& plus = plus_[b];
            uint64_t& minus = minus_[b];
            uint64_t xv = equal | minus;
            if (carry < 0) {
                equal |= 1;
            }
            uint64_t xh = (((equal & plus) + plus) ^ plus) | equal;
            uint64_t horizontalPlus = minus | ~(xh | plus);
            uint64_t horizontalMinus = plus & xh;
            uint64_t high = b + 1 == blocks_ ? lastRow : uint64_t{1} << (kWordBits - 1);
            int out = (horizontalPlus & high) != 0 ? 1 : (horizontalMinus & high) != 0 ? -1 : 0;
            horizontalPlus <<= 1;
            horizontalMinus <<= 1;
            if (carry < 0) {
                horizontalMinus |= 1;
            } else if (carry > 0) {
                horizontalPlus |= 1;
            }
            plus = horizontalMinus | ~(xv | horizontalPlus);
            minus = horizontalPlus & xv;
            carry = out;
        }
        distance = static_cast<size_t>(static_cast<int64_t>(distance) + carry);
    }
    return distance;
}

int CtmQueryScorer::Score(const std::vector<uint64_t>& candidate) const {
    size_t distance = Distance(candidate.size(), [&](size_t j) {
        size_t slot = Slot(candidate[j]);
        return &slotMasks_[(slotUsed_[slot] ? slot : slotIds_.size()) * blocks_];
    });
    return TmScore(distance, query_.size(), candidate.size());
}

int CtmQueryScorer::Score(const uint32_t* candidate, size_t length) const {
    size_t distance =
        numberSlots_.empty()
            ? Distance(
                  length,
                  [&](size_t j) { return &slotMasks_[numberSlotBytes_[candidate[j]] * blocks_]; })
            : Distance(length,
                       [&](size_t j) { return &slotMasks_[numberSlots_[candidate[j]] * blocks_]; });
    return TmScore(distance, query_.size(), length);
}

}  // namespace pellum
