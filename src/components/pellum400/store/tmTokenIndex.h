// Posting lists over the places of a token cache: for each token number and
// occurrence (the second and later occurrences of a number in one source
// are terms of their own, so that the terms two sources share number the
// tokens they share), the places of the sources that hold it. A similar
// search counts, for every place at once, how many of the sentence's terms
// it holds. A term held by many sources is kept as a bitmap of the places:
// smaller than its list, and added to the counts 64 places at a time (on
// 512-bit vectors each set bit adds one to its place's count, elsewhere the
// bitmaps are summed in binary counters first, one bitmap per bit of the
// sum).
//
// It lists the places held when it was built; places the cache adds later
// are not listed until the next build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "components/pellum400/store/tmWideBounds.h"
#include "components/pellum400/store/tmWorkers.h"
#include "platform/largePageAllocator.h"

namespace pellum {

class CtmTokenIndex {
  public:
    static constexpr uint32_t kNoTerm = UINT32_MAX;

    // The tokens of place p are tokens[starts[p]] up to tokens[starts[p + 1]],
    // each a number below numbers.
    void Build(const uint32_t* tokens, const uint64_t* starts, size_t places, uint32_t numbers);
    void Clear();
    // The lists as bytes to keep and read back as they are: Save hands them
    // to write in order (the index lists every place it was built on); Take
    // reads them back for the same places and numbers, false when they do
    // not hold together or need more than the bytes left to read (left
    // empty then).
    void Save(const std::function<void(const void*, size_t)>& write) const;
    bool Take(const std::function<bool(void*, size_t)>& read, uint64_t bytes,
              const uint64_t* starts, size_t places, uint32_t numbers);
    // The places below this are listed.
    size_t Places() const { return places_; }
    // Places from this one on are no longer listed: the cache dropped them.
    void Truncate(size_t places) {
        if (places < places_) {
            places_ = places;
        }
    }

    // The token count of each place listed, 255 for 255 and more.
    const uint8_t* Lengths() const { return lengths_.data(); }
    // The term of a number's occurrence-th occurrence (from 1) in one
    // source, kNoTerm when no listed source holds the number so often.
    uint32_t TermOf(uint32_t number, uint32_t occurrence) const;
    // What counting a term costs, in list entries.
    size_t Cost(uint32_t term) const;
    // The bytes a count goes to: one per place listed when built, rounded up.
    size_t CountsSize() const { return (built_ + 63) / 64 * 64; }
    // Adds to counts[place], for every place, how many of the terms it
    // holds, also for places no longer listed; counts holds CountsSize()
    // bytes and no sum may pass 255. The lists and bitmaps are counted in
    // parts of the places, on the threads given where there are, the bitmaps
    // on the vectors given (at most TmWidestVectors()). False when stopped()
    // answered true (it is asked between parts).
    bool Count(std::span<const uint32_t> terms, uint8_t* counts,
               const std::function<bool()>& stopped, CtmWorkers* threads, TmVectors vectors) const;

    size_t Bytes() const {
        return repeatBase_.capacity() * sizeof(uint32_t) + repeats_.capacity() * sizeof(uint32_t) +
               bitmapOf_.capacity() * sizeof(uint32_t) + starts_.capacity() * sizeof(uint64_t) +
               postings_.capacity() * sizeof(uint32_t) + bitmaps_.capacity() * sizeof(uint64_t) +
               lengths_.capacity();
    }

  private:
    // The lengths of the places, from where their tokens start.
    void MeasurePlaces(const uint64_t* starts, size_t places);

    size_t places_ = 0;
    size_t built_ = 0;
    uint32_t numbers_ = 0;
    // Per number: the term of its second occurrence, and how many
    // occurrences past the first have terms (those that follow it).
    std::vector<uint32_t> repeatBase_;
    std::vector<uint32_t> repeats_;
    // Per term: its bitmap's place among the bitmaps, kNoTerm for a list;
    // where its list starts in the postings (and the end).
    std::vector<uint32_t> bitmapOf_;
    std::vector<uint64_t> starts_;
    // The two largest, read back from a saved form straight into place.
    std::vector<uint32_t, plat::LargePageAllocator<uint32_t>> postings_;
    std::vector<uint64_t, plat::LargePageAllocator<uint64_t>>
        bitmaps_;  // each CountsSize() / 64 words
    std::vector<uint8_t> lengths_;
};

}  // namespace pellum
