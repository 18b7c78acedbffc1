#include "lib/sgml/sgmlContentModel.h"

#include <algorithm>

namespace sgmlmodel {

namespace {

void Add(NodeSet& set, const SGML_GROUP* node) {
    if (node->text != nullptr && std::find(set.begin(), set.end(), node) == set.end()) {
        set.push_back(node);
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
bool FirstOfMember(const SGML_GROUP* member, NodeSet& out) {
    switch (member->kind) {
        case kSgmlGroupName:
            Add(out, member);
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
bool FirstOfOccurrence(const SGML_GROUP* member, NodeSet& out) {
    bool empty = FirstOfMember(member, out);
    return empty || member->occurrence == '?' || member->occurrence == '*';
}

bool MayBeLeftOut(const SGML_GROUP* member) {
    NodeSet unused;
    return FirstOfOccurrence(member, unused);
}

// The token the member must begin with, its occurrence included.
const SGML_GROUP* RequiredOfMember(const SGML_GROUP* member) {
    if (member->occurrence == '?' || member->occurrence == '*') {
        return nullptr;
    }
    switch (member->kind) {
        case kSgmlGroupName:
            return member;
        case kSgmlGroupGroup:
            return RequiredFirst(member->child);
        default:
            return nullptr;
    }
}

// The token that must come from member on in its sequence: past members
// that may be left out, the first one of the first that may not (null when
// that one has none). False when the rest of the list may all be left out.
bool RequiredInSequence(const SGML_GROUP* member, const SGML_GROUP** required) {
    for (const SGML_GROUP* m = member; m != nullptr; m = m->next) {
        *required = RequiredOfMember(m);
        if (*required != nullptr || !MayBeLeftOut(m)) {
            return true;
        }
    }
    *required = nullptr;
    return false;
}

}  // namespace

const SGML_GROUP* RequiredFirst(const SGML_GROUP* list) {
    const SGML_GROUP* required = nullptr;
    if (list != nullptr && ConnectorOf(list) == ',') {
        RequiredInSequence(list, &required);
    }
    return required;
}

const SGML_GROUP* RequiredAfter(const SGML_GROUP* model, const SGML_GROUP* node) {
    for (const SGML_GROUP* current = node; current != nullptr; current = current->parent) {
        const SGML_GROUP* list = current->parent != nullptr ? current->parent->child : model;
        const char connector = ConnectorOf(list);
        if (connector == '&') {
            return nullptr;
        }
        const SGML_GROUP* required = nullptr;
        if (connector == ',' && RequiredInSequence(current->next, &required)) {
            return required;
        }
    }
    return nullptr;
}

bool FirstNames(const SGML_GROUP* list, NodeSet& out) {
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

bool NamesAfter(const SGML_GROUP* model, const SGML_GROUP* node, uint32_t done, NodeSet& out) {
    bool innermostAnd = true;
    for (const SGML_GROUP* current = node; current != nullptr; current = current->parent) {
        if (Repeats(current)) {
            FirstOfMember(current, out);
        }
        const SGML_GROUP* list = current->parent != nullptr ? current->parent->child : model;
        const char connector = ConnectorOf(list);
        if (connector == '&') {
            // The members still to come; the group ends only when none of
            // them is required.
            bool required = false;
            int index = 0;
            for (const SGML_GROUP* m = list; m != nullptr; m = m->next, ++index) {
                const bool come =
                    innermostAnd && (m == current || (index < 32 && (done >> index & 1) != 0));
                if (!innermostAnd || !come) {
                    required = !FirstOfOccurrence(m, out) || required;
                }
            }
            if (innermostAnd && required) {
                return false;
            }
            innermostAnd = false;
        } else if (connector == ',') {
            for (const SGML_GROUP* m = current->next; m != nullptr; m = m->next) {
                if (!FirstOfOccurrence(m, out)) {
                    return false;
                }
            }
        }
    }
    return true;
}

const SGML_GROUP* AndListOf(const SGML_GROUP* model, const SGML_GROUP* node, int* member) {
    for (const SGML_GROUP* current = node; current != nullptr; current = current->parent) {
        const SGML_GROUP* list = current->parent != nullptr ? current->parent->child : model;
        if (ConnectorOf(list) == '&') {
            *member = 0;
            for (const SGML_GROUP* m = list; m != current; m = m->next) {
                ++*member;
            }
            return list;
        }
    }
    return nullptr;
}

}  // namespace sgmlmodel
