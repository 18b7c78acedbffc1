#include "lib/sgml/sgmlStructureBuilder.h"

#include <algorithm>
#include <string>

#include "lib/sgml/sgmlMessages.h"

CSgmlStructureBuilder::CSgmlStructureBuilder(std::vector<CSgmlTag>& items,
                                             const CSgmlDeclarations& decls, CSgmlNamePool& names,
                                             CSgmlLog& log, std::deque<CSgmlNode>& nodes,
                                             std::deque<CSgmlTag>& impliedTags)
    : items_(items),
      decls_(decls),
      names_(names),
      log_(log),
      nodes_(nodes),
      implied_(impliedTags),
      pcdata_(names.Find("#PCDATA")) {}

CSgmlNode* CSgmlStructureBuilder::NewNode() {
    return &nodes_.emplace_back();
}

void CSgmlStructureBuilder::AddChild(CSgmlNode* parent, CSgmlNode* child) {
    if (parent->lastChild == nullptr) {
        parent->child = child;
    } else {
        parent->lastChild->next = child;
    }
    parent->lastChild = child;
}

const CSgmlTag* CSgmlStructureBuilder::Implied(const CSgmlElement* element, const char* name,
                                               long offset) {
    // An implied tag takes no bytes; it sits where the item that implied it
    // begins, so the ranges around it stay adjacent.
    CSgmlTag& tag = implied_.emplace_back();
    tag.offset = offset;
    tag.length = 0;
    tag.kind = kSgmlStartTag;
    tag.consumed = true;
    tag.name = name;
    tag.element = element;
    return &tag;
}

CSgmlNode* CSgmlStructureBuilder::Build() {
    CSgmlNode top;
    const std::string& doctypeText = decls_.DoctypeName();
    const char* doctype = doctypeText.empty() ? nullptr : names_.Intern(doctypeText);
    bool rootStarted = false;
    while (pos_ < items_.size()) {
        CSgmlTag& item = items_[pos_];
        if (item.consumed) {
            ++pos_;
            continue;
        }
        if (item.kind == kSgmlStartTag) {
            if (rootStarted || doctype == nullptr || item.name == doctype) {
                rootStarted = true;
                AddChild(&top, BuildElement(&item, true, 1));
            } else {
                rootStarted = true;
                const CSgmlTag* root = Implied(decls_.FindElement(doctype), doctype, item.offset);
                AddChild(&top, BuildElement(root, false, 1));
            }
        } else if (item.kind == kSgmlData) {
            if (!item.blank) {
                log_.StructureWarning(sgmlmsg::DataOutside() + std::to_string(item.offset) +
                                      sgmlmsg::ByteSuffix() + "\r\n");
            }
            item.consumed = true;
            ++pos_;
            CSgmlNode* leaf = NewNode();
            leaf->item = &item;
            AddChild(&top, leaf);
        } else {
            ++pos_;
        }
    }
    return top.child;
}

CSgmlNode* CSgmlStructureBuilder::BuildElement(const CSgmlTag* start, bool fromItem, int depth) {
    CSgmlNode* node = NewNode();
    node->kind = 1;
    node->start = start;
    if (fromItem) {
        items_[pos_].consumed = true;
        ++pos_;
    }
    if (depth > kMaxDepth) {
        log_.StructureWarning(sgmlmsg::Named(sgmlmsg::NestingTooDeep(), start->name));
        return node;
    }
    const CSgmlElement* element = start->element;
    open_.push_back(start);
    if (element != nullptr) {
        inclusions_.push_back(&element->inclusions);
        exclusions_.push_back(&element->exclusions);
    }
    const bool sequence =
        element != nullptr && element->contentKind == 1 && element->modelNames.IsSequence();
    const bool omissibleEnd = element != nullptr && element->endMin == 'o';
    const bool textOnly = element != nullptr && element->IsTextOnly();
    NameSet expected;
    if (sequence) {
        InitExpected(element, expected);
    }
    const CSgmlTag* parent = open_.size() >= 2 ? open_[open_.size() - 2] : nullptr;

    while (pos_ < items_.size()) {
        CSgmlTag& item = items_[pos_];
        if (item.consumed) {
            ++pos_;
            continue;
        }
        if (item.kind == kSgmlData) {
            item.consumed = true;
            ++pos_;
            CSgmlNode* leaf = NewNode();
            leaf->item = &item;
            AddChild(node, leaf);
            continue;
        }
        if (item.kind == kSgmlEndTag) {
            if (item.name == start->name) {
                item.consumed = true;
                ++pos_;
                node->end = &item;
                break;
            }
            bool closes = textOnly || (parent != nullptr && parent->name == item.name &&
                                       (!omissibleEnd || parent->element != nullptr));
            if (!closes && omissibleEnd) {
                closes = OnOpenStack(item.name);
            }
            if (closes) {
                break;
            }
            item.consumed = true;
            ++pos_;
            CSgmlNode* leaf = NewNode();
            leaf->item = &item;
            AddChild(node, leaf);
            log_.StructureWarning(sgmlmsg::Named(sgmlmsg::EndTagStructure(), item.name));
            continue;
        }
        if (item.kind != kSgmlStartTag) {
            ++pos_;
            continue;
        }
        const char* name = item.name;
        Decision decision = omissibleEnd ? DecideOmissible(start, name, expected)
                                         : DecideRequired(start, name, expected);
        if (decision.action == Action::kClose) {
            break;
        }
        const char* childName = name;
        CSgmlNode* child;
        if (decision.action == Action::kImplied) {
            childName = decision.implied->name;
            child =
                BuildElement(Implied(decision.implied, childName, item.offset), false, depth + 1);
        } else {
            child = BuildElement(&item, true, depth + 1);
        }
        AddChild(node, child);
        if (decision.warnAfter) {
            log_.StructureWarning(sgmlmsg::Named(sgmlmsg::StartTagStructure(), name));
        }
        if (sequence) {
            AfterChild(element, childName, expected);
        }
    }

    open_.pop_back();
    if (element != nullptr) {
        inclusions_.pop_back();
        exclusions_.pop_back();
    }
    return node;
}

CSgmlStructureBuilder::Decision CSgmlStructureBuilder::DecideRequired(const CSgmlTag* start,
                                                                      const char* name,
                                                                      NameSet& expected) {
    const CSgmlElement* element = start->element;
    if (element == nullptr || InAnyExclusion(name)) {
        return {Action::kClose};
    }
    if (InAnyInclusion(name)) {
        return {Action::kTake};
    }
    if (element->modelNames.Contains(name)) {
        return expected.empty() ? Decision{Action::kTake} : Trial(element, name, expected);
    }
    if (element->IsTextOnly()) {
        return {Action::kClose};
    }
    if (element->modelNames.IsSequence() && !expected.empty()) {
        if (const CSgmlElement* implied = ImpliedFor(name, expected)) {
            return {Action::kImplied, implied};
        }
    }
    if (name == start->name) {
        return {Action::kClose};
    }
    return {Action::kTake, nullptr, true};
}

CSgmlStructureBuilder::Decision CSgmlStructureBuilder::DecideOmissible(const CSgmlTag* start,
                                                                       const char* name,
                                                                       NameSet& expected) {
    const CSgmlElement* element = start->element;
    if (element->IsTextOnly() || InAnyExclusion(name)) {
        return {Action::kClose};
    }
    if (InAnyInclusion(name)) {
        return {Action::kTake};
    }
    if (element->modelNames.Contains(name)) {
        return expected.empty() ? Decision{Action::kTake} : Trial(element, name, expected);
    }
    if (name == start->name) {
        return {Action::kClose};
    }
    if (element->modelNames.IsSequence() && !expected.empty()) {
        if (const CSgmlElement* implied = ImpliedFor(name, expected)) {
            return {Action::kImplied, implied};
        }
    }
    if (!OpenElementCanTake(name)) {
        log_.StructureWarning(sgmlmsg::Named(sgmlmsg::StartTagStructure(), name));
    }
    return {Action::kClose};
}

CSgmlStructureBuilder::Decision CSgmlStructureBuilder::Trial(const CSgmlElement* element,
                                                             const char* name, NameSet& expected) {
    // Moving past an omissible text element can change the set; the trial
    // restarts only then, and a bounded number of times, so a repeated group
    // of such elements cannot keep it going round.
    size_t restarts = element->modelNames.Items().size() + 1;
    bool restart = true;
    while (restart) {
        restart = false;
        for (const char* candidate : expected) {
            if (candidate == name) {
                return {Action::kTake};
            }
            const CSgmlElement* x = decls_.FindElement(candidate);
            if (x == nullptr || x->startMin != 'o') {
                continue;
            }
            if (x->modelNames.Contains(name)) {
                return {Action::kImplied, x};
            }
            if (expected.size() == 1 && pcdata_ != nullptr && x->modelNames.Contains(pcdata_)) {
                NameSet next;
                AfterChild(element, candidate, next);
                if (next != expected && restarts-- > 0) {
                    expected = std::move(next);
                    restart = true;
                }
                break;
            }
        }
    }
    return {Action::kTake};
}

const CSgmlElement* CSgmlStructureBuilder::ImpliedFor(const char* name,
                                                      const NameSet& expected) const {
    for (const char* candidate : expected) {
        const CSgmlElement* x = decls_.FindElement(candidate);
        if (x != nullptr && x->startMin == 'o' && x->modelNames.Contains(name)) {
            return x;
        }
    }
    return nullptr;
}

bool CSgmlStructureBuilder::InAnyExclusion(const char* name) const {
    return std::any_of(exclusions_.begin(), exclusions_.end(),
                       [name](const CModelindex* m) { return m->Contains(name); });
}

bool CSgmlStructureBuilder::InAnyInclusion(const char* name) const {
    return std::any_of(inclusions_.begin(), inclusions_.end(),
                       [name](const CModelindex* m) { return m->Contains(name); });
}

bool CSgmlStructureBuilder::OnOpenStack(const char* name) const {
    return std::any_of(open_.begin(), open_.end(),
                       [name](const CSgmlTag* t) { return t->name == name; });
}

bool CSgmlStructureBuilder::OpenElementCanTake(const char* name) const {
    return std::any_of(open_.rbegin(), open_.rend(),
                       [this, name](const CSgmlTag* t) { return CanTake(t->element, name); });
}

bool CSgmlStructureBuilder::CanTake(const CSgmlElement* element, const char* name) const {
    if (element == nullptr) {
        return false;
    }
    if (element->modelNames.Contains(name)) {
        return true;
    }
    if (!element->modelNames.IsSequence()) {
        return false;
    }
    for (const SGML_GROUP* m = TopMembers(element); m != nullptr; m = m->next) {
        if (m->kind != kSgmlGroupName) {
            continue;
        }
        const CSgmlElement* x = decls_.FindElement(m->text);
        if (x != nullptr && x->startMin == 'o' && x->modelNames.Contains(name)) {
            return true;
        }
    }
    return false;
}

const SGML_GROUP* CSgmlStructureBuilder::TopMembers(const CSgmlElement* element) {
    const SGML_GROUP* model = element->model;
    if (model != nullptr && model->next == nullptr && model->kind == kSgmlGroupGroup) {
        return model->child;
    }
    return model;
}

void CSgmlStructureBuilder::AddName(NameSet& set, const char* name) {
    if (name != nullptr && std::find(set.begin(), set.end(), name) == set.end()) {
        set.push_back(name);
    }
}

void CSgmlStructureBuilder::FirstNames(const SGML_GROUP* member, NameSet& out) {
    for (; member != nullptr; member = member->next) {
        if (member->kind == kSgmlGroupName) {
            AddName(out, member->text);
        } else if (member->kind == kSgmlGroupGroup) {
            FirstNames(member->child, out);
        } else {
            continue;
        }
        if (member->connector != '|') {
            break;
        }
    }
}

void CSgmlStructureBuilder::InitExpected(const CSgmlElement* element, NameSet& out) const {
    out.clear();
    FirstNames(TopMembers(element), out);
}

void CSgmlStructureBuilder::AfterChild(const CSgmlElement* element, const char* name,
                                       NameSet& out) const {
    out.clear();
    const SGML_GROUP* node = element->modelNames.Find(name);
    if (node == nullptr) {
        return;
    }
    if (node->occurrence == '*' || node->occurrence == '+') {
        AddName(out, name);
    }
    if (node->next != nullptr) {
        FirstNames(node->next, out);
        return;
    }
    const SGML_GROUP* group = node->parent;
    if (group != nullptr && (group->occurrence == '*' || group->occurrence == '+')) {
        FirstNames(group, out);
    }
}
