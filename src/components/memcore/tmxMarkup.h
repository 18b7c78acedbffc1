// The markup the writer gives text and segments: text escaped whole, and a
// segment's codes as markup where each is a code TMX knows and the codes
// together nest (a run of an edited document may no longer be one), as text
// where not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/memcore/tmApi.h"

namespace memcore {

// Characters XML cannot hold are left out.
void AppendXmlText(std::string* out, std::u16string_view text);

// codes: count runs of text, in order and apart. The segment is checked by
// one parse, so its cost grows with its length alone.
void AppendSegment(std::string* out, std::u16string_view text, const vntm::TMCode* codes,
                   size_t count);

}  // namespace memcore
