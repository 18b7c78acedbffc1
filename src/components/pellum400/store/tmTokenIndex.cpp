#include "components/pellum400/store/tmTokenIndex.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

namespace pellum {

namespace {

// Adding a bitmap of this many places to the sums costs about as much as
// counting one list entry: a term held by more places than the bitmap's size
// over this is kept as a bitmap.
constexpr size_t kPlacesPerEntry = 16;

// For each byte of a bitmap, the eight bytes that add its bits one to each
// of eight counts.
constexpr std::array<uint64_t, 256> kSpread = [] {
    std::array<uint64_t, 256> spread{};
    for (size_t bits = 0; bits < 256; ++bits) {
        std::array<uint8_t, 8> bytes{};
        for (size_t i = 0; i < 8; ++i) {
            bytes[i] = static_cast<uint8_t>((bits >> i) & 1);
        }
        spread[bits] = std::bit_cast<uint64_t>(bytes);
    }
    return spread;
}();

// Calls visit(place, number, occurrence) for each token of each place, the
// occurrence counted from 1 within the place.
template <class Visit>
void EachOccurrence(const uint32_t* tokens, const uint64_t* starts, size_t places, uint32_t numbers,
                    Visit visit) {
    std::vector<uint32_t> lastPlace(numbers, UINT32_MAX);
    std::vector<uint32_t> seen(numbers, 0);
    for (size_t place = 0; place < places; ++place) {
        const auto p = static_cast<uint32_t>(place);
        for (uint64_t at = starts[place]; at < starts[place + 1]; ++at) {
            const uint32_t number = tokens[at];
            if (lastPlace[number] != p) {
                lastPlace[number] = p;
                seen[number] = 0;
            }
            visit(p, number, ++seen[number]);
        }
    }
}

}  // namespace

void CtmTokenIndex::Build(const uint32_t* tokens, const uint64_t* starts, size_t places,
                          uint32_t numbers) {
    Clear();
    numbers_ = numbers;
    repeats_.assign(numbers, 0);
    EachOccurrence(tokens, starts, places, numbers,
                   [&](uint32_t, uint32_t number, uint32_t occurrence) {
                       repeats_[number] = std::max(repeats_[number], occurrence - 1);
                   });
    repeatBase_.assign(numbers, 0);
    uint32_t terms = numbers;
    for (uint32_t number = 0; number < numbers; ++number) {
        repeatBase_[number] = terms;
        terms += repeats_[number];
    }
    std::vector<uint64_t> documents(terms, 0);
    EachOccurrence(tokens, starts, places, numbers,
                   [&](uint32_t, uint32_t number, uint32_t occurrence) {
                       ++documents[TermOf(number, occurrence)];
                   });

    built_ = places;
    places_ = places;
    lengths_.resize(places);
    for (size_t place = 0; place < places; ++place) {
        lengths_[place] =
            static_cast<uint8_t>(std::min<uint64_t>(starts[place + 1] - starts[place], UINT8_MAX));
    }
    const size_t words = CountsSize() / 64;
    bitmapOf_.assign(terms, kNoTerm);
    starts_.assign(static_cast<size_t>(terms) + 1, 0);
    uint32_t bitmaps = 0;
    for (uint32_t term = 0; term < terms; ++term) {
        uint64_t listed = documents[term];
        if (listed * kPlacesPerEntry > CountsSize()) {
            bitmapOf_[term] = bitmaps++;
            listed = 0;
        }
        starts_[term + 1] = starts_[term] + listed;
    }
    postings_.resize(starts_.back());
    bitmaps_.assign(static_cast<size_t>(bitmaps) * words, 0);
    std::vector<uint64_t> next(starts_.begin(), starts_.end() - 1);
    EachOccurrence(
        tokens, starts, places, numbers, [&](uint32_t place, uint32_t number, uint32_t occurrence) {
            const uint32_t term = TermOf(number, occurrence);
            if (bitmapOf_[term] == kNoTerm) {
                postings_[next[term]++] = place;
            } else {
                bitmaps_[bitmapOf_[term] * words + place / 64] |= uint64_t{1} << (place % 64);
            }
        });
}

void CtmTokenIndex::Clear() {
    places_ = 0;
    built_ = 0;
    numbers_ = 0;
    repeatBase_ = {};
    repeats_ = {};
    bitmapOf_ = {};
    starts_ = {};
    postings_ = {};
    bitmaps_ = {};
    lengths_ = {};
}

uint32_t CtmTokenIndex::TermOf(uint32_t number, uint32_t occurrence) const {
    if (number >= numbers_ || occurrence == 0) {
        return kNoTerm;
    }
    if (occurrence == 1) {
        return number;
    }
    return occurrence - 1 <= repeats_[number] ? repeatBase_[number] + occurrence - 2 : kNoTerm;
}

size_t CtmTokenIndex::Cost(uint32_t term) const {
    return bitmapOf_[term] == kNoTerm ? starts_[term + 1] - starts_[term]
                                      : CountsSize() / kPlacesPerEntry;
}

bool CtmTokenIndex::Count(std::span<const uint32_t> terms, uint8_t* counts,
                          const std::function<bool()>& stopped, CtmWorkers* threads) const {
    // Places of this many words of 64 are summed at a time, their sums kept
    // in the processor's nearer caches meanwhile.
    constexpr size_t kWordsPerPart = 2048;
    const size_t words = CountsSize() / 64;
    std::vector<const uint64_t*> bitmaps;
    for (uint32_t term : terms) {
        if (stopped()) {
            return false;
        }
        if (bitmapOf_[term] != kNoTerm) {
            bitmaps.push_back(bitmaps_.data() + static_cast<size_t>(bitmapOf_[term]) * words);
            continue;
        }
        const uint32_t* end = postings_.data() + starts_[term + 1];
        for (const uint32_t* at = postings_.data() + starts_[term]; at != end; ++at) {
            ++counts[*at];
        }
    }
    if (bitmaps.empty()) {
        return true;
    }
    // The bitmaps' sum for each place in binary, bit by bit: sums[w * width
    // + b] holds bit b of the sums of the 64 places of word w of the part.
    // Parts go to whichever thread is free.
    const auto width = static_cast<size_t>(std::bit_width(bitmaps.size()));
    const size_t parts = (words + kWordsPerPart - 1) / kWordsPerPart;
    std::atomic<size_t> next{0};
    std::atomic<bool> halted{false};
    auto work = [&](size_t) {
        std::vector<uint64_t> sums(kWordsPerPart * width);
        for (size_t part; (part = next.fetch_add(1)) < parts;) {
            if (halted.load() || stopped()) {
                halted.store(true);
                return;
            }
            const size_t first = part * kWordsPerPart;
            const size_t last = std::min(words, first + kWordsPerPart);
            std::fill(sums.begin(), sums.end(), 0);
            for (const uint64_t* bitmap : bitmaps) {
                uint64_t* sum = sums.data();
                for (size_t w = first; w < last; ++w, sum += width) {
                    uint64_t carry = bitmap[w];
                    for (size_t b = 0; b < width; ++b) {
                        const uint64_t both = sum[b] & carry;
                        sum[b] ^= carry;
                        carry = both;
                    }
                }
            }
            // Each bit of the sums added to the counts of eight places at a
            // time: no count passes 255, so no byte carries into the next.
            const uint64_t* sum = sums.data();
            for (size_t w = first; w < last; ++w, sum += width) {
                uint8_t* eight = counts + w * 64;
                for (int shift = 0; shift < 64; shift += 8, eight += 8) {
                    uint64_t added = 0;
                    for (size_t b = 0; b < width; ++b) {
                        added += kSpread[static_cast<uint8_t>(sum[b] >> shift)] << b;
                    }
                    uint64_t eightCounts;
                    std::memcpy(&eightCounts, eight, sizeof eightCounts);
                    eightCounts += added;
                    std::memcpy(eight, &eightCounts, sizeof eightCounts);
                }
            }
        }
    };
    if (threads != nullptr) {
        threads->Run(work);
    } else {
        work(0);
    }
    return !halted.load();
}

}  // namespace pellum
