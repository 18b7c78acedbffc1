// A segment of an entry walked run by run: the text between its codes, then
// each code, in order; visit(run, isCode) sees every unit of the text once.
#pragma once

#include <string_view>

#include "components/memcore/tmApi.h"

namespace vntm {

template <class Visit>
void TMVisitRuns(const TMEntry& entry, int language, Visit&& visit) {
    const char16_t* text = entry.text(language);
    if (text == nullptr) {
        return;
    }
    const std::u16string_view all(text);
    size_t count = 0;
    const TMCode* codes = entry.codes(language, &count);
    size_t plain = 0;
    for (size_t k = 0; k < count; ++k) {
        visit(all.substr(plain, codes[k].first - plain), false);
        visit(all.substr(codes[k].first, codes[k].length), true);
        plain = codes[k].first + codes[k].length;
    }
    visit(all.substr(plain), false);
}

}  // namespace vntm
