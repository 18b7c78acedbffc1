/*
 * Stores each entity in a deque that never moves its entries and indexes it by the address of its
 * interned name, checking for duplicates before anything is stored.
 */
#include "lib/sgml/sgmlEntContainer.h"

int CSgmlEntContainer::Declare(CSgmlEntity entity) {
    if (byName_.count(entity.name) != 0) {
        return -1;
    }
    const CSgmlEntity* stored = &store_.emplace_back(std::move(entity));
    byName_.emplace(stored->name, stored);
    order_.push_back(stored);
    return 0;
}

const CSgmlEntity* CSgmlEntContainer::Find(const char* name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void CSgmlEntContainer::Clear() {
    byName_.clear();
    order_.clear();
    store_.clear();
}
