/*
 * Element records live in a deque, whose entries stay in place as it grows, so the name map and
 * the ordered list can hold plain pointers into it. The map hashes the address of a name, not its
 * characters, so Declare and Find need interned names.
 */
#include "lib/sgml/sgmlElemContainer.h"

namespace {

// The keyword of a model that is one keyword, alone or as the only member of
// one group; null otherwise.
const char* SoleKeyword(const SGML_GROUP* m) {
    // Unwraps one level only: (#PCDATA) gives its keyword, while ((#PCDATA)) and (#PCDATA | a)
    // give null.
    if (m != nullptr && m->next == nullptr && m->kind == kSgmlGroupGroup) {
        m = m->child;
    }
    return m != nullptr && m->next == nullptr && m->kind == kSgmlGroupKeyword ? m->text : nullptr;
}

bool IsAnyKeyword(const char* text) {
    return text != nullptr && text[0] == 'A' && text[1] == 'N' && text[2] == 'Y' && text[3] == 0;
}

}  // namespace

bool CSgmlElement::IsTextOnly() const {
    if (contentKind == 0) {
        return true;
    }
    const char* keyword = SoleKeyword(model);
    return keyword != nullptr && !IsAnyKeyword(keyword);
}

bool CSgmlElement::IsAny() const {
    return contentKind == 1 && IsAnyKeyword(SoleKeyword(model));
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

// Pointers handed out by Declare, Find and Items dangle after this.
void CSgmlElemContainer::Clear() {
    byName_.clear();
    order_.clear();
    store_.clear();
}
