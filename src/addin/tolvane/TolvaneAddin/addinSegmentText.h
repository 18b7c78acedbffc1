// The bilingual segment the add-in writes into a document in place of a
// sentence: "{0>" source "<}100{>" target "<0}", everything but the target
// hidden. Scans step by Shift-JIS character, so a trail byte is never read as
// a marker's "{", "<" or "}".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kSegmentOpen = "{0>";
inline constexpr std::string_view kSegmentSeparator = "<}100{>";
inline constexpr std::string_view kSegmentClose = "<0}";

// The byte offset of the first needle at a character boundary at or after
// from; npos when there is none.
std::size_t FindSjis(std::string_view text, std::string_view needle, std::size_t from = 0);
// The byte offset of the last needle starting before `before`.
std::size_t FindLastSjis(std::string_view text, std::string_view needle, std::size_t before);

std::string BuildSegment(std::string_view source, std::string_view target);
// The text with every segment's source and the markers removed; a text
// without an opening marker stays as it is.
std::string StripToTarget(std::string_view text);
// The source of the first segment of the text.
std::string ExtractSource(std::string_view text);
// Whether a position lies inside a segment, judged from the text that
// follows it: a closing marker comes before any opening one.
bool IsInsideSegment(std::string_view following);
// The text without blanks, tabs and line ends at its end.
std::string TrimTrailingWhite(std::string_view text);
// The longest start of the text within maxBytes that ends on a character
// boundary.
std::string SjisPrefix(std::string_view text, std::size_t maxBytes);
// The number of Shift-JIS characters.
int SjisCharCount(std::string_view text);
