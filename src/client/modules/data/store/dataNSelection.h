// The pane's selection as the store and the commands read it: its kind and
// its two ends in document order.
#pragma once

#include "client/modules/data/store/dataNPosition.h"

namespace nstore {

struct Selection {
    // The kind word (0 none, 4 sentence range, 8 one sentence, 0x10 side
    // selection with side bits 0x01 / 0x02, 0x20 other forms).
    int kind = 0;
    // The ends stand at whole characters: their trail is 0.
    Position start;
    Position end;

    constexpr bool IsEmpty() const { return kind == 0; }
};

}  // namespace nstore
