#include "lib/sgml/sgmlElemContainer.h"

bool CSgmlElement::IsTextOnly() const {
    if (contentKind == 0) {
        return true;
    }
    const SGML_GROUP* m = model;
    if (m != nullptr && m->next == nullptr && m->kind == kSgmlGroupGroup) {
        m = m->child;
    }
    return m != nullptr && m->next == nullptr && m->kind == kSgmlGroupKeyword;
}

CSgmlElement* CSgmlElemContainer::Declare(const char* name) {
    if (byName_.count(name) != 0) {
        return nullptr;
    }
    CSgmlElement* element = &store_.emplace_back();
    element->name = name;
    byName_.emplace(name, element);
    order_.push_back(element);
    return element;
}

const CSgmlElement* CSgmlElemContainer::Find(const char* name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void CSgmlElemContainer::Clear() {
    byName_.clear();
    order_.clear();
    store_.clear();
}
