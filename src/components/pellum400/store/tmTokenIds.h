// A pair's source kept as the 64-bit hashes of its tokens' texts, so that a
// search compares candidates without reading and tokenising their text
// again. Stored as eight little-endian bytes per token.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenCache.h"
#include "components/pellum400/store/tmWideBounds.h"

namespace pellum {

std::vector<uint64_t> TmTokenIds(const std::vector<TmToken>& tokens);
std::string TmPackTokenIds(const std::vector<uint64_t>& ids);
// The id stored in the eight bytes there.
uint64_t TmTokenIdAt(const char* bytes);

// The similarity of one sentence to many candidates, the same figure as
// TmSimilarity: the edit distance is computed 64 of the sentence's tokens at
// a time (bit-parallel). Several threads may score with one scorer at once.
class CtmQueryScorer {
  public:
    explicit CtmQueryScorer(const std::vector<uint64_t>& query);

    size_t Length() const { return query_.size(); }
    int Score(const std::vector<uint64_t>& candidate) const;
    // Candidates in the numbering of a cache: Numbered first.
    void Number(const CtmTokenCache& cache);
    int Score(const uint32_t* candidate, size_t length) const;
    // At least Score, and cheaper, from the candidate's token classes in
    // the cache (CtmTokenCache::Classes): 100 * c / max(n, m) rounded down,
    // c the length of the longest common subsequence of the two by class,
    // at least the one by token (no alignment lines up more tokens, and
    // every token of the longer one not lined up costs an edit).
    int Bound(const uint8_t* classes, size_t length) const;
    // At least Score and at most Bound, from the candidate's token classes:
    // the edit distance by class, which lines up every pair of tokens that
    // Score lines up and maybe more.
    int ClassScore(const uint8_t* classes, size_t length) const;
    // The ClassScore of up to kSideBySide candidates at once, side by side
    // on 512-bit vectors where the processor has them (TmWideDistances),
    // else one by one; ClassScoresOn on the given vectors, at most
    // TmWidestVectors().
    void ClassScores(const uint8_t* const* classes, const size_t* lengths, size_t count,
                     int* scores) const;
    void ClassScoresOn(TmVectors vectors, const uint8_t* const* classes, const size_t* lengths,
                       size_t count, int* scores) const;
    // The Bound of up to kSideBySide candidates at once: their columns are
    // computed side by side, so that the processor works on several at a
    // time instead of waiting on each step of one, on the vectors given (at
    // most TmWidestVectors(), TmWideCommonLengths); kNone side by side in
    // plain registers.
    static constexpr size_t kSideBySide = kTmWideLanes;
    void BoundsOn(TmVectors vectors, const uint8_t* const* classes, const size_t* lengths,
                  size_t count, int* bounds) const;
    // The classes of a candidate that the sentence holds, in order, written
    // to out (room for length + kTmPresentSlack bytes); answers how many.
    // No other class lines up, so the longest common subsequence of these
    // is the candidate's, in fewer steps: a Japanese sentence holds about
    // half the classes of another. PresentOn on the given vectors, at most
    // TmWidestVectors().
    size_t Present(const uint8_t* classes, size_t length, uint8_t* out) const;
    size_t PresentOn(TmVectors vectors, const uint8_t* classes, size_t length, uint8_t* out) const;
    // The Bounds of candidates of the lengths given from their Present
    // classes (presentLengths of them at present[i], each readable
    // CtmTokenCache::kClassPadding bytes past its end).
    void PresentBounds(const uint8_t* const* present, const size_t* presentLengths,
                       const size_t* lengths, size_t count, int* bounds) const;
    void PresentBoundsOn(TmVectors vectors, const uint8_t* const* present,
                         const size_t* presentLengths, const size_t* lengths, size_t count,
                         int* bounds) const;

  private:
    size_t Slot(uint64_t id) const;
    // equalities(j): the masks of where the candidate's j-th token stands in
    // the query.
    template <class Equalities>
    size_t Distance(size_t length, Equalities equalities) const;
    template <class Equalities>
    size_t CommonLength(size_t length, Equalities equalities) const;
    // The longest common subsequence by class with the query.
    size_t CommonOfClasses(const uint8_t* classes, size_t length) const;
    int BoundOf(size_t common, size_t length) const;
    uint64_t LastRows() const;
    template <size_t kBlocks>
    void SideBySideBounds(const uint8_t* const* classes, const size_t* steps, const size_t* lengths,
                          size_t count, int* bounds) const;

    std::vector<uint64_t> query_;
    size_t blocks_;
    // Open addressing over the query's distinct ids; each used slot has a
    // bit mask per block of where the id stands in the query.
    std::vector<uint64_t> slotIds_;
    std::vector<uint8_t> slotUsed_;
    std::vector<uint64_t> slotMasks_;
    // The slot of each token number of the cache Numbered: in a byte where
    // the slots allow (a sentence of up to 127 tokens), so that the table
    // stays in the processor's nearest cache.
    std::vector<uint8_t> numberSlotBytes_;
    std::vector<uint32_t> numberSlots_;
    // Per token class and block, where the query holds a token of that
    // class; the last row, none, for a candidate past its end.
    std::vector<uint64_t> classMasks_;
    // Per token class, whether the query holds a token of that class: 1 or 0.
    std::array<uint8_t, UINT8_MAX + 1> present_{};
};

}  // namespace pellum
