// The rules of the two translation-mode pages that do not depend on their
// controls: machine translation as the fallback generation method, the
// fixed subjects and objects of the Japanese-to-English page, its number
// styles and the byte limit of its own subject and object texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A document must make its translations somehow: with exact, pattern and
// similar search all off, machine translation counts as chosen.
bool OptMachineTranslationShown(std::int32_t exact, std::int32_t pattern, std::int32_t near,
                                std::int32_t machine);

// The fixed items after the own text at index 0: subjects 1..7, objects 1..8.
const std::vector<std::string>& OptFixedSubjects();
const std::vector<std::string>& OptFixedObjects();
// 1-based index of the item equal to text without regard to ASCII case; 0
// when the text is none of them (an own text).
int OptMatchFixedItem(std::string_view text, const std::vector<std::string>& items);

// The number styles in the order of their combo items.
const std::vector<std::string>& OptNumberKeywords();
// Index of the keyword (exact comparison); 0, "auto", for any other text.
int OptNumberKeywordIndex(std::string_view keyword);

// Own subject and object texts hold at most this many bytes.
inline constexpr std::size_t kOptOwnTextMaxBytes = 20;
// The refusal of a longer text.
std::string OptOwnTextTooLongText();

// A two-valued combo shows any value but 0 as its second item.
inline int OptTwoWayIndex(std::int32_t value) {
    return value != 0 ? 1 : 0;
}
