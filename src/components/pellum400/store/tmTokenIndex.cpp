#include "components/pellum400/store/tmTokenIndex.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#include "components/pellum400/store/tmSavedParts.h"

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

// Adds the bitmaps' bits of the words from first to last to the counts of
// their places (no count passes 255): the counts of eight words, 512 places,
// stay in registers while each bitmap adds one where its bit is set.
__attribute__((target("avx512f,avx512bw"))) void AddBitmaps512(
    const std::vector<const uint64_t*>& bitmaps, size_t first, size_t last, uint8_t* counts) {
    constexpr size_t kWords = 8;
    constexpr size_t kPlacesPerWord = 64;
    // Each bitmap's words a few lines ahead are fetched meanwhile.
    constexpr size_t kAheadWords = 4 * kWords;
    const __m512i one = _mm512_set1_epi8(1);
    for (size_t w = first; w < last; w += kWords) {
        const size_t words = std::min(kWords, last - w);
        __m512i sums[kWords];
        for (size_t i = 0; i < words; ++i) {
            sums[i] = _mm512_loadu_si512(counts + (w + i) * kPlacesPerWord);
        }
        for (const uint64_t* bitmap : bitmaps) {
            __builtin_prefetch(bitmap + w + kAheadWords);
            for (size_t i = 0; i < words; ++i) {
                sums[i] =
                    _mm512_mask_add_epi8(sums[i], _cvtu64_mask64(bitmap[w + i]), sums[i], one);
            }
        }
        for (size_t i = 0; i < words; ++i) {
            _mm512_storeu_si512(counts + (w + i) * kPlacesPerWord, sums[i]);
        }
    }
}

// The same without such vectors: the bitmaps' sum for each place in binary,
// bit by bit (sums[w * width + b] holds bit b of the sums of the 64 places of
// word w from first), each bit then added to the counts of eight places at
// a time. sums holds (last - first) * width words.
void AddBitmapsInWords(const std::vector<const uint64_t*>& bitmaps, size_t first, size_t last,
                       uint8_t* counts, std::vector<uint64_t>& sums) {
    const auto width = static_cast<size_t>(std::bit_width(bitmaps.size()));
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
    // No count passes 255, so no byte carries into the next.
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
    MeasurePlaces(starts, places);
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

void CtmTokenIndex::Save(const std::function<void(const void*, size_t)>& write) const {
    write(repeats_.data(), repeats_.size() * sizeof(uint32_t));
    write(bitmapOf_.data(), bitmapOf_.size() * sizeof(uint32_t));
    write(starts_.data(), starts_.size() * sizeof(uint64_t));
    write(postings_.data(), postings_.size() * sizeof(uint32_t));
    write(bitmaps_.data(), bitmaps_.size() * sizeof(uint64_t));
}

bool CtmTokenIndex::Take(const std::function<bool(void*, size_t)>& read, uint64_t bytes,
                         const uint64_t* starts, size_t places, uint32_t numbers) {
    Clear();
    auto fail = [&] {
        Clear();
        return false;
    };
    // Each array is made to its size only once the bytes left hold it.
    auto holds = [&](uint64_t count, uint64_t width) { return TmTakeBytes(count, width, &bytes); };
    if (!holds(numbers, sizeof(uint32_t))) {
        return fail();
    }
    repeats_.resize(numbers);
    if (!read(repeats_.data(), repeats_.size() * sizeof(uint32_t))) {
        return fail();
    }
    repeatBase_.resize(numbers);
    uint64_t terms = numbers;
    for (uint32_t number = 0; number < numbers; ++number) {
        repeatBase_[number] = static_cast<uint32_t>(terms);
        terms += repeats_[number];
        if (terms >= kNoTerm) {
            return fail();
        }
    }
    numbers_ = numbers;
    built_ = places;
    places_ = places;
    if (!holds(terms, sizeof(uint32_t)) || !holds(terms + 1, sizeof(uint64_t))) {
        return fail();
    }
    bitmapOf_.resize(terms);
    starts_.resize(terms + 1);
    if (!read(bitmapOf_.data(), bitmapOf_.size() * sizeof(uint32_t)) ||
        !read(starts_.data(), starts_.size() * sizeof(uint64_t)) || starts_.front() != 0) {
        return fail();
    }
    // Bitmaps are numbered in the order of their terms, and have no list.
    uint32_t bitmaps = 0;
    for (uint64_t term = 0; term < terms; ++term) {
        const bool bitmap = bitmapOf_[term] != kNoTerm;
        if ((bitmap && (bitmapOf_[term] != bitmaps++ || starts_[term + 1] != starts_[term])) ||
            starts_[term + 1] < starts_[term]) {
            return fail();
        }
    }
    if (!holds(starts_.back(), sizeof(uint32_t)) ||
        !holds(bitmaps, CountsSize() / 64 * sizeof(uint64_t))) {
        return fail();
    }
    postings_.resize(starts_.back());
    bitmaps_.resize(static_cast<size_t>(bitmaps) * (CountsSize() / 64));
    if (!read(postings_.data(), postings_.size() * sizeof(uint32_t)) ||
        !read(bitmaps_.data(), bitmaps_.size() * sizeof(uint64_t)) ||
        !std::all_of(postings_.begin(), postings_.end(),
                     [&](uint32_t place) { return place < places; })) {
        return fail();
    }
    MeasurePlaces(starts, places);
    return true;
}

void CtmTokenIndex::MeasurePlaces(const uint64_t* starts, size_t places) {
    lengths_.resize(places);
    for (size_t place = 0; place < places; ++place) {
        lengths_[place] =
            static_cast<uint8_t>(std::min<uint64_t>(starts[place + 1] - starts[place], UINT8_MAX));
    }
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
                          const std::function<bool()>& stopped, CtmWorkers* threads,
                          TmVectors vectors) const {
    // Places of this many words of 64 are counted at a time, their counts
    // and sums kept in the processor's nearer caches meanwhile.
    constexpr size_t kWordsPerPart = 2048;
    const size_t words = CountsSize() / 64;
    std::vector<const uint64_t*> bitmaps;
    std::vector<std::span<const uint32_t>> lists;
    for (uint32_t term : terms) {
        if (bitmapOf_[term] != kNoTerm) {
            bitmaps.push_back(bitmaps_.data() + static_cast<size_t>(bitmapOf_[term]) * words);
        } else {
            lists.emplace_back(postings_.data() + starts_[term], starts_[term + 1] - starts_[term]);
        }
    }
    // Each part counts its own places, from each list the stretch of them
    // (a list is in the order of the places), and adds the bitmaps' words of
    // them. Parts go to whichever thread is free.
    const bool wide = vectors >= TmVectors::kAvx512;
    const size_t parts = (words + kWordsPerPart - 1) / kWordsPerPart;
    std::atomic<size_t> next{0};
    std::atomic<bool> halted{false};
    auto work = [&](size_t) {
        std::vector<uint64_t> sums(
            wide ? 0 : kWordsPerPart * static_cast<size_t>(std::bit_width(bitmaps.size())));
        for (size_t part; (part = next.fetch_add(1)) < parts;) {
            if (halted.load() || stopped()) {
                halted.store(true);
                return;
            }
            const size_t first = part * kWordsPerPart;
            const size_t last = std::min(words, first + kWordsPerPart);
            const auto firstPlace = static_cast<uint32_t>(first * 64);
            const auto endPlace = static_cast<uint32_t>(last * 64);
            for (std::span<const uint32_t> list : lists) {
                for (auto at = std::lower_bound(list.begin(), list.end(), firstPlace);
                     at != list.end() && *at < endPlace; ++at) {
                    ++counts[*at];
                }
            }
            if (bitmaps.empty()) {
                continue;
            }
            if (wide) {
                AddBitmaps512(bitmaps, first, last, counts);
            } else {
                AddBitmapsInWords(bitmaps, first, last, counts, sums);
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
