// What a conversion into the program's Shift-JIS did not keep as it was, so
// that the user is told before anything is saved: each character written as
// its stand-in (it has no Shift-JIS form: é as e, 丂 as the geta mark, see
// sjisStandIn.h), each written as a code that reads back as another
// character (a one-way mapping, such as the yen sign to the full-width yen)
// and each the program's text holds in another form (half-width katakana),
// with the lines it stands on. Bytes that are no character at all are only
// counted by the conversion.
//
// A conversion notes each character at its offset in the output, and the
// owner of the output turns the offsets into lines once the output holds
// them. Memory stays bounded whatever the input: past kMaxKinds different
// characters, kMaxLines lines of one character or kMaxPending notes between
// two resolutions, only the counts grow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class CharChanges {
  public:
    static constexpr size_t kMaxKinds = 32;
    static constexpr size_t kMaxLines = 10;
    static constexpr size_t kMaxPending = 4096;

    struct Kind {
        char32_t original = 0;
        // The Shift-JIS text written in its place.
        std::string written;
        size_t count = 0;
        // Lines from 1, rising, each once; at most kMaxLines.
        std::vector<size_t> lines;
        // Occurrences not attributed to a line (past kMaxPending).
        size_t unplaced = 0;
    };

    // The character original was written at byte offset at of the output
    // as written: the geta mark counts it lost, anything else changed (an
    // empty text: merged into the character before it). A character written
    // in two ways is two kinds.
    void Note(char32_t original, size_t at, std::string_view written);
    // Attributes the notes to lines by the line feeds of out, whose bytes
    // before from were resolved by the previous call (or none were).
    void Resolve(std::string_view out, size_t from);
    // For outputs kept apart, one a line (a TMX's translation units):
    // attributes the notes to the current line and moves to the next.
    void ResolveLine();

    // In the order of first occurrence.
    const std::vector<Kind>& Kinds() const { return kinds_; }
    // Characters of kinds past kMaxKinds.
    size_t Unlisted() const { return unlisted_; }
    // Characters written as the geta mark, and as other characters.
    size_t Lost() const { return lost_; }
    size_t Changed() const { return changed_; }
    bool Empty() const { return lost_ == 0 && changed_ == 0; }

    // "U+00A5 YEN SIGN": the code point and its Unicode name, in ASCII.
    static std::string Describe(char32_t c);

  private:
    struct Pending {
        size_t kind;
        size_t at;
    };
    std::vector<Kind> kinds_;
    std::vector<Pending> pending_;
    size_t line_ = 1;
    size_t unlisted_ = 0;
    size_t lost_ = 0;
    size_t changed_ = 0;
};

}  // namespace plat
