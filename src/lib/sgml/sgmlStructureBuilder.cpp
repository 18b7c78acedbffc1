#include "lib/sgml/sgmlStructureBuilder.h"

#include <algorithm>
#include <string>

#include "lib/sgml/sgmlMessages.h"

CSgmlStructureBuilder::CSgmlStructureBuilder(const CSgmlDeclarations& decls, CSgmlNamePool& names,
                                             CSgmlLog& log, CSgmlStructure& structure)
    : decls_(decls),
      names_(names),
      log_(log),
      structure_(structure),
      pcdata_(names.Intern("#PCDATA")) {}

void CSgmlStructureBuilder::Reset() {
    const std::string& doctype = decls_.DoctypeName();
    doctype_ = doctype.empty() ? nullptr : names_.Intern(doctype);
    rootStarted_ = false;
    lastOffset_ = 0;
    open_.clear();
    inclusions_.clear();
    exclusions_.clear();
    states_.clear();
}

const CSgmlStructureBuilder::ModelState* CSgmlStructureBuilder::StartState(
    const CSgmlElement* element) {
    auto [it, added] = states_.try_emplace(element);
    if (added) {
        it->second.canEnd = sgmlmodel::FirstNames(element->model, it->second.expected);
    }
    return &it->second;
}

const CSgmlStructureBuilder::ModelState* CSgmlStructureBuilder::StateAfter(
    const CSgmlElement* element, const SGML_GROUP* node) {
    auto [it, added] = states_.try_emplace(node);
    if (added) {
        it->second.canEnd = sgmlmodel::NamesAfter(element->model, node, it->second.expected);
    }
    return &it->second;
}

void CSgmlStructureBuilder::Warn(long line, const std::string& text) {
    log_.StructureWarning(sgmlmsg::AtLine(sgmlmsg::DocumentName(), line) + text);
}

void CSgmlStructureBuilder::Add(const CSgmlTag& given) {
    CSgmlTag item = given;
    lastOffset_ = item.offset;
    const bool tag = item.kind == kSgmlStartTag || item.kind == kSgmlEndTag;
    if (tag && item.name == nullptr) {
        item.name = !open_.empty() ? open_.back().name : doctype_;
        item.element = item.name != nullptr ? decls_.FindElement(item.name) : nullptr;
        if (item.name == nullptr) {
            return;
        }
    }
    if (item.kind == kSgmlStartTag) {
        AddStartTag(item);
    } else if (item.kind == kSgmlEndTag) {
        AddEndTag(item);
    } else if (item.kind == kSgmlData) {
        if (open_.empty() && !item.blank) {
            Warn(item.line,
                 sgmlmsg::DataOutside() + std::to_string(item.offset) + sgmlmsg::ByteSuffix());
            if (!rootStarted_ && doctype_ != nullptr) {
                // Text before the document element: its start tag is
                // implied there, as onsgmls reads it.
                rootStarted_ = true;
                OpenElement(item, nullptr, doctype_, decls_.FindElement(doctype_));
            }
        }
        structure_.Leaf(item.offset, item.length, false);
    }
}

void CSgmlStructureBuilder::StartRoot(const CSgmlTag& item) {
    rootStarted_ = true;
    if (doctype_ == nullptr || item.name == doctype_) {
        OpenElement(item, nullptr);
        return;
    }
    OpenElement(item, nullptr, doctype_, decls_.FindElement(doctype_));
    AddStartTag(item);
}

void CSgmlStructureBuilder::AddStartTag(const CSgmlTag& item) {
    if (open_.empty()) {
        if (!rootStarted_) {
            StartRoot(item);
        } else {
            OpenElement(item, nullptr);
        }
        return;
    }
    for (;;) {
        Open& open = open_.back();
        Decision decision = Decide(open, item);
        if (decision.action == Action::kClose) {
            CloseElement(&item, false);
            if (open_.empty()) {
                OpenElement(item, nullptr);
                return;
            }
            continue;
        }
        if (decision.action == Action::kImplied) {
            Advance(open, decision.implied->name);
            OpenElement(item, nullptr, decision.implied->name, decision.implied);
            continue;
        }
        Advance(open, item.name);
        OpenElement(item, decision.warn ? item.name : nullptr);
        return;
    }
}

void CSgmlStructureBuilder::AddEndTag(const CSgmlTag& item) {
    while (!open_.empty()) {
        Open& open = open_.back();
        if (item.name == open.name) {
            CloseElement(&item, true);
            return;
        }
        if (EndTagCloses(open, item.name)) {
            CloseElement(&item, false);
            continue;
        }
        structure_.Leaf(item.offset, item.length, true);
        Warn(item.line, sgmlmsg::Named(sgmlmsg::EndTagStructure(), item.name));
        return;
    }
}

void CSgmlStructureBuilder::OpenElement(const CSgmlTag& item, const char* warnAtClose,
                                        const char* impliedName,
                                        const CSgmlElement* impliedElement) {
    // An implied start tag takes no bytes; it sits where the item that
    // implied it begins, so the ranges around it stay adjacent.
    const bool implied = impliedName != nullptr;
    const char* name = implied ? impliedName : item.name;
    const CSgmlElement* element = implied ? impliedElement : item.element;
    structure_.Open(name, element, item.offset, implied ? 0 : item.length, implied);
    if (static_cast<int>(open_.size()) >= kMaxDepth) {
        Warn(item.line, sgmlmsg::Named(sgmlmsg::NestingTooDeep(), name));
        structure_.Close(item.offset, 0, true);
        return;
    }
    Open open{name, element, item.line, nullptr, warnAtClose};
    if (element != nullptr) {
        // Only elements with exceptions go on the lists, which every start
        // tag looks through: deep nesting stays linear.
        open.inclusions =
            !element->inclusions.Items().empty() || !element->exclusions.Items().empty();
        if (open.inclusions) {
            inclusions_.push_back(&element->inclusions);
            exclusions_.push_back(&element->exclusions);
        }
        if (element->contentKind == 1 && !element->IsTextOnly() && !element->IsAny() &&
            !element->modelNames.Items().empty()) {
            open.state = StartState(element);
        }
    }
    open_.push_back(open);
}

void CSgmlStructureBuilder::CloseElement(const CSgmlTag* item, bool end) {
    Open& open = open_.back();
    const CSgmlElement* element = open.element;
    if (open.state != nullptr && !open.state->canEnd) {
        Warn(item != nullptr ? item->line : open.line,
             sgmlmsg::Named(sgmlmsg::MissingContent(), open.name));
    }
    if (item == nullptr && element != nullptr && element->endMin != 'o') {
        Warn(open.line, sgmlmsg::Named(sgmlmsg::UnclosedElement(), open.name));
    }
    if (open.warnAtClose != nullptr) {
        Warn(open.line, sgmlmsg::Named(sgmlmsg::StartTagStructure(), open.warnAtClose));
    }
    if (end) {
        structure_.Close(item->offset, item->length, false);
    } else {
        structure_.Close(item != nullptr ? item->offset : lastOffset_, 0, true);
    }
    if (open.inclusions) {
        inclusions_.pop_back();
        exclusions_.pop_back();
    }
    open_.pop_back();
}

void CSgmlStructureBuilder::Finish() {
    while (!open_.empty()) {
        CloseElement(nullptr, false);
    }
}

CSgmlStructureBuilder::Decision CSgmlStructureBuilder::Decide(Open& open, const CSgmlTag& item) {
    const char* name = item.name;
    const CSgmlElement* element = open.element;
    // Declared content (EMPTY, CDATA, RCDATA) has no elements in it, and the
    // inclusions of an outer element do not reach into it.
    if (element == nullptr || element->contentKind == 0) {
        return {Action::kClose};
    }
    if (InAnyExclusion(name)) {
        // An excluded element ends elements whose end tag may be left out;
        // one whose end tag must be given keeps it, with a warning.
        return element->endMin == 'o' ? Decision{Action::kClose}
                                      : Decision{Action::kTake, nullptr, true};
    }
    const CSgmlElement* implied = nullptr;
    if (open.state != nullptr && Expected(open, name, &implied)) {
        return implied != nullptr ? Decision{Action::kImplied, implied} : Decision{Action::kTake};
    }
    if (InAnyInclusion(name) || element->IsAny()) {
        return {Action::kTake};
    }
    if (element->IsTextOnly() || (name == open.name && element->endMin == 'o')) {
        return {Action::kClose};
    }
    bool inModel = element->modelNames.Contains(name);
    if (open.state == nullptr && inModel) {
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

bool CSgmlStructureBuilder::Expected(Open& open, const char* name, const CSgmlElement** implied) {
    // Passing over an omissible text element can change the set; that is
    // tried a bounded number of times, so a repeated group of such elements
    // cannot keep it going round.
    size_t restarts = open.element->modelNames.Items().size() + 1;
    for (;;) {
        const NameSet& expected = open.state->expected;
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) {
            return true;
        }
        for (const char* candidate : expected) {
            const CSgmlElement* x = decls_.FindElement(candidate);
            if (x != nullptr && x->startMin == 'o' && x->modelNames.Contains(name)) {
                *implied = x;
                return true;
            }
        }
        if (expected.size() != 1 || restarts-- == 0) {
            return false;
        }
        const CSgmlElement* x = decls_.FindElement(expected.front());
        if (x == nullptr || x->startMin != 'o' || !x->modelNames.Contains(pcdata_)) {
            return false;
        }
        const ModelState* before = open.state;
        Advance(open, x->name);
        if (open.state->expected == before->expected) {
            return false;
        }
    }
}

void CSgmlStructureBuilder::Advance(Open& open, const char* name) {
    if (open.state == nullptr) {
        return;
    }
    const SGML_GROUP* node = open.element->modelNames.Find(name);
    if (node != nullptr) {
        open.state = StateAfter(open.element, node);
    }
}

bool CSgmlStructureBuilder::EndTagCloses(const Open& open, const char* name) const {
    const CSgmlElement* element = open.element;
    if (element != nullptr && element->IsTextOnly()) {
        return true;
    }
    const Open* parent = open_.size() >= 2 ? &open_[open_.size() - 2] : nullptr;
    bool omissibleEnd = element != nullptr && element->endMin == 'o';
    if (parent != nullptr && parent->name == name &&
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
                       [name](const Open& o) { return o.name == name; });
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
