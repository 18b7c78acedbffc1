// Turns the items of a document instance, fed one at a time in file order,
// into a tree of elements. Omitted start and end tags are inferred from the
// element declarations (tag minimization, content models, inclusions and
// exclusions); what does not fit stays in the tree and is reported as a
// counted structure warning with the line of its tag. No item is rejected,
// and no item is kept beyond the node that holds it.
#pragma once

#include <deque>
#include <vector>

#include "lib/sgml/sgmlContentModel.h"
#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlItems.h"
#include "lib/sgml/sgmlLog.h"

class CSgmlStructureBuilder {
  public:
    // Nesting deeper than this is not descended into: a deeper start tag
    // becomes an empty element and a counted warning, so a hostile document
    // cannot grow the open-element stack without end.
    static constexpr int kMaxDepth = 1000;

    CSgmlStructureBuilder(const CSgmlDeclarations& decls, CSgmlNamePool& names, CSgmlLog& log,
                          std::deque<CSgmlNode>& nodes, std::deque<CSgmlTag>& tags);

    // Starts a new tree.
    void Reset();
    // Takes the next item: a start tag, an end tag or a data run.
    void Add(const CSgmlTag& item);
    // Closes what is still open; the first top-level node (siblings
    // follow), null when nothing was added.
    CSgmlNode* Finish();

  private:
    enum class Action { kTake, kClose, kImplied };
    struct Decision {
        Action action = Action::kTake;
        const CSgmlElement* implied = nullptr;
        bool warn = false;  // the element is taken but does not belong here
    };
    struct Open {
        CSgmlNode* node;
        const CSgmlTag* start;
        const CSgmlElement* element;
        bool tracking;  // the order of children is followed in `expected`
        bool canEnd;    // the model may end after the children so far
        const char* warnAtClose;
        sgmlmodel::NameSet expected;
    };
    using NameSet = sgmlmodel::NameSet;

    void AddStartTag(const CSgmlTag& item);
    void AddEndTag(const CSgmlTag& item);
    void StartRoot(const CSgmlTag& item);
    void OpenElement(const CSgmlTag* start, const char* warnAtClose);
    void CloseElement(long line, bool atEnd);
    Decision Decide(Open& open, const CSgmlTag& item);
    bool EndTagCloses(const Open& open, const char* name) const;
    bool Expected(Open& open, const char* name, const CSgmlElement** implied) const;
    void Advance(Open& open, const char* name) const;
    bool InAnyExclusion(const char* name) const;
    bool InAnyInclusion(const char* name) const;
    bool OnOpenStack(const char* name) const;
    bool OuterElementCanTake(const char* name) const;
    bool CanTake(const CSgmlElement* element, const char* name) const;
    void Warn(long line, const std::string& text);

    CSgmlNode* NewNode();
    const CSgmlTag* Keep(const CSgmlTag& item);
    const CSgmlTag* Implied(const CSgmlElement* element, const char* name, const CSgmlTag& at);
    static void AddChild(CSgmlNode* parent, CSgmlNode* child);

    const CSgmlDeclarations& decls_;
    CSgmlNamePool& names_;
    CSgmlLog& log_;
    std::deque<CSgmlNode>& nodes_;
    std::deque<CSgmlTag>& tags_;
    const char* pcdata_;
    const char* doctype_ = nullptr;
    bool rootStarted_ = false;
    CSgmlNode top_;
    std::vector<Open> open_;
    std::vector<const CModelindex*> inclusions_;
    std::vector<const CModelindex*> exclusions_;
};
