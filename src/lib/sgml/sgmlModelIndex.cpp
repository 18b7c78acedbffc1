/*
 * Walks a content model depth first and fills a list and a map with the same members, the map
 * keyed by the text pointer. Build adds to what is already held, so Clear comes before indexing
 * another model.
 */
#include "lib/sgml/sgmlModelIndex.h"

void CModelindex::Build(const SGML_GROUP* first) {
    first_ = first;
    Walk(first);
}

void CModelindex::Walk(const SGML_GROUP* member) {
    // Later connectors of the list are not looked at; the flag, once set, stays until Clear.
    if (member != nullptr && member->connector == ',') {
        sequence_ = true;
    }
    for (; member != nullptr; member = member->next) {
        switch (member->kind) {
            case kSgmlGroupName:
            case kSgmlGroupKeyword:
                if (member->text != nullptr && byName_.emplace(member->text, member).second) {
                    items_.push_back(member);
                }
                break;
            case kSgmlGroupGroup:
                Walk(member->child);
                break;
            default:
                break;
        }
    }
}

const SGML_GROUP* CModelindex::Find(const char* name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void CModelindex::Clear() {
    first_ = nullptr;
    sequence_ = false;
    items_.clear();
    byName_.clear();
}
