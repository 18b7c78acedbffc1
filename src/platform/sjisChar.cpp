#include "platform/sjisChar.h"

namespace plat {

size_t SjisLastCharOffset(std::string_view text) {
    size_t last = text.size();
    for (size_t pos = 0; pos < text.size(); pos += SjisCharLength(text, pos)) {
        last = pos;
    }
    return last;
}

bool SjisEndsWithChar(std::string_view text, char c) {
    size_t last = SjisLastCharOffset(text);
    return last + 1 == text.size() && text[last] == c;
}

}  // namespace plat
