// Turns the item list of a document instance into a tree of elements.
// Omitted start and end tags are inferred from the element declarations (tag
// minimization, content models, inclusions and exclusions); what does not
// fit stays in the tree and is reported as a counted structure warning. No
// item is rejected.
#pragma once

#include <deque>
#include <vector>

#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlItems.h"
#include "lib/sgml/sgmlLog.h"

class CSgmlStructureBuilder {
  public:
    // Nesting deeper than this is not descended into: a deeper start tag
    // becomes an empty element and a counted warning, so a hostile document
    // cannot exhaust the stack.
    static constexpr int kMaxDepth = 1000;

    CSgmlStructureBuilder(std::vector<CSgmlTag>& items, const CSgmlDeclarations& decls,
                          CSgmlNamePool& names, CSgmlLog& log, std::deque<CSgmlNode>& nodes,
                          std::deque<CSgmlTag>& impliedTags);

    // The first top-level node (siblings follow), null for an empty list.
    CSgmlNode* Build();

  private:
    enum class Action { kTake, kClose, kImplied };
    struct Decision {
        Action action = Action::kTake;
        const CSgmlElement* implied = nullptr;
        bool warnAfter = false;
    };
    using NameSet = std::vector<const char*>;

    CSgmlNode* BuildElement(const CSgmlTag* start, bool fromItem, int depth);
    Decision DecideRequired(const CSgmlTag* start, const char* name, NameSet& expected);
    Decision DecideOmissible(const CSgmlTag* start, const char* name, NameSet& expected);
    Decision Trial(const CSgmlElement* element, const char* name, NameSet& expected);
    const CSgmlElement* ImpliedFor(const char* name, const NameSet& expected) const;
    bool InAnyExclusion(const char* name) const;
    bool InAnyInclusion(const char* name) const;
    bool OnOpenStack(const char* name) const;
    bool OpenElementCanTake(const char* name) const;
    bool CanTake(const CSgmlElement* element, const char* name) const;

    static const SGML_GROUP* TopMembers(const CSgmlElement* element);
    static void AddName(NameSet& set, const char* name);
    static void FirstNames(const SGML_GROUP* member, NameSet& out);
    void InitExpected(const CSgmlElement* element, NameSet& out) const;
    void AfterChild(const CSgmlElement* element, const char* name, NameSet& out) const;

    CSgmlNode* NewNode();
    const CSgmlTag* Implied(const CSgmlElement* element, const char* name, long offset);
    static void AddChild(CSgmlNode* parent, CSgmlNode* child);

    std::vector<CSgmlTag>& items_;
    const CSgmlDeclarations& decls_;
    CSgmlNamePool& names_;
    CSgmlLog& log_;
    std::deque<CSgmlNode>& nodes_;
    std::deque<CSgmlTag>& implied_;
    const char* pcdata_;
    size_t pos_ = 0;
    std::vector<const CSgmlTag*> open_;
    std::vector<const CModelindex*> inclusions_;
    std::vector<const CModelindex*> exclusions_;
};
