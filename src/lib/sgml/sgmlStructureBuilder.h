// Turns the items of a document instance, fed one at a time in file order,
// into a tree of elements. Omitted start and end tags are inferred from the
// element declarations (tag minimization, content models, inclusions and
// exclusions); what does not fit stays in the tree and is reported as a
// counted structure warning with the line of its tag. No item is rejected,
// and none is kept: the tree goes out as events into CSgmlStructure.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "lib/sgml/sgmlContentModel.h"
#include "lib/sgml/sgmlDeclarations.h"
#include "lib/sgml/sgmlItems.h"
#include "lib/sgml/sgmlLog.h"
#include "lib/sgml/sgmlStructure.h"

class CSgmlStructureBuilder {
  public:
    // Nesting deeper than this is not descended into: a deeper start tag
    // becomes an empty element and a counted warning, so a hostile document
    // cannot grow the open-element stack without end.
    static constexpr int kMaxDepth = 1 << 16;

    CSgmlStructureBuilder(const CSgmlDeclarations& decls, CSgmlNamePool& names, CSgmlLog& log,
                          CSgmlStructure& structure);

    // Starts a new tree.
    void Reset();
    // Takes the next item: a start tag, an end tag or a data run.
    // A start or end tag without a name ("<>", "</>") is one of the open
    // element (the document element when none is open).
    void Add(const CSgmlTag& item);
    // Closes what is still open.
    void Finish();

  private:
    enum class Action { kTake, kClose, kImplied };
    struct Decision {
        Action action = Action::kTake;
        const CSgmlElement* implied = nullptr;
        bool warn = false;  // the element is taken but does not belong here
    };
    using NameSet = sgmlmodel::NameSet;
    // A place in a content model: the names that may come next and whether
    // the model may end there.
    struct ModelState {
        NameSet expected;
        bool canEnd = true;
    };
    struct Open {
        const char* name;
        const CSgmlElement* element;
        long line;                // of the start tag
        const ModelState* state;  // null: the order of children is not followed
        const char* warnAtClose;
        bool inclusions = false;  // its inclusions and exclusions are on the lists
    };

    void AddStartTag(const CSgmlTag& item);
    void AddEndTag(const CSgmlTag& item);
    void StartRoot(const CSgmlTag& item);
    // Opens the element of the start tag, or an implied one (its
    // declaration may be null) where the item begins.
    void OpenElement(const CSgmlTag& item, const char* warnAtClose,
                     const char* impliedName = nullptr,
                     const CSgmlElement* impliedElement = nullptr);
    // Closes the innermost element at the item (its end tag when end is
    // set; null at the end of the instance).
    void CloseElement(const CSgmlTag* item, bool end);
    Decision Decide(Open& open, const CSgmlTag& item);
    bool EndTagCloses(const Open& open, const char* name) const;
    bool Expected(Open& open, const char* name, const CSgmlElement** implied);
    void Advance(Open& open, const char* name);
    // The states are the same for every element of a type; each is worked
    // out once per parse.
    const ModelState* StartState(const CSgmlElement* element);
    const ModelState* StateAfter(const CSgmlElement* element, const SGML_GROUP* node);
    bool InAnyExclusion(const char* name) const;
    bool InAnyInclusion(const char* name) const;
    bool OnOpenStack(const char* name) const;
    bool OuterElementCanTake(const char* name) const;
    bool CanTake(const CSgmlElement* element, const char* name) const;
    void Warn(long line, const std::string& text);

    const CSgmlDeclarations& decls_;
    CSgmlNamePool& names_;
    CSgmlLog& log_;
    CSgmlStructure& structure_;
    const char* pcdata_;
    const char* doctype_ = nullptr;
    bool rootStarted_ = false;
    long lastOffset_ = 0;
    std::vector<Open> open_;
    std::vector<const CModelindex*> inclusions_;
    std::vector<const CModelindex*> exclusions_;
    std::unordered_map<const void*, ModelState> states_;  // by element or model node
};
