// How an address into the store counts the document: every element of the
// sentence list, separators included, or the sentences alone.
#pragma once

namespace nstore {

// The numbers are the ones the file loaders and exporters take.
enum class ListMode : int { kElements = 0, kSentences = 1 };

// The number the store keeps for a mode.
constexpr int ListModeIndex(ListMode mode) {
    return static_cast<int>(mode);
}

}  // namespace nstore
