/*
 * Keeps the pairs in a vector, where setting a name again replaces its value in place and a null
 * value is stored as empty text.
 */
#include "components/memcore/tmxProperties.h"

namespace memcore {

void TmxProperties::set(const char16_t* name, const char16_t* value) {
    if (name == nullptr || *name == 0) {
        return;
    }
    std::u16string text = value != nullptr ? value : u"";
    for (auto& item : items_) {
        if (item.first == name) {
            item.second = std::move(text);
            return;
        }
    }
    items_.emplace_back(name, std::move(text));
}

}  // namespace memcore
