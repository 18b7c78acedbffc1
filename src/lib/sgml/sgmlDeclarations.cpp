/*
 * Stores what the declaration parser finds and owns the model nodes, exceptions and copied strings
 * it is built from. Entity names go through the name pool, so a lookup first turns a spelling into
 * the pool's pointer and then asks the container. Nodes are made one at a time, chained into lists
 * and wrapped in groups; elements keep pointing into the finished tree, so node pointers hold
 * until Discard.
 */
#include "lib/sgml/sgmlDeclarations.h"

#include <utility>

CSgmlDeclarations::CSgmlDeclarations(CSgmlNamePool& names) : names_(names) {}

void CSgmlDeclarations::SetTagTables(std::function<bool(const char*)> translate,
                                     std::function<bool(const char*)> ignore) {
    isTranslate_ = std::move(translate);
    isIgnore_ = std::move(ignore);
}

bool CSgmlDeclarations::SetDoctype(std::string_view name, std::string_view externalId) {
    if (name.size() > kMaxDoctypeName) {
        return false;
    }
    doctypeName_ = name;
    doctypeExternalId_ = externalId;
    return true;
}

int CSgmlDeclarations::DeclareEntity(SgmlEntityKind kind, std::string_view name,
                                     SgmlEntityType type, std::string text, std::string baseDir) {
    CSgmlEntity entity;
    entity.name = names_.Intern(name);
    entity.text = std::move(text);
    entity.declKind = kind;
    entity.type = type;
    entity.baseDir = std::move(baseDir);
    CSgmlEntContainer& container = kind == kSgmlParamEntity ? paramEntities_ : generalEntities_;
    return container.Declare(std::move(entity));
}

const CSgmlEntity* CSgmlDeclarations::FindParamEntity(std::string_view reference) const {
    if (!reference.empty() && reference.front() == '%') {
        reference.remove_prefix(1);
    }
    if (!reference.empty() && (reference.back() == ';' || reference.back() == '\n')) {
        reference.remove_suffix(1);
    }
    // DeclareEntity interns each name it stores, so a name the pool does not hold cannot be a
    // declared entity. "%abc;" is looked up as "abc".
    const char* name = names_.Find(reference);
    return name == nullptr ? nullptr : paramEntities_.Find(name);
}

void CSgmlDeclarations::DeclareElements(const SGML_GROUP* elementType, int minCode, int contentKind,
                                        int declaredContent, const SGML_GROUP* model) {
    // Both tables are indexed by minCode: 3 gives '-' for the start tag and 'o' for the end tag,
    // and 0 leaves both at zero.
    static constexpr char kStart[] = {0, '-', 'o', '-', 'o'};
    static constexpr char kEnd[] = {0, '-', '-', 'o', 'o'};
    if (elementType == nullptr || minCode < 0 || minCode > 4) {
        return;
    }
    const SGML_GROUP* members =
        elementType->kind == kSgmlGroupGroup ? elementType->child : elementType;
    // Exceptions are read from the model whatever contentKind is, so they apply even to an element
    // that keeps no model.
    const SGML_EXCEPTIONS* exceptions = model != nullptr ? model->exceptions : nullptr;
    for (const SGML_GROUP* m = members; m != nullptr; m = m->next) {
        if (m->kind != kSgmlGroupName || m->text == nullptr) {
            continue;
        }
        CSgmlElement* element = elements_.Declare(m->text);
        if (element == nullptr) {
            continue;
        }
        element->startMin = kStart[minCode];
        element->endMin = kEnd[minCode];
        element->contentKind = contentKind;
        element->declared = contentKind == 0 ? declaredContent : 0;
        element->model = contentKind == 1 ? model : nullptr;
        if (element->model != nullptr) {
            element->modelNames.Build(element->model);
        }
        if (exceptions != nullptr) {
            element->exclusions.Build(exceptions->exclusion);
            element->inclusions.Build(exceptions->inclusion);
        }
        if (isTranslate_ && isTranslate_(element->name)) {
            element->flags |= kSgmlElemTranslate;
        }
        if (isIgnore_ && isIgnore_(element->name)) {
            element->flags |= kSgmlElemIgnore;
        }
    }
}

const CSgmlElement* CSgmlDeclarations::FindElement(const char* internedName) const {
    return elements_.Find(internedName);
}

SGML_GROUP* CSgmlDeclarations::NewNode(int kind, int level, const char* text) {
    SGML_GROUP* node = &nodes_.emplace_back();
    node->kind = kind;
    node->level = level;
    node->text = text;
    node->last = node;
    return node;
}

SGML_GROUP* CSgmlDeclarations::Append(SGML_GROUP* list, SGML_GROUP* node) {
    if (list == nullptr) {
        return node;
    }
    if (node == nullptr) {
        return list;
    }
    // Only the first node's last is kept current, so list must be the head. A node that brought
    // followers would lose them at the next append, as last would name it and not its tail.
    list->last->next = node;
    list->last = node;
    return list;
}

SGML_GROUP* CSgmlDeclarations::NewGroup(SGML_GROUP* list, int level) {
    SGML_GROUP* group = NewNode(kSgmlGroupGroup, level);
    group->child = list;
    // Only members already in the list get their parent; one appended later would have none.
    for (SGML_GROUP* m = list; m != nullptr; m = m->next) {
        m->parent = group;
    }
    return group;
}

SGML_EXCEPTIONS* CSgmlDeclarations::NewExceptions(SGML_GROUP* exclusion, SGML_GROUP* inclusion) {
    SGML_EXCEPTIONS* e = &exceptions_.emplace_back();
    e->exclusion = exclusion;
    e->inclusion = inclusion;
    return e;
}

const char* CSgmlDeclarations::CopyString(std::string text) {
    return strings_.emplace_back(std::move(text)).c_str();
}

bool CSgmlDeclarations::ChargeExpansion(size_t bytes) {
    // Comparing with what is left cannot overflow, as the used amount never exceeds the budget. A
    // refused request uses up the rest: with 100 bytes left, asking for 101 fails, and so does
    // asking for 1 afterwards.
    if (bytes > kExpansionBudget - expansionUsed_) {
        expansionUsed_ = kExpansionBudget;
        return false;
    }
    expansionUsed_ += bytes;
    return true;
}

// Elements point to nodes, so both are dropped together. The document type name, the tag tables
// and the used budget stay.
void CSgmlDeclarations::Discard() {
    paramEntities_.Clear();
    generalEntities_.Clear();
    elements_.Clear();
    nodes_.clear();
    exceptions_.clear();
    strings_.clear();
}
