// Numbers as Japanese writes them: kanji digits (三, 二〇二四) and the
// multipliers, 十 百 千 inside a group of four digits and 万 億 兆 between
// groups ("３億４千万", "2万3000", "五千"), which MeCab hands over word by
// word; and era years (令和5年).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossMecab.h"

namespace gloss {

// The morphemes with each run of digits and the separators between them
// ("２" "，" "４" "０" "０", "12" "､" "500") made one morpheme, its surface
// the number in ASCII ("2,400"): MeCab cuts full-width digits one by one
// and at every separator, whatever its width. Colons and slashes stay
// apart: a time or date is read from its parts.
std::vector<CglossMorpheme> JoinNumberMorphemes(std::vector<CglossMorpheme> morphs);

// Kanji multipliers that MeCab keeps as one word (千万, 百億) as one part
// each; any other text as it is.
std::vector<std::string> SplitMultipliers(const std::string& utf8);

struct CglossFoldedNumbers {
    std::vector<std::string> parts;
    std::vector<size_t> sizes;  // per part, how many parts of the input it stands for
};

// The parts with each run that writes one whole number in the Japanese way
// made one number in ASCII digits, followed by its largest multiplier of
// four digits when it has one ({"3", "億", "4", "千", "万"} gives {"3.4",
// "億"}, so that it reads "340 million"); parts are MeCab's words in UTF-8,
// numbers in ASCII (AsciiNumber). A lone kanji digit stays a word unless
// a unit it counts follows (三月, but 一部 and 一度 are words of their own);
// a run that no number can be read from stays as it is.
// When leadCounted is set the first part is a number even as a lone kanji
// digit (第三, the 二 of 三分の二).
CglossFoldedNumbers FoldJapaneseNumbers(const std::vector<std::string>& parts,
                                        bool leadCounted = false);

// Whether the UTF-8 text is made only of kanji digits and multipliers.
bool IsKanjiNumeral(std::string_view utf8);

// The Western year of a year of a Japanese era (令和 5 gives 2023); 0 for an
// era the engine does not know or a year before its first.
int WesternYear(std::string_view era, int year);

}  // namespace gloss
