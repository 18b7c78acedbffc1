#include "lib/sgml/sgmlContentModel.h"

#include <cstddef>
#include <vector>

namespace sgmlmodel {

namespace {

constexpr int kTrackedMembers = 64;

// The members of one list share one connector, stored on every member but
// the last; a list of one member reads as a sequence.
char ConnectorOf(const SGML_GROUP* list) {
    return list != nullptr && list->connector != 0 ? list->connector : ',';
}

// The list the member is in.
const SGML_GROUP* ListOf(const SGML_GROUP* model, const SGML_GROUP* member) {
    return member->parent != nullptr ? member->parent->child : model;
}

bool Repeats(const SGML_GROUP* member) {
    return member->occurrence == '*' || member->occurrence == '+';
}

bool Optional(const SGML_GROUP* member) {
    return member->occurrence == '?' || member->occurrence == '*';
}

bool ListMayBeEmpty(const SGML_GROUP* list);

// True when the member may be empty, its occurrence aside. #PCDATA,
// references left unexpanded and bracketed tokens require no element.
bool MemberMayBeEmpty(const SGML_GROUP* member) {
    switch (member->kind) {
        case kSgmlGroupName:
            return false;
        case kSgmlGroupGroup:
            return ListMayBeEmpty(member->child);
        default:
            return true;
    }
}

bool MayBeLeftOut(const SGML_GROUP* member) {
    return Optional(member) || MemberMayBeEmpty(member);
}

bool ListMayBeEmpty(const SGML_GROUP* list) {
    if (list == nullptr) {
        return true;
    }
    const bool choice = ConnectorOf(list) == '|';
    for (const SGML_GROUP* m = list; m != nullptr; m = m->next) {
        if (MayBeLeftOut(m) == choice) {
            return choice;
        }
    }
    return !choice;
}

// Counts into base the "&" members of the lists met before the target, in
// the model's order (a list's own members before those of the groups in
// it); true once the target is met.
bool CountAndMembers(const SGML_GROUP* list, const SGML_GROUP* target, int& base) {
    if (list == target) {
        return true;
    }
    const bool all = ConnectorOf(list) == '&';
    for (const SGML_GROUP* m = list; m != nullptr; m = m->next) {
        base += all ? 1 : 0;
    }
    for (const SGML_GROUP* m = list; m != nullptr; m = m->next) {
        if (m->kind == kSgmlGroupGroup && m->child != nullptr &&
            CountAndMembers(m->child, target, base)) {
            return true;
        }
    }
    return false;
}

// The bit of the "&" list's first member in the model; the others follow
// it.
int AndBase(const SGML_GROUP* model, const SGML_GROUP* list) {
    int base = 0;
    CountAndMembers(model, list, base);
    return base;
}

// Zero for a member past the tracked ones.
uint64_t Bit(int index) {
    return index < kTrackedMembers ? uint64_t{1} << index : 0;
}

// Walks one model, adding the tokens it reaches.
class Walk {
  public:
    Walk(const SGML_GROUP* model, Transitions& out) : model_(model), out_(out) {}

    // How many "&" groups are around the place the next tokens are reached
    // from (those whose pass goes on).
    void SetDepth(int depth) { depth_ = depth; }

    int AndBase(const SGML_GROUP* list) const { return sgmlmodel::AndBase(model_, list); }

    // Adds the names that may begin the member itself, with the members
    // that have come once each has (kept, and those of the "&" groups
    // entered on the way); true when it may be empty (its occurrence aside).
    bool FirstOfMember(const SGML_GROUP* member, uint64_t kept) {
        switch (member->kind) {
            case kSgmlGroupName:
                Add(member, kept);
                return false;
            case kSgmlGroupGroup:
                return FirstOfList(member->child, kept);
            default:
                return true;
        }
    }

    // As FirstOfMember, its occurrence included: true when the member may
    // be left out.
    bool FirstOfOccurrence(const SGML_GROUP* member, uint64_t kept) {
        const bool empty = FirstOfMember(member, kept);
        return empty || Optional(member);
    }

    bool FirstOfList(const SGML_GROUP* list, uint64_t kept) {
        if (list == nullptr) {
            return true;
        }
        const char connector = ConnectorOf(list);
        const int base = connector == '&' ? AndBase(list) : 0;
        bool empty = connector != '|';
        int index = 0;
        for (const SGML_GROUP* m = list; m != nullptr; m = m->next, ++index) {
            const uint64_t with = connector == '&' ? kept | Bit(base + index) : kept;
            const bool optional = FirstOfOccurrence(m, with);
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

  private:
    // A token reached again inside as many "&" groups as before is the same
    // transition; reached with fewer around (a later pass of a group that
    // holds it), it is another, as onsgmls counts them when it looks for
    // the one element that a misplaced tag may imply. The first way, the
    // innermost one, is the one taken.
    void Add(const SGML_GROUP* node, uint64_t done) {
        if (node->text == nullptr) {
            return;
        }
        for (size_t i = 0; i < out_.tokens.size(); ++i) {
            if (out_.tokens[i] == node && depths_[i] <= depth_) {
                return;
            }
        }
        out_.tokens.push_back(node);
        out_.done.push_back(done);
        depths_.push_back(depth_);
    }

    const SGML_GROUP* model_;
    Transitions& out_;
    int depth_ = 0;            // "&" groups around the place the tokens are reached from
    std::vector<int> depths_;  // of each token added
};

// The token the member must begin with, its occurrence included.
const SGML_GROUP* RequiredOfMember(const SGML_GROUP* member) {
    if (Optional(member)) {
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

const SGML_GROUP* RequiredAfter(const SGML_GROUP* model, const SGML_GROUP* node, uint64_t done) {
    for (const SGML_GROUP* current = node; current != nullptr; current = current->parent) {
        const SGML_GROUP* list = ListOf(model, current);
        const char connector = ConnectorOf(list);
        if (connector == '&') {
            // No member of the group is required of the next pass; what
            // follows the group is, once the group may end.
            const int base = AndBase(model, list);
            int index = 0;
            for (const SGML_GROUP* m = list; m != nullptr; m = m->next, ++index) {
                const uint64_t bit = Bit(base + index);
                if (m != current && bit != 0 && (done & bit) == 0 && !MayBeLeftOut(m)) {
                    return nullptr;
                }
            }
            continue;
        }
        const SGML_GROUP* required = nullptr;
        if (connector == ',' && RequiredInSequence(current->next, &required)) {
            return required;
        }
    }
    return nullptr;
}

bool FirstNames(const SGML_GROUP* model, Transitions& out) {
    return Walk(model, out).FirstOfList(model, 0);
}

bool NamesAfter(const SGML_GROUP* model, const SGML_GROUP* node, uint64_t done, Transitions& out) {
    Walk walk(model, out);
    uint64_t kept = done;
    int depth = 0;
    for (const SGML_GROUP* current = node; current != nullptr; current = current->parent) {
        depth += ConnectorOf(ListOf(model, current)) == '&' ? 1 : 0;
    }
    for (const SGML_GROUP* current = node; current != nullptr; current = current->parent) {
        walk.SetDepth(depth);
        if (Repeats(current)) {
            // A new pass of the member; the "&" groups inside it were left
            // below, so it begins them afresh.
            walk.FirstOfMember(current, kept);
        }
        const SGML_GROUP* list = ListOf(model, current);
        const char connector = ConnectorOf(list);
        if (connector == ',') {
            for (const SGML_GROUP* m = current->next; m != nullptr; m = m->next) {
                if (!walk.FirstOfOccurrence(m, kept)) {
                    return false;
                }
            }
        } else if (connector == '&') {
            // The members still to come; the group ends only when none of
            // them is required. A member without a bit may always come.
            const int base = walk.AndBase(list);
            uint64_t members = 0;
            bool required = false;
            int index = 0;
            for (const SGML_GROUP* m = list; m != nullptr; m = m->next, ++index) {
                const uint64_t bit = Bit(base + index);
                members |= bit;
                if (m == current || (kept & bit) != 0) {
                    continue;
                }
                const bool optional = walk.FirstOfOccurrence(m, kept | bit);
                required = required || (!optional && bit != 0);
            }
            if (required) {
                return false;
            }
            // Past the group, a later pass of it begins with none come.
            kept &= ~members;
            --depth;
        }
    }
    return true;
}

}  // namespace sgmlmodel
