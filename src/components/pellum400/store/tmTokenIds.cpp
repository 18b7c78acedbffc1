/*
 * Turns tokens into 64-bit ids and compares one query with many candidates by bit-parallel dynamic
 * programming, one bit for each query token. The constructor builds a hash table of bit masks over
 * the query; Number then makes those masks reachable by a cache's token numbers and classes, and
 * must run before the scoring that takes numbers or classes. Distance and CommonLength hold the
 * recurrences and ask a callable for a candidate token's masks, so ids, numbers and classes share
 * them. Scoring keeps its columns in local variables, while Number rewrites shared tables and so
 * must not overlap with scoring.
 */
#include "components/pellum400/store/tmTokenIds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmTokenSlot.h"

namespace pellum {

namespace {

constexpr size_t kWordBits = 64;

// The distance of the blocked form over blocks of 64 rows: plus and minus
// hold each block's column, the first all +1 and no -1.
template <class Equalities, class Blocks>
size_t BlockedDistance(size_t n, size_t length, Equalities equalities, uint64_t lastRow,
                       uint64_t* plus, uint64_t* minus, Blocks blocks) {
    // Against an empty candidate all n query tokens must go, so the bottom cell starts at n and
    // then only follows the last row's deltas.
    size_t distance = n;
    for (size_t j = 0; j < length; ++j) {
        const uint64_t* masks = equalities(j);
        int carry = 1;
        for (size_t b = 0; b < blocks; ++b) {
            uint64_t equal = masks[b];
            // Taken before the incoming -1 is put into equal: that bit may affect the horizontal
            // deltas only, not the vertical ones computed from xv below.
            const uint64_t xv = equal | minus[b];
            if (carry < 0) {
                equal |= 1;
            }
            const uint64_t xh = (((equal & plus[b]) + plus[b]) ^ plus[b]) | equal;
            uint64_t horizontalPlus = minus[b] | ~(xh | plus[b]);
            uint64_t horizontalMinus = plus[b] & xh;
            // The last block is read at the query's last row, the others at bit 63. With 70 tokens
            // the second block is read at bit 5.
            const uint64_t high = b + 1 == blocks ? lastRow : uint64_t{1} << (kWordBits - 1);
            const int out = (horizontalPlus & high) != 0    ? 1
                            : (horizontalMinus & high) != 0 ? -1
                                                            : 0;
            // The shift drops bit 63, so out has to be read first. It also frees bit 0 for the
            // delta that comes in from the block below.
            horizontalPlus <<= 1;
            horizontalMinus <<= 1;
            if (carry < 0) {
                horizontalMinus |= 1;
            } else if (carry > 0) {
                horizontalPlus |= 1;
            }
            plus[b] = horizontalMinus | ~(xv | horizontalPlus);
            minus[b] = horizontalPlus & xv;
            carry = out;
        }
        // After the last block, carry is the delta of the query's last row: -1, 0 or 1, hence the
        // signed addition.
        distance = static_cast<size_t>(static_cast<int64_t>(distance) + carry);
    }
    return distance;
}

// The longest common subsequence's length in the blocked form: column holds
// each block's bits, all set at first.
template <class Equalities, class Blocks>
size_t BlockedCommonLength(size_t length, Equalities equalities, uint64_t lastRows,
                           uint64_t* column, Blocks blocks) {
    for (size_t j = 0; j < length; ++j) {
        const uint64_t* masks = equalities(j);
        uint64_t carry = 0;
        for (size_t b = 0; b < blocks; ++b) {
            const uint64_t matched = column[b] & masks[b];
            const uint64_t added = column[b] + matched;
            const uint64_t sum = added + carry;
            // Either addition can overflow, and both would lose the carry if only the final sum
            // were tested. With a column of all ones and a match in bit 0, added wraps to 0 and 1
            // goes on to the next block.
            carry = (added < column[b] ? 1 : 0) | (sum < added ? 1 : 0);
            column[b] = sum | (column[b] & ~masks[b]);
        }
    }
    size_t common = 0;
    for (size_t b = 0; b < blocks; ++b) {
        common += static_cast<size_t>(
            std::popcount(~column[b] & (b + 1 == blocks ? lastRows : ~uint64_t{0})));
    }
    return common;
}

}  // namespace

// Keeps the order and the repeats, one id per token. Later comparisons see only the ids, so two
// texts with the same hash count as the same token.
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
        // Shifting writes the low byte first whatever the machine's byte order: 0x0102 becomes 02
        // 01 and six zero bytes.
        for (int shift = 0; shift < 64; shift += 8) {
            bytes.push_back(static_cast<char>((id >> shift) & 0xFF));
        }
    }
    return bytes;
}

// Reads exactly eight bytes, which need no alignment; the caller makes sure they are there.
uint64_t TmTokenIdAt(const char* bytes) {
    uint64_t id = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&id, bytes, sizeof id);
    } else {
        for (size_t i = 0; i < 8; ++i) {
            // Through unsigned char, because a signed char of 0x80 or more would widen to a
            // negative number and set all the higher bits of the id.
            id |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
    }
    return id;
}

// The block count rounds up: 64 tokens take one block, 65 take two, and an empty query takes none.
CtmQueryScorer::CtmQueryScorer(const std::vector<uint64_t>& query)
    : query_(query), blocks_((query.size() + kWordBits - 1) / kWordBits) {
    // A power of two, so that Slot can wrap with a mask, and at least twice the query's length, so
    // that at least half the slots stay free and probing ends. Five tokens get 16 slots; an empty
    // query still gets two.
    size_t slots = 2;
    while (slots < 2 * query_.size()) {
        slots *= 2;
    }
    slotIds_.assign(slots, 0);
    slotUsed_.assign(slots, 0);
    slotMasks_.assign(slots * blocks_ + blocks_, 0);  // the last row: a token not in the query
    for (size_t i = 0; i < query_.size(); ++i) {
        // A repeated token finds the slot it already has and adds a bit to its masks: in the query
        // a b a, the mask of a is binary 101.
        size_t slot = Slot(query_[i]);
        slotIds_[slot] = query_[i];
        slotUsed_[slot] = 1;
        slotMasks_[slot * blocks_ + i / kWordBits] |= uint64_t{1} << (i % kWordBits);
    }
}

// Linear probing: answers the slot that holds the id, or the free slot where the search ended. A
// caller that looks up a foreign id has to check slotUsed_ to tell the two apart.
size_t CtmQueryScorer::Slot(uint64_t id) const {
    size_t mask = slotIds_.size() - 1;
    size_t slot = TmTokenSlot(id, mask);
    // The used flag is tested apart from the id, since 0 is both a possible hash and the filler of
    // free slots.
    while (slotUsed_[slot] && slotIds_[slot] != id) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void CtmQueryScorer::Number(const CtmTokenCache& cache) {
    const auto absent = static_cast<uint32_t>(slotIds_.size());
    // Both tables are emptied, because the numbered Score picks its table by whether numberSlots_
    // is empty, and an earlier Number may have filled the other one.
    numberSlotBytes_.clear();
    numberSlots_.clear();
    // The slot count itself stands for a token not in the query, so it must fit in the byte too.
    // Slot counts are powers of two, so bytes serve up to 128 slots, that is up to 64 query
    // tokens; 65 tokens need 256 slots and the wider table.
    if (absent <= UINT8_MAX) {
        numberSlotBytes_.assign(cache.Numbers(), static_cast<uint8_t>(absent));
    } else {
        numberSlots_.assign(cache.Numbers(), absent);
    }
    // One row for each value of a byte and one more of zeros, which no class byte can reach.
    constexpr size_t kClasses = UINT8_MAX + 1;
    classMasks_.assign((kClasses + 1) * blocks_, 0);
    present_.fill(0);
    for (size_t i = 0; i < query_.size(); ++i) {
        const uint64_t id = query_[i];
        uint32_t number = cache.Number(id);
        // A query token unknown to the cache sets no class bit and gets no number. Its row still
        // counts in the query's length, so it lines up with nothing and costs an edit.
        if (number == CtmTokenCache::kUnknown) {
            continue;
        }
        // Tokens that share a class gather their rows in one mask. Matches by class therefore
        // include all matches by token, which keeps the class figures from falling below Score.
        classMasks_[CtmTokenCache::ClassOf(number) * blocks_ + i / kWordBits] |= uint64_t{1}
                                                                                 << (i % kWordBits);
        present_[CtmTokenCache::ClassOf(number)] = 1;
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
    // Without rows there is no last row to follow, and n - 1 below would wrap; each candidate
    // token is then one insertion.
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
            // For the query a b and the candidate b, equal is binary 10 and lastRow is 10. The
            // first column then has bit 1 set in horizontalMinus and not in horizontalPlus, so the
            // distance goes from 2 to 1.
            const uint64_t equal = *equalities(j);
            const uint64_t xv = equal | minus;
            // The addition carries a match through the run of +1 rows above it in the word, so
            // that rows depending on one another are settled in one step.
            const uint64_t xh = (((equal & plus) + plus) ^ plus) | equal;
            uint64_t horizontalPlus = minus | ~(xh | plus);
            uint64_t horizontalMinus = plus & xh;
            distance += (horizontalPlus & lastRow) != 0 ? 1 : 0;
            distance -= (horizontalMinus & lastRow) != 0 ? 1 : 0;
            // The 1 shifted in is the rise of the table's top row. It comes after the distance is
            // updated, which needs the unshifted last row.
            horizontalPlus = (horizontalPlus << 1) | 1;
            horizontalMinus <<= 1;
            plus = horizontalMinus | ~(xv | horizontalPlus);
            minus = horizontalPlus & xv;
        }
        return distance;
    }
    if (blocks_ == 2) {
        // Long sentences, Japanese ones of over 64 characters often: the two
        // blocks in registers as well.
        std::array<uint64_t, 2> plus{~uint64_t{0}, ~uint64_t{0}};
        std::array<uint64_t, 2> minus{};
        // The block count is passed as a type, so the helper's inner loop has a length known at
        // compile time.
        return BlockedDistance(n, length, equalities, lastRow, plus.data(), minus.data(),
                               std::integral_constant<size_t, 2>());
    }
    std::vector<uint64_t> plus(blocks_, ~uint64_t{0});
    std::vector<uint64_t> minus(blocks_, 0);
    return BlockedDistance(n, length, equalities, lastRow, plus.data(), minus.data(), blocks_);
}

int CtmQueryScorer::Score(const std::vector<uint64_t>& candidate) const {
    size_t distance = Distance(candidate.size(), [&](size_t j) {
        // A token not in the query ends on a free slot, whose place is taken by the zero row at
        // index slotIds_.size(): it matches no row.
        size_t slot = Slot(candidate[j]);
        return slotMasks_.data() + (slotUsed_[slot] ? slot : slotIds_.size()) * blocks_;
    });
    return TmScore(distance, query_.size(), candidate.size());
}

template <class Equalities>
size_t CtmQueryScorer::CommonLength(size_t length, Equalities equalities) const {
    // Allison and Dix's bit-vector form as Hyyro wrote it: a zero bit of
    // the column for each row where the longest common subsequence grows;
    // a match's carry runs up to the next zero, across blocks.
    const uint64_t lastRows = LastRows();
    if (blocks_ == 1) {
        uint64_t column = ~uint64_t{0};
        for (size_t j = 0; j < length; ++j) {
            const uint64_t equal = *equalities(j);
            const uint64_t matched = column & equal;
            // For the query a b and the candidate b, the sum wraps to 1 and the second term
            // restores all bits but bit 1: one zero, length 1. A second b finds that bit already
            // zero, so it adds nothing.
            column = (column + matched) | (column & ~equal);
        }
        return static_cast<size_t>(std::popcount(~column & lastRows));
    }
    if (blocks_ == 2) {
        std::array<uint64_t, 2> column{~uint64_t{0}, ~uint64_t{0}};
        return BlockedCommonLength(length, equalities, lastRows, column.data(),
                                   std::integral_constant<size_t, 2>());
    }
    // Three blocks or more, and also none: an empty query gets an empty column and a common length
    // of 0.
    std::vector<uint64_t> column(blocks_, ~uint64_t{0});
    return BlockedCommonLength(length, equalities, lastRows, column.data(), blocks_);
}

int CtmQueryScorer::BoundOf(size_t common, size_t length) const {
    const size_t longer = std::max(query_.size(), length);
    // Two empty sentences count as equal, which also avoids dividing by zero. Otherwise the
    // division rounds down: 5 in common with lengths 6 and 7 gives 500 / 7, so 71.
    return longer == 0 ? 100 : static_cast<int>(100 * common / longer);
}

uint64_t CtmQueryScorer::LastRows() const {
    const size_t n = query_.size();
    // A full last block is a case of its own, as the shift by 0 would give an empty mask. For 70
    // tokens the mask is 0x3F.
    return n % kWordBits == 0 ? ~uint64_t{0} : (uint64_t{1} << (n % kWordBits)) - 1;
}

// Reads the rows that Number filled; before it has run, classMasks_ is empty and there is nothing
// to point into.
size_t CtmQueryScorer::CommonOfClasses(const uint8_t* classes, size_t length) const {
    return CommonLength(length,
                        [&](size_t j) { return classMasks_.data() + classes[j] * blocks_; });
}

int CtmQueryScorer::Bound(const uint8_t* classes, size_t length) const {
    return BoundOf(CommonOfClasses(classes, length), length);
}

// The same recurrence as Score with the class masks in place of the token masks: extra matches can
// lower the distance but not raise it.
int CtmQueryScorer::ClassScore(const uint8_t* classes, size_t length) const {
    return TmScore(
        Distance(length, [&](size_t j) { return classMasks_.data() + classes[j] * blocks_; }),
        query_.size(), length);
}

void CtmQueryScorer::ClassScores(const uint8_t* const* classes, const size_t* lengths, size_t count,
                                 int* scores) const {
    ClassScoresOn(TmWidestVectors(), classes, lengths, count, scores);
}

void CtmQueryScorer::ClassScoresOn(TmVectors vectors, const uint8_t* const* classes,
                                   const size_t* lengths, size_t count, int* scores) const {
    if (vectors >= TmVectors::kAvx512 && blocks_ >= 1 && blocks_ <= kTmWideBlocks) {
        // Room for kSideBySide results, so count must not exceed that. Only the first count
        // entries are read afterwards.
        std::array<size_t, kSideBySide> distances;
        TmWideDistances(classMasks_.data(), blocks_, query_.size(), classes, lengths, count,
                        distances.data());
        for (size_t i = 0; i < count; ++i) {
            scores[i] = TmScore(distances[i], query_.size(), lengths[i]);
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            scores[i] = ClassScore(classes[i], lengths[i]);
        }
    }
}

template <size_t kBlocks>
void CtmQueryScorer::SideBySideBounds(const uint8_t* const* classes, const size_t* steps,
                                      const size_t* lengths, size_t count, int* bounds) const {
    // A candidate past its end reads the last row, whose mask leaves its
    // column as it is.
    const uint64_t* none = classMasks_.data() + (UINT8_MAX + 1) * kBlocks;
    std::array<std::array<uint64_t, kBlocks>, kSideBySide> columns;
    size_t longest = 0;
    for (size_t lane = 0; lane < kSideBySide; ++lane) {
        columns[lane].fill(~uint64_t{0});
        if (lane < count) {
            // The loop runs over steps, the classes actually given, while lengths serves only for
            // the final percentage; the two differ when classes were filtered by Present.
            longest = std::max(longest, steps[lane]);
        }
    }
    for (size_t j = 0; j < longest; ++j) {
        for (size_t lane = 0; lane < kSideBySide; ++lane) {
            // The lane is tested before classes and steps are read, since lanes from count on have
            // no entry there.
            const uint64_t* masks = lane < count && j < steps[lane]
                                        ? classMasks_.data() + classes[lane][j] * kBlocks
                                        : none;
            uint64_t carry = 0;
            for (size_t b = 0; b < kBlocks; ++b) {
                uint64_t& column = columns[lane][b];
                const uint64_t added = column + (column & masks[b]);
                const uint64_t sum = added + carry;
                // column is a reference into the lane's state, so the carry has to be worked out
                // before the next line overwrites the old value.
                carry = (added < column ? 1 : 0) | (sum < added ? 1 : 0);
                column = sum | (column & ~masks[b]);
            }
        }
    }
    const uint64_t lastRows = LastRows();
    for (size_t lane = 0; lane < count; ++lane) {
        size_t common = 0;
        for (size_t b = 0; b < kBlocks; ++b) {
            common += static_cast<size_t>(
                std::popcount(~columns[lane][b] & (b + 1 == kBlocks ? lastRows : ~uint64_t{0})));
        }
        bounds[lane] = BoundOf(common, lengths[lane]);
    }
}

void CtmQueryScorer::BoundsOn(TmVectors vectors, const uint8_t* const* classes,
                              const size_t* lengths, size_t count, int* bounds) const {
    // Unfiltered candidates are the case where the classes to step through and the full length are
    // the same.
    PresentBoundsOn(vectors, classes, lengths, lengths, count, bounds);
}

size_t CtmQueryScorer::Present(const uint8_t* classes, size_t length, uint8_t* out) const {
    return PresentOn(TmWidestVectors(), classes, length, out);
}

size_t CtmQueryScorer::PresentOn(TmVectors vectors, const uint8_t* classes, size_t length,
                                 uint8_t* out) const {
    if (vectors == TmVectors::kAvx512Bytes) {
        return TmWidePresent(present_.data(), classes, length, out);
    }
    // Every class written, the next one over it where the query holds none.
    size_t kept = 0;
    for (size_t j = 0; j < length; ++j) {
        // Writing first and advancing by 0 or 1 spares a branch that is hard to predict. For the
        // classes 7, 3, 9 and a query with 7 and 9, the 3 lands in out[1] and is overwritten by
        // the 9; the answer is 2.
        out[kept] = classes[j];
        kept += present_[classes[j]];
    }
    return kept;
}

void CtmQueryScorer::PresentBounds(const uint8_t* const* present, const size_t* presentLengths,
                                   const size_t* lengths, size_t count, int* bounds) const {
    PresentBoundsOn(TmWidestVectors(), present, presentLengths, lengths, count, bounds);
}

// Chooses between vectors, plain registers side by side and one candidate at a time; the choice
// affects speed, not the bounds. As in ClassScoresOn, count is at most kSideBySide.
void CtmQueryScorer::PresentBoundsOn(TmVectors vectors, const uint8_t* const* present,
                                     const size_t* presentLengths, const size_t* lengths,
                                     size_t count, int* bounds) const {
    if (vectors != TmVectors::kNone && blocks_ >= 1 && blocks_ <= kTmWideBlocks) {
        std::array<size_t, kSideBySide> common;
        TmWideCommonLengths(vectors, classMasks_.data(), blocks_, LastRows(), present,
                            presentLengths, count, common.data());
        for (size_t i = 0; i < count; ++i) {
            // Divides by the candidate's full length, not the filtered one: dropped classes still
            // count as tokens that line up with nothing.
            bounds[i] = BoundOf(common[i], lengths[i]);
        }
    } else if (blocks_ == 1) {
        SideBySideBounds<1>(present, presentLengths, lengths, count, bounds);
    } else if (blocks_ == 2) {
        SideBySideBounds<2>(present, presentLengths, lengths, count, bounds);
    } else {
        // Reached without usable vectors for an empty query or one of more than two blocks.
        for (size_t i = 0; i < count; ++i) {
            bounds[i] = BoundOf(CommonOfClasses(present[i], presentLengths[i]), lengths[i]);
        }
    }
}

int CtmQueryScorer::Score(const uint32_t* candidate, size_t length) const {
    // Number has already resolved each token's slot, so a lookup is one table read without hashing
    // or probing. The numbers must come from the cache given to Number and lie below its count at
    // that time, as they index the table directly.
    size_t distance =
        numberSlots_.empty()
            ? Distance(length,
                       [&](size_t j) {
                           return slotMasks_.data() + numberSlotBytes_[candidate[j]] * blocks_;
                       })
            : Distance(length, [&](size_t j) {
                  return slotMasks_.data() + numberSlots_[candidate[j]] * blocks_;
              });
    return TmScore(distance, query_.size(), length);
}

}  // namespace pellum
