// Numbers whose words around them say what they count, as Japanese says
// them: the number of a chapter, part or volume ("Chapter IV" 第4章), of a
// page or figure ("pp. 3-5" 3～5ページ), an ordinal with what it orders
// ("the 3rd floor" 3階, "on the 9th" 9日, "finished 4th" 4位), a fraction
// ("a quarter of" 4分の1, "1 in 8" 8分の1), an age ("a 5-year-old" 5歳の), a multiple ("three
// times as" 3倍), a duration with a half ("an hour and a half" 1時間半), and
// a range of small numbers ("10-15" 10～15).
#pragma once

#include <string_view>

#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {

// The number in context that starts at text[at] of an English sentence, as
// Japanese; an empty literal when none does.
CglossLiteral NumberInContextAt(std::string_view text, size_t at);

// A verb of a place in an order ("finished", "came", "ranked") ends right
// before text[at]: an ordinal there is a place, 4位.
bool AfterRankingVerb(std::string_view text, size_t at);

}  // namespace gloss
