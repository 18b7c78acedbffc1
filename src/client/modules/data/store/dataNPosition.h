// A place in the document as the store and its editor pane pass it around:
// which sentence, which side of it, and how far into that side's visible
// text.
#pragma once

#include <compare>

namespace nstore {

// The two texts of a sentence pair, with the numbers the store's side
// parameters use.
enum class Side : int { kSource = 0, kTarget = 1 };

// The side a store side number names; any number but 1 is the source, as
// the pane reads it.
constexpr Side SideOf(int side) {
    return side == 1 ? Side::kTarget : Side::kSource;
}
// The store's number for a side.
constexpr int SideIndex(Side side) {
    return static_cast<int>(side);
}

struct Position {
    int sentence = 0;
    // Visible bytes into the side's text; a double-byte character counts two.
    int offset = 0;
    // Bytes of the character at `offset` when a click fell past its middle:
    // the caret then stands after that character rather than before it.
    int trail = 0;
    Side side = Side::kSource;

    // The offset the caret stands at, the trailing character counted.
    constexpr int CaretOffset() const { return offset + trail; }
    // A sentence is named (the pane answers sentence 0 before it has one).
    constexpr bool IsSet() const { return sentence > 0; }

    friend constexpr bool operator==(const Position&, const Position&) = default;
    // Document order: by sentence, the source before the target, then by
    // where the caret stands.
    friend constexpr std::strong_ordering operator<=>(const Position& a, const Position& b) {
        if (const auto c = a.sentence <=> b.sentence; c != 0) {
            return c;
        }
        if (const auto c = SideIndex(a.side) <=> SideIndex(b.side); c != 0) {
            return c;
        }
        if (const auto c = a.CaretOffset() <=> b.CaretOffset(); c != 0) {
            return c;
        }
        return a.trail <=> b.trail;
    }
};

}  // namespace nstore
