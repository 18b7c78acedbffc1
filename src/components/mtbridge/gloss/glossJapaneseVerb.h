// Past and negative forms of a Japanese verb (Shift-JIS headword) from its
// inflection class; a word without a class is returned as it is.
#pragma once

#include <string>
#include <string_view>

#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {

std::string JapaneseVerbForm(std::string_view headword, VerbClass verbClass, bool past,
                             bool negative);

}  // namespace gloss
