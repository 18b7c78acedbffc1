#include "components/pellum400/store/tmTokenSlot.h"

#include <random>

namespace pellum {

namespace {

uint64_t Key() {
    static const uint64_t key = [] {
        std::random_device random;
        return (uint64_t{random()} << 32) ^ random();
    }();
    return key;
}

}  // namespace

size_t TmTokenSlot(uint64_t tokenId, size_t mask) {
    // MurmurHash3's finalizer: every bit of the slot depends on every bit of
    // the keyed id, so that ids differing only in bits the mask leaves out
    // spread as well as any.
    uint64_t mixed = tokenId ^ Key();
    mixed ^= mixed >> 33;
    mixed *= 0xff51afd7ed558ccdULL;
    mixed ^= mixed >> 33;
    mixed *= 0xc4ceb9fe1a85ec53ULL;
    mixed ^= mixed >> 33;
    return static_cast<size_t>(mixed) & mask;
}

}  // namespace pellum
