#include "components/memcore/tmxEntry.h"

namespace memcore {

const char16_t* TmxEntry::text(int language) const {
    auto found = texts_.find(language);
    return found == texts_.end() ? nullptr : found->second.c_str();
}

void TmxEntry::set_text(int language, const char16_t* text) {
    if (text == nullptr || *text == 0) {
        texts_.erase(language);
    } else {
        texts_[language] = text;
    }
}

}  // namespace memcore
