// Where a token id goes in a table of open addressing. Token ids come from
// the memory's file, which users exchange: ids chosen to share a slot under
// a hash known in advance would make every lookup probe through all of them,
// taking a form of a few hundred thousand ids minutes instead of
// milliseconds. The ids are mixed with a key drawn once per process, so that
// no file can aim at a slot.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellum {

// The first slot to try for the id in a table of mask + 1 slots, a power of
// two.
size_t TmTokenSlot(uint64_t tokenId, size_t mask);

// The same keyed mix as a hash for the standard containers, whose own hash
// of an integer is the integer: a file's ids could be aimed at one bucket.
struct TmKeyedIdHash {
    size_t operator()(int64_t id) const {
        return TmTokenSlot(static_cast<uint64_t>(id), ~size_t{0});
    }
};

}  // namespace pellum
