// Turns the items of a document instance, fed one at a time in file order,
// into a tree of elements. Omitted start and end tags are inferred from the
// element declarations (tag minimization, content models, inclusions and
// exclusions) as OpenSP's onsgmls infers them, and where a document breaks
// its declarations the tree is the one onsgmls recovers: a tag or text that
// no inferred tags make fit stays where it stands (or where the start tag
// of one missing element would let it begin) and is reported as a counted
// structure warning with its line. No item is rejected, and none is kept:
// the tree goes out as events into CSgmlStructure.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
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
    // An element that a null end tag ends is open.
    bool NullEndTagOpen() const { return netOpen_ > 0; }

  private:
    // A place in a content model: the tokens that may come next, whether
    // the model may end there, the token that must come next (null when
    // none or a choice) and whether text may come.
    struct ModelState {
        sgmlmodel::Transitions expected;
        bool canEnd = true;
        const SGML_GROUP* required = nullptr;
        bool text = false;
        // The states after the elements met here so far, by name: a
        // document meets the same few again and again.
        mutable std::vector<std::pair<const char*, const ModelState*>> after;
    };
    struct StateKey {
        const void* at;  // the element (its first state) or a token
        uint64_t done;   // members of the "&" groups around the token that have come
        bool operator==(const StateKey& other) const {
            return at == other.at && done == other.done;
        }
    };
    struct StateKeyHash {
        size_t operator()(const StateKey& key) const {
            return std::hash<const void*>()(key.at) ^ std::hash<uint64_t>()(key.done << 1);
        }
    };
    // What an element's content is, as far as placing items in it goes.
    enum class Content : uint8_t {
        kModel,  // a content model followed through its states
        kText,   // #PCDATA alone, CDATA or RCDATA: text and no elements
        kAny,    // ANY, an undeclared element or an unknown model: anything
        kEmpty   // EMPTY: ends with its start tag
    };
    struct Open {
        const char* name;
        const CSgmlElement* element;
        long line;                // of the start tag
        const ModelState* state;  // kModel only
        Content content;
        bool inclusions = false;  // its inclusions and exclusions are on the lists
        bool net = false;         // a null end tag ends it
        // How many open elements, this one and those right inside each other
        // below it, are of its type at the same place in its model and have
        // no exceptions: a trial that ends one of them ends them all, so it
        // passes a deep run of them in one step.
        size_t run = 1;
    };
    // An element, or the document itself below the document element, as a
    // place where items go.
    struct Place {
        const char* name = nullptr;
        const CSgmlElement* element = nullptr;
        const ModelState* state = nullptr;
        Content content = Content::kAny;
        bool document = false;
        bool rootTaken = false;  // the document: its element has begun
    };
    // A trial run of inferred tags from the open elements, kept apart until
    // it leads somewhere the item fits: the innermost open elements it ends
    // and the elements it opens, in order.
    struct Step {
        const char* name;  // null: the innermost elements end
        const CSgmlElement* element;
        const SGML_GROUP* token;  // the token of the element's model it takes
        size_t ends;              // how many elements end
    };
    struct Trial {
        size_t depth = 0;  // open elements not ended
        bool topMoved = false;
        const ModelState* topState = nullptr;  // of open_[depth - 1] when moved
        bool rootTaken = false;
        size_t exceptions = 0;  // entries of the exception lists still in force
        size_t starts = 0;      // start tags inferred
        std::vector<Open> added;
        std::vector<Step> steps;
    };

    void AddStartTag(const CSgmlTag& item);
    void AddEndTag(const CSgmlTag& item);
    void AddNullEndTag(const CSgmlTag& item);
    void AddData(const CSgmlTag& item);
    // Places a start tag that no inferred tags make fit.
    void AddMisplacedStartTag(const CSgmlTag& item);
    // Opens the element of the start tag, or an implied one (its
    // declaration may be null) where the item begins; moves the place
    // around it on in its model first when moves is set.
    void OpenElement(const CSgmlTag& item, bool moves, const char* impliedName = nullptr,
                     const CSgmlElement* impliedElement = nullptr);
    // Closes the innermost element at the item (its end tag when end is
    // set; null at the end of the instance).
    void CloseElement(const CSgmlTag* item, bool end);
    // Works out the innermost open element's run after it opened or its
    // place in its model moved.
    void UpdateRun();

    Trial& BeginTrial();
    Place Top(const Trial& trial) const;
    // Infers one tag: the end of the innermost element when its content is
    // complete and its end tag may be left out, else the start of the
    // element its model requires next. False when neither applies.
    bool InferTag(Trial& trial);
    void EndInTrial(Trial& trial);
    // Applies the trial's steps to the open elements.
    void Commit(const Trial& trial, const CSgmlTag& item);
    // The one element whose start tag, if it were there, would let the
    // item's element begin here: null when there is none, or more than one
    // (then *several is set).
    const CSgmlElement* MissingStart(const Trial& trial, const char* name, bool* several);

    Content ContentOf(const CSgmlElement* element) const;
    bool Accepts(const Place& place, const char* name) const;
    static bool AcceptsText(const Place& place);
    static bool TakesText(Content content, const ModelState* state);
    bool Finished(const Place& place) const;
    static bool EndOmissible(const Place& place);
    // The state once the named element has come (unchanged when the state
    // does not take it).
    const ModelState* StateAfter(const CSgmlElement* element, const ModelState* state,
                                 const char* name);
    // The state once the token has come after the state.
    const ModelState* Move(const CSgmlElement* element, const ModelState* state,
                           const SGML_GROUP* token);
    // The states are the same for every element of a type; each is worked
    // out once per parse.
    const ModelState* StartState(const CSgmlElement* element);
    const ModelState* NodeState(const CSgmlElement* element, const SGML_GROUP* node, uint64_t done);
    // The name is in an exception group (exclusions or inclusions) of an
    // element open in the trial.
    bool InExceptions(const Trial& trial, const char* name, CModelindex CSgmlElement::*group) const;
    bool Excluded(const Trial& trial, const char* name) const;
    bool Included(const Trial& trial, const char* name) const;
    bool OnOpenStack(const char* name) const;
    void Warn(long line, const std::string& text);

    const CSgmlDeclarations& decls_;
    CSgmlNamePool& names_;
    CSgmlLog& log_;
    CSgmlStructure& structure_;
    const char* pcdata_;
    const char* doctype_ = nullptr;
    bool instanceStarted_ = false;
    bool rootTaken_ = false;  // the document element has begun where it belongs
    int netOpen_ = 0;
    // Text was reported where it may not go, and no element has begun or
    // ended since: onsgmls takes more such text as it comes, without
    // inferring tags for it or reporting it again.
    bool textRecovering_ = false;
    long lastOffset_ = 0;
    std::vector<Open> open_;
    std::vector<const CModelindex*> inclusions_;
    std::vector<const CModelindex*> exclusions_;
    std::unordered_map<StateKey, ModelState, StateKeyHash> states_;
    Trial trial_;
};
