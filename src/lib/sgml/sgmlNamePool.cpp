/*
 * Maps each spelling of a name to one canonical pointer through three steps, each costlier than
 * the one before: the recent slot, the exact spelling, the folded name. The pointers and views
 * handed around point into the two deques, so they hold until Clear.
 */
#include "lib/sgml/sgmlNamePool.h"

std::string CSgmlNamePool::Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

const char* CSgmlNamePool::Intern(std::string_view name) {
    // "p" gives 131 + 3472 + 112 = 3715, slot 3 of 64; "P" gives 2691, slot 3 too, and displaces
    // it.
    const size_t slot = name.empty()
                            ? 0
                            : (name.size() * 131 + static_cast<unsigned char>(name.front()) * 31 +
                               static_cast<unsigned char>(name.back())) %
                                  kRecent;
    Recent& recent = recent_[slot];
    // The null test keeps an empty name from matching an unused slot.
    if (recent.canonical != nullptr && recent.spelling == name) {
        return recent.canonical;
    }
    auto spelled = bySpelling_.find(name);
    if (spelled == bySpelling_.end()) {
        std::string folded = Fold(name);
        auto it = byFolded_.find(folded);
        const char* canonical = nullptr;
        if (it != byFolded_.end()) {
            canonical = it->second;
        } else {
            // A deque does not move its strings when it grows, so the pointer stays valid.
            canonical = names_.emplace_back(name).c_str();
            byFolded_.emplace(std::move(folded), canonical);
        }
        spelled = bySpelling_.emplace(spellings_.emplace_back(name), canonical).first;
    }
    recent = Recent{spelled->first, spelled->second};
    return recent.canonical;
}

const char* CSgmlNamePool::Find(std::string_view name) const {
    auto it = byFolded_.find(Fold(name));
    return it == byFolded_.end() ? nullptr : it->second;
}

void CSgmlNamePool::Clear() {
    recent_.fill(Recent{});
    bySpelling_.clear();
    spellings_.clear();
    byFolded_.clear();
    names_.clear();
}
