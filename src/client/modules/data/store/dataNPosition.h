// A place in the document as the store and its editor pane pass it around:
// which sentence, which side of it, and how far into that side's visible
// text.
#pragma once

#include <array>
#include <compare>
#include <cstddef>

namespace nstore {

// The two texts of a sentence pair. Nothing turns one into a number by
// itself: where a file, a peer or the display names a side by its number,
// SideOf and SideIndex convert, in the open.
enum class Side : int { kSource = 0, kTarget = 1 };

// The side a number names; any number but 1 is the source.
constexpr Side SideOf(int side) {
    return side == 1 ? Side::kTarget : Side::kSource;
}
// The number of a side: 0 the source, 1 the target.
constexpr int SideIndex(Side side) {
    return static_cast<int>(side);
}

// Both sides in document order, for a walk over the two texts of a pair.
inline constexpr std::array<Side, 2> kBothSides{Side::kSource, Side::kTarget};

// The other text of the pair.
constexpr Side OtherSide(Side side) {
    return side == Side::kSource ? Side::kTarget : Side::kSource;
}

// One value for each side of a sentence, looked up by the side itself, so
// that what the store keeps per side never passes through a number.
template <typename T>
class BySide {
  public:
    constexpr T& operator[](Side side) { return items_[Slot(side)]; }
    constexpr const T& operator[](Side side) const { return items_[Slot(side)]; }

  private:
    static constexpr std::size_t Slot(Side side) { return side == Side::kTarget ? 1 : 0; }
    std::array<T, 2> items_{};
};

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
    // The same place with the caret before the character at `offset`.
    constexpr Position BeforeTrail() const { return {sentence, offset, 0, side}; }
    // A sentence is named (the pane answers sentence 0 before it has one).
    constexpr bool IsSet() const { return sentence > 0; }

    friend constexpr bool operator==(const Position&, const Position&) = default;
    // Document order: by sentence, the source before the target, then by
    // where the caret stands.
    friend constexpr std::strong_ordering operator<=>(const Position& a, const Position& b) {
        if (const auto c = a.sentence <=> b.sentence; c != 0) {
            return c;
        }
        if (const auto c = a.side <=> b.side; c != 0) {
            return c;
        }
        if (const auto c = a.CaretOffset() <=> b.CaretOffset(); c != 0) {
            return c;
        }
        return a.trail <=> b.trail;
    }
};

}  // namespace nstore
