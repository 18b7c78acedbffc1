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
    std::string folded = Fold(name);
    auto it = byFolded_.find(folded);
    if (it != byFolded_.end()) {
        return it->second;
    }
    const char* canonical = names_.emplace_back(name).c_str();
    byFolded_.emplace(std::move(folded), canonical);
    return canonical;
}

const char* CSgmlNamePool::Find(std::string_view name) const {
    auto it = byFolded_.find(Fold(name));
    return it == byFolded_.end() ? nullptr : it->second;
}

void CSgmlNamePool::Clear() {
    byFolded_.clear();
    names_.clear();
}
