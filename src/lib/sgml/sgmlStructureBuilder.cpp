#include "lib/sgml/sgmlStructureBuilder.h"

#include <algorithm>
#include <string>

#include "lib/sgml/sgmlMessages.h"

CSgmlStructureBuilder::CSgmlStructureBuilder(const CSgmlDeclarations& decls, CSgmlNamePool& names,
                                             CSgmlLog& log, std::deque<CSgmlNode>& nodes,
                                             std::deque<CSgmlTag>& tags)
    : decls_(decls),
      names_(names),
      log_(log),
      nodes_(nodes),
      tags_(tags),
      pcdata_(names.Intern("#PCDATA")) {}

void CSgmlStructureBuilder::Reset() {
    const std::string& doctype = decls_.DoctypeName();
    doctype_ = doctype.empty() ? nullptr : names_.Intern(doctype);
    rootStarted_ = false;
    top_ = CSgmlNode();
    open_.clear();
    inclusions_.clear();
    exclusions_.clear();
}

CSgmlNode* CSgmlStructureBuilder::NewNode() {
    return &nodes_.emplace_back();
}

const CSgmlTag* CSgmlStructureBuilder::Keep(const CSgmlTag& item) {
    return &tags_.emplace_back(item);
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
                                               const CSgmlTag& at) {
    // An implied tag takes no bytes; it sits where the item that implied it
    // begins, so the ranges around it stay adjacent.
    CSgmlTag& tag = tags_.emplace_back();
    tag.offset = at.offset;
    tag.length = 0;
    tag.line = at.line;
    tag.kind = kSgmlStartTag;
    tag.name = name;
    tag.element = element;
    return &tag;
}

void CSgmlStructureBuilder::Warn(long line, const std::string& text) {
    log_.StructureWarning(sgmlmsg::AtLine(sgmlmsg::DocumentName(), line) + text);
}

void CSgmlStructureBuilder::Add(const CSgmlTag& item) {
    if (item.kind == kSgmlStartTag) {
        AddStartTag(item);
    } else if (item.kind == kSgmlEndTag) {
        AddEndTag(item);
    } else if (item.kind == kSgmlData) {
        if (open_.empty() && !item.blank) {
            Warn(item.line,
                 sgmlmsg::DataOutside() + std::to_string(item.offset) + sgmlmsg::ByteSuffix());
        }
        CSgmlNode* leaf = NewNode();
        leaf->item = Keep(item);
        AddChild(open_.empty() ? &top_ : open_.back().node, leaf);
    }
}

void CSgmlStructureBuilder::StartRoot(const CSgmlTag& item) {
    bool named = doctype_ == nullptr || item.name == doctype_;
    rootStarted_ = true;
    if (named) {
        OpenElement(Keep(item), nullptr);
        return;
    }
    OpenElement(Implied(decls_.FindElement(doctype_), doctype_, item), nullptr);
    AddStartTag(item);
}

void CSgmlStructureBuilder::AddStartTag(const CSgmlTag& item) {
    if (open_.empty()) {
        if (!rootStarted_) {
            StartRoot(item);
        } else {
            OpenElement(Keep(item), nullptr);
        }
        return;
    }
    for (;;) {
        Open& open = open_.back();
        Decision decision = Decide(open, item);
        if (decision.action == Action::kClose) {
            CloseElement(item.line, false);
            if (open_.empty()) {
                OpenElement(Keep(item), nullptr);
                return;
            }
            continue;
        }
        if (decision.action == Action::kImplied) {
            Advance(open, decision.implied->name);
            OpenElement(Implied(decision.implied, decision.implied->name, item), nullptr);
            continue;
        }
        Advance(open, item.name);
        OpenElement(Keep(item), decision.warn ? item.name : nullptr);
        return;
    }
}

void CSgmlStructureBuilder::AddEndTag(const CSgmlTag& item) {
    while (!open_.empty()) {
        Open& open = open_.back();
        if (item.name == open.start->name) {
            open.node->end = Keep(item);
            CloseElement(item.line, false);
            return;
        }
        if (EndTagCloses(open, item.name)) {
            CloseElement(item.line, false);
            continue;
        }
        CSgmlNode* leaf = NewNode();
        leaf->item = Keep(item);
        AddChild(open.node, leaf);
        Warn(item.line, sgmlmsg::Named(sgmlmsg::EndTagStructure(), item.name));
        return;
    }
}

void CSgmlStructureBuilder::OpenElement(const CSgmlTag* start, const char* warnAtClose) {
    CSgmlNode* node = NewNode();
    node->kind = 1;
    node->start = start;
    AddChild(open_.empty() ? &top_ : open_.back().node, node);
    if (static_cast<int>(open_.size()) >= kMaxDepth) {
        Warn(start->line, sgmlmsg::Named(sgmlmsg::NestingTooDeep(), start->name));
        return;
    }
    const CSgmlElement* element = start->element;
    Open open{node, start, element, false, true, warnAtClose, {}};
    if (element != nullptr) {
        inclusions_.push_back(&element->inclusions);
        exclusions_.push_back(&element->exclusions);
        open.tracking = element->contentKind == 1 && !element->IsTextOnly() && !element->IsAny() &&
                        !element->modelNames.Items().empty();
        if (open.tracking) {
            open.canEnd = sgmlmodel::FirstNames(element->model, open.expected);
        }
    }
    open_.push_back(std::move(open));
}

void CSgmlStructureBuilder::CloseElement(long line, bool atEnd) {
    Open& open = open_.back();
    const CSgmlElement* element = open.element;
    if (open.tracking && !open.canEnd) {
        Warn(line, sgmlmsg::Named(sgmlmsg::MissingContent(), open.start->name));
    }
    if (atEnd && element != nullptr && element->endMin != 'o') {
        Warn(open.start->line, sgmlmsg::Named(sgmlmsg::UnclosedElement(), open.start->name));
    }
    if (open.warnAtClose != nullptr) {
        Warn(open.start->line, sgmlmsg::Named(sgmlmsg::StartTagStructure(), open.warnAtClose));
    }
    if (element != nullptr) {
        inclusions_.pop_back();
        exclusions_.pop_back();
    }
    open_.pop_back();
}

CSgmlNode* CSgmlStructureBuilder::Finish() {
    while (!open_.empty()) {
        CloseElement(open_.back().start->line, true);
    }
    return top_.child;
}

CSgmlStructureBuilder::Decision CSgmlStructureBuilder::Decide(Open& open, const CSgmlTag& item) {
    const char* name = item.name;
    const CSgmlElement* element = open.element;
    if (element == nullptr || InAnyExclusion(name)) {
        return {Action::kClose};
    }
    const CSgmlElement* implied = nullptr;
    if (open.tracking && Expected(open, name, &implied)) {
        return implied != nullptr ? Decision{Action::kImplied, implied} : Decision{Action::kTake};
    }
    if (InAnyInclusion(name) || element->IsAny()) {
        return {Action::kTake};
    }
    if (element->IsTextOnly() || name == open.start->name) {
        return {Action::kClose};
    }
    bool inModel = element->modelNames.Contains(name);
    if (!open.tracking && inModel) {
        return {Action::kTake};
    }
    if (element->endMin != 'o') {
        return {Action::kTake, nullptr, true};
    }
    // The end tag may be left out: an element that cannot go here ends
    // this one, unless nothing open can take it and it belongs to this
    // model (then it is out of order here).
    bool outerTakes = OuterElementCanTake(name);
    if (inModel && !outerTakes) {
        return {Action::kTake, nullptr, true};
    }
    if (!outerTakes && !CanTake(element, name)) {
        Warn(item.line, sgmlmsg::Named(sgmlmsg::StartTagStructure(), name));
    }
    return {Action::kClose};
}

bool CSgmlStructureBuilder::Expected(Open& open, const char* name,
                                     const CSgmlElement** implied) const {
    // Passing over an omissible text element can change the set; that is
    // tried a bounded number of times, so a repeated group of such elements
    // cannot keep it going round.
    size_t restarts = open.element->modelNames.Items().size() + 1;
    for (;;) {
        if (std::find(open.expected.begin(), open.expected.end(), name) != open.expected.end()) {
            return true;
        }
        for (const char* candidate : open.expected) {
            const CSgmlElement* x = decls_.FindElement(candidate);
            if (x != nullptr && x->startMin == 'o' && x->modelNames.Contains(name)) {
                *implied = x;
                return true;
            }
        }
        if (open.expected.size() != 1 || restarts-- == 0) {
            return false;
        }
        const CSgmlElement* x = decls_.FindElement(open.expected.front());
        if (x == nullptr || x->startMin != 'o' || !x->modelNames.Contains(pcdata_)) {
            return false;
        }
        NameSet before = open.expected;
        Advance(open, x->name);
        if (open.expected == before) {
            return false;
        }
    }
}

void CSgmlStructureBuilder::Advance(Open& open, const char* name) const {
    if (!open.tracking) {
        return;
    }
    const SGML_GROUP* node = open.element->modelNames.Find(name);
    if (node == nullptr) {
        return;
    }
    NameSet next;
    open.canEnd = sgmlmodel::NamesAfter(open.element->model, node, next);
    open.expected = std::move(next);
}

bool CSgmlStructureBuilder::EndTagCloses(const Open& open, const char* name) const {
    const CSgmlElement* element = open.element;
    if (element != nullptr && element->IsTextOnly()) {
        return true;
    }
    const Open* parent = open_.size() >= 2 ? &open_[open_.size() - 2] : nullptr;
    bool omissibleEnd = element != nullptr && element->endMin == 'o';
    if (parent != nullptr && parent->start->name == name &&
        (!omissibleEnd || parent->element != nullptr)) {
        return true;
    }
    return omissibleEnd && OnOpenStack(name);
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
                       [name](const Open& o) { return o.start->name == name; });
}

bool CSgmlStructureBuilder::OuterElementCanTake(const char* name) const {
    return std::any_of(open_.rbegin() + 1, open_.rend(),
                       [this, name](const Open& o) { return CanTake(o.element, name); });
}

bool CSgmlStructureBuilder::CanTake(const CSgmlElement* element, const char* name) const {
    if (element == nullptr) {
        return false;
    }
    if (element->modelNames.Contains(name) || element->IsAny()) {
        return true;
    }
    for (const SGML_GROUP* item : element->modelNames.Items()) {
        if (item->kind != kSgmlGroupName) {
            continue;
        }
        const CSgmlElement* x = decls_.FindElement(item->text);
        if (x != nullptr && x->startMin == 'o' && x->modelNames.Contains(name)) {
            return true;
        }
    }
    return false;
}
