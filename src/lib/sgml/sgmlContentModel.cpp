#include "lib/sgml/sgmlContentModel.h"

#include <algorithm>

namespace sgmlmodel {

namespace {

void Add(NameSet& set, const char* name) {
    if (name != nullptr && std::find(set.begin(), set.end(), name) == set.end()) {
        set.push_back(name);
    }
}

// The members of one list share one connector, stored on every member but
// the last; a list of one member reads as a sequence.
char ConnectorOf(const SGML_GROUP* list) {
    return list != nullptr && list->connector != 0 ? list->connector : ',';
}

bool Repeats(const SGML_GROUP* member) {
    return member->occurrence == '*' || member->occurrence == '+';
}

// Adds the names that may begin the member itself; true when it may be
// empty (its occurrence aside).
bool FirstOfMember(const SGML_GROUP* member, NameSet& out) {
    switch (member->kind) {
        case kSgmlGroupName:
            Add(out, member->text);
            return false;
        case kSgmlGroupGroup:
            return FirstNames(member->child, out);
        default:
            // #PCDATA, references left unexpanded, bracketed tokens: no
            // element is required of them.
            return true;
    }
}

// As FirstOfMember, its occurrence included: true when the member may be
// left out.
bool FirstOfOccurrence(const SGML_GROUP* member, NameSet& out) {
    bool empty = FirstOfMember(member, out);
    return empty || member->occurrence == '?' || member->occurrence == '*';
}

}  // namespace

bool FirstNames(const SGML_GROUP* list, NameSet& out) {
    if (list == nullptr) {
        return true;
    }
    char connector = ConnectorOf(list);
    bool empty = connector != '|';
    for (const SGML_GROUP* m = list; m != nullptr; m = m->next) {
        bool optional = FirstOfOccurrence(m, out);
        if (connector == '|') {
            empty = empty || optional;
        } else if (connector == '&') {
            empty = empty && optional;
        } else if (!optional) {
            return false;
        }
    }
    return empty;
}

bool NamesAfter(const SGML_GROUP* model, const SGML_GROUP* node, NameSet& out) {
    const SGML_GROUP* current = node;
    while (current != nullptr) {
        if (Repeats(current)) {
            FirstOfMember(current, out);
        }
        const SGML_GROUP* group = current->parent;
        const SGML_GROUP* list = group != nullptr ? group->child : model;
        char connector = ConnectorOf(list);
        if (connector == '&') {
            for (const SGML_GROUP* m = list; m != nullptr; m = m->next) {
                FirstOfMember(m, out);
            }
        } else if (connector == ',') {
            for (const SGML_GROUP* m = current->next; m != nullptr; m = m->next) {
                if (!FirstOfOccurrence(m, out)) {
                    return false;
                }
            }
        }
        current = group;
    }
    return true;
}

}  // namespace sgmlmodel
