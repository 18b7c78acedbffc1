/*
 * Places each tag and text run in the tree by tracking the open elements and, for those with a
 * content model, a cached state of what may come next. Add hands an item to the handler for its
 * kind. Start tags and text are tested against a trial, where InferTag ends and opens elements
 * without touching the real stack; once the item fits, Commit replays the steps through
 * CloseElement and OpenElement, which change the stack and write the events. All trials share
 * trial_, so BeginTrial discards the previous one. Reset comes before the first Add, and Finish
 * after the last.
 */
#include "lib/sgml/sgmlStructureBuilder.h"

#include <algorithm>
#include <string>

#include "lib/sgml/sgmlMessages.h"

namespace {

// Implied start tags one item may call for in a row; a model that keeps
// requiring an element whose model requires it again stops there.
constexpr size_t kMaxImplied = 32;

// The token of that name among those that may come next, or null.
const SGML_GROUP* TokenOf(const sgmlmodel::Transitions& next, const char* name) {
    // Compares pointers, not characters, so the name must be interned in the same pool as the
    // model's names. Where two tokens share a name, the first is taken.
    auto it = std::find_if(next.tokens.begin(), next.tokens.end(),
                           [name](const SGML_GROUP* node) { return node->text == name; });
    return it != next.tokens.end() ? *it : nullptr;
}

}  // namespace

CSgmlStructureBuilder::CSgmlStructureBuilder(const CSgmlDeclarations& decls, CSgmlNamePool& names,
                                             CSgmlLog& log, CSgmlStructure& structure)
    : decls_(decls),
      names_(names),
      log_(log),
      structure_(structure),
      pcdata_(names.Intern("#PCDATA")) {}

void CSgmlStructureBuilder::Reset() {
    const std::string& doctype = decls_.DoctypeName();
    // Null means that no document type name is known: Accepts then lets an element of any name be
    // the document element, and InferTag has none to infer.
    doctype_ = doctype.empty() ? nullptr : names_.Intern(doctype);
    instanceStarted_ = false;
    rootTaken_ = false;
    textRecovering_ = false;
    netOpen_ = 0;
    lastOffset_ = 0;
    // The open elements point into states_, so the two have to be emptied together.
    open_.clear();
    inclusions_.clear();
    exclusions_.clear();
    states_.clear();
}

const CSgmlStructureBuilder::ModelState* CSgmlStructureBuilder::StartState(
    const CSgmlElement* element) {
    // The map's nodes stay where they are when it grows, so the pointers handed out here remain
    // valid until Reset clears it. The element's own address stands for the place before its first
    // token.
    auto [it, added] = states_.try_emplace(StateKey{element, 0});
    if (added) {
        ModelState& state = it->second;
        state.canEnd = sgmlmodel::FirstNames(element->model, state.expected);
        state.required = sgmlmodel::RequiredFirst(element->model);
        // Looks at the names of the whole model, not at this place in it: a model that mentions
        // #PCDATA somewhere takes text in each of its states.
        state.text = element->modelNames.Contains(pcdata_);
    }
    return &it->second;
}

const CSgmlStructureBuilder::ModelState* CSgmlStructureBuilder::NodeState(
    const CSgmlElement* element, const SGML_GROUP* node, uint64_t done) {
    // The token alone does not fix the state. In (a & b & c), b may come after a or after c; the
    // token is the same, but c is still to come in the first case and a in the second, and done
    // tells them apart.
    auto [it, added] = states_.try_emplace(StateKey{node, done});
    if (added) {
        ModelState& state = it->second;
        state.canEnd = sgmlmodel::NamesAfter(element->model, node, done, state.expected);
        state.required = sgmlmodel::RequiredAfter(element->model, node, done);
        state.text = element->modelNames.Contains(pcdata_);
    }
    return &it->second;
}

const CSgmlStructureBuilder::ModelState* CSgmlStructureBuilder::StateAfter(
    const CSgmlElement* element, const ModelState* state, const char* name) {
    // A short list searched in order; a hit saves both the token search and the lookup in states_.
    for (const auto& [met, next] : state->after) {
        if (met == name) {
            return next;
        }
    }
    const SGML_GROUP* node = TokenOf(state->expected, name);
    // A name the state does not expect is remembered as well, with the state itself as its
    // successor.
    const ModelState* next = node != nullptr ? Move(element, state, node) : state;
    state->after.emplace_back(name, next);
    return next;
}

const CSgmlStructureBuilder::ModelState* CSgmlStructureBuilder::Move(const CSgmlElement* element,
                                                                     const ModelState* state,
                                                                     const SGML_GROUP* token) {
    // The token is one of those the state expects.
    const sgmlmodel::Transitions& next = state->expected;
    // tokens and done run in parallel, so the token's position gives its done value. A token from
    // another state would not be found, and the index would lie past the end.
    const size_t index =
        std::find(next.tokens.begin(), next.tokens.end(), token) - next.tokens.begin();
    const uint64_t done = next.done[index];
    return NodeState(element, token, done);
}

void CSgmlStructureBuilder::Warn(long line, const std::string& text) {
    log_.StructureWarning(sgmlmsg::AtLine(sgmlmsg::DocumentName(), line) + text);
}

void CSgmlStructureBuilder::Add(const CSgmlTag& given) {
    CSgmlTag item = given;
    // Finish has no item to work from, so the end tags it implies take their offset from here.
    lastOffset_ = item.offset;
    const bool tag = item.kind == kSgmlStartTag || item.kind == kSgmlEndTag;
    if (tag && item.name == nullptr) {
        item.name = !open_.empty() ? open_.back().name : doctype_;
        item.element = item.name != nullptr ? decls_.FindElement(item.name) : nullptr;
        // With nothing open and no document type name, a nameless tag has no element to stand for
        // and leaves no event.
        if (item.name == nullptr) {
            return;
        }
    }
    if (item.kind == kSgmlStartTag) {
        instanceStarted_ = true;
        AddStartTag(item);
    } else if (item.kind == kSgmlEndTag) {
        instanceStarted_ = true;
        AddEndTag(item);
    } else if (item.kind == kSgmlNullEndTag) {
        AddNullEndTag(item);
    } else if (item.kind == kSgmlData) {
        AddData(item);
    }
}

void CSgmlStructureBuilder::AddStartTag(const CSgmlTag& item) {
    const char* name = item.name;
    Trial& trial = BeginTrial();
    const Place top = Top(trial);
    if (!Excluded(trial, name)) {
        // moves tells whether the element uses up a token of the model around it. One let in
        // merely by an inclusion does not, so its parent's state stays put. Exclusions are tested
        // first and so win over inclusions.
        const bool moves = Accepts(top, name);
        if (moves || Included(trial, name)) {
            OpenElement(item, moves);
            return;
        }
    }
    // For example, with an open p that holds text alone and may omit its end tag, a second p does
    // not fit; the first pass ends the open p, its parent accepts another, and Commit writes the
    // implied end before the new start. The loop is finite, because a pass either ends elements or
    // adds one of at most kMaxImplied starts.
    while (InferTag(trial)) {
        if (Excluded(trial, name)) {
            // Ending the element that declares the exclusion may lift it, so the search goes on.
            continue;
        }
        const bool moves = Accepts(Top(trial), name);
        if (moves || Included(trial, name)) {
            Commit(trial, item);
            OpenElement(item, moves);
            return;
        }
    }
    // The failed trial has moved on, but top was copied before it and still describes the real
    // innermost element.
    if (item.element == nullptr) {
        // An undeclared element (reported as such) stays where it is.
        OpenElement(item, Accepts(top, name));
        return;
    }
    AddMisplacedStartTag(item);
}

void CSgmlStructureBuilder::AddMisplacedStartTag(const CSgmlTag& item) {
    // Ending elements whose content is complete may reach one where the
    // start tag of a single element is missing before this one; failing
    // that, the element goes where it stands.
    const char* name = item.name;
    Trial& trial = BeginTrial();
    Warn(item.line, sgmlmsg::Named(sgmlmsg::StartTagStructure(), name));
    for (;;) {
        bool several = false;
        // This finds what InferTag cannot: a choice has no required token. If (title | item) may
        // come next and of the two only item can begin with p, a p arriving here gets an implied
        // item around it.
        const CSgmlElement* missing = MissingStart(trial, name, &several);
        // With several candidates the search stops at this level too: the ends tried so far are
        // committed and the element opens there without an implied parent.
        if (missing != nullptr || several) {
            Commit(trial, item);
            if (missing != nullptr) {
                // Commit has changed the stack, so a fresh trial is needed for Top to see the
                // element that is now innermost.
                OpenElement(item, Accepts(Top(BeginTrial()), missing->name), missing->name,
                            missing);
            }
            OpenElement(item, Accepts(Top(BeginTrial()), name));
            return;
        }
        const Place top = Top(trial);
        // Leaving the loop here drops the ends tried so far; the element then opens inside the one
        // that was innermost when its tag arrived.
        if (top.document || !Finished(top) || !EndOmissible(top)) {
            break;
        }
        EndInTrial(trial);
    }
    OpenElement(item, Accepts(Top(BeginTrial()), name));
}

void CSgmlStructureBuilder::AddEndTag(const CSgmlTag& item) {
    if (!OnOpenStack(item.name)) {
        // Inside an element the stray tag stays as text of it.
        if (!open_.empty()) {
            structure_.Leaf(item.offset, item.length, true);
        }
        Warn(item.line, sgmlmsg::Named(sgmlmsg::EndTagStructure(), item.name));
        return;
    }
    // The check above guarantees a match, so the stack cannot run empty here. Elements inside the
    // named one get implied ends at this tag's offset, and the tag itself closes the innermost
    // element of that name.
    while (open_.back().name != item.name) {
        CloseElement(&item, false);
    }
    CloseElement(&item, true);
}

void CSgmlStructureBuilder::AddNullEndTag(const CSgmlTag& item) {
    // With no element waiting for a null end tag, the item is kept as plain data. Otherwise the
    // count guarantees that the loop below finds one before the stack runs out.
    if (netOpen_ == 0) {
        structure_.Leaf(item.offset, item.length, false);
        return;
    }
    while (!open_.back().net) {
        CloseElement(&item, false);
    }
    CloseElement(&item, true);
}

void CSgmlStructureBuilder::AddData(const CSgmlTag& item) {
    // Text that fits leaves the model's state unchanged.
    if (item.blank || (!open_.empty() && TakesText(open_.back().content, open_.back().state))) {
        // Blanks where no text may go separate elements.
        structure_.Leaf(item.offset, item.length, false);
        return;
    }
    if (textRecovering_) {
        // No standard says how to recover from misplaced text; onsgmls
        // leaves the text that follows where it stands until an element
        // (one that is not empty) begins or ends, and so does the tree.
        structure_.Leaf(item.offset, item.length, false);
        return;
    }
    Trial& trial = BeginTrial();
    if (!instanceStarted_) {
        // Text begins the instance: the document element's start tag is
        // implied there, whatever its declaration says.
        instanceStarted_ = true;
        if (InferTag(trial)) {
            Commit(trial, item);
        }
        // trial refers to trial_, so this restart also makes it describe the stack with the
        // document element on it.
        BeginTrial();
    }
    bool fits = AcceptsText(Top(trial));
    // If the open element requires a p next and p takes text, one inferred start tag is enough.
    while (!fits && InferTag(trial)) {
        fits = AcceptsText(Top(trial));
    }
    if (fits) {
        Commit(trial, item);
    } else {
        const std::string& message =
            open_.empty() ? sgmlmsg::DataOutside() : sgmlmsg::TextNotAllowed();
        Warn(item.line, message + std::to_string(item.offset) + sgmlmsg::ByteSuffix());
        // Outside the document element this stays false, so further misplaced text there is
        // reported run by run.
        textRecovering_ = !open_.empty();
    }
    structure_.Leaf(item.offset, item.length, false);
}

void CSgmlStructureBuilder::OpenElement(const CSgmlTag& item, bool moves, const char* impliedName,
                                        const CSgmlElement* impliedElement) {
    // An implied start tag takes no bytes; it sits where the item that
    // implied it begins, so the ranges around it stay adjacent.
    const bool implied = impliedName != nullptr;
    const char* name = implied ? impliedName : item.name;
    const CSgmlElement* element = implied ? impliedElement : item.element;
    // The parent has to move, and have its run recomputed, while it is still on top of the stack:
    // UpdateRun works on the top alone.
    if (moves) {
        if (open_.empty()) {
            rootTaken_ = true;
        } else if (open_.back().content == Content::kModel) {
            Open& parent = open_.back();
            parent.state = StateAfter(parent.element, parent.state, name);
            UpdateRun();
        }
    }
    structure_.Open(name, element, item.offset, implied ? 0 : item.length, implied);
    const Content content = ContentOf(element);
    if (content == Content::kEmpty) {
        // An empty element ends with its start tag; an end tag never
        // belongs to it.
        structure_.Close(item.offset + (implied ? 0 : item.length), 0, true);
        return;
    }
    // With kMaxDepth elements already open, the element gets its two events but is not pushed, so
    // the items after it go to the innermost element that is open.
    if (static_cast<int>(open_.size()) >= kMaxDepth) {
        Warn(item.line, sgmlmsg::Named(sgmlmsg::NestingTooDeep(), name));
        structure_.Close(item.offset, 0, true);
        return;
    }
    // Set after the early returns, so an empty element or one nested too deep leaves the recovery
    // from misplaced text in force.
    textRecovering_ = false;
    Open open{name, element, item.line, nullptr, content};
    // The item's net flag belongs to its own start tag. An element implied ahead of it must not
    // take the flag, or the null end tag would be matched to the wrong element.
    open.net = !implied && item.net;
    netOpen_ += open.net ? 1 : 0;
    if (element != nullptr) {
        // Only elements with exceptions go on the lists, which every start
        // tag looks through: deep nesting stays linear.
        open.inclusions =
            !element->inclusions.Items().empty() || !element->exclusions.Items().empty();
        if (open.inclusions) {
            // Both groups are pushed even if one is empty. The lists thus keep equal length, and a
            // single count in the trial serves for both.
            inclusions_.push_back(&element->inclusions);
            exclusions_.push_back(&element->exclusions);
        }
        if (open.content == Content::kModel) {
            open.state = StartState(element);
        }
    }
    open_.push_back(open);
    UpdateRun();
}

// Take div elements nested three deep, each holding the next. The outer two have both moved past a
// div and are in the same state, so their runs are 1 and 2; the third is still in its first state
// and has run 1. A trial ends the third in one step and the other two together in the next. Runs
// further down stay right because an element's state changes only while it is on top.
void CSgmlStructureBuilder::UpdateRun() {
    Open& top = open_.back();
    top.run = 1;
    if (open_.size() >= 2) {
        const Open& below = open_[open_.size() - 2];
        if (!top.inclusions && !below.inclusions && top.name == below.name &&
            top.state == below.state) {
            top.run = below.run + 1;
        }
    }
}

void CSgmlStructureBuilder::CloseElement(const CSgmlTag* item, bool end) {
    Open& open = open_.back();
    const CSgmlElement* element = open.element;
    // A model left before it may end is reported at the line of the item that closes it, or at the
    // element's own start tag when the instance is over.
    if (open.state != nullptr && !open.state->canEnd) {
        Warn(item != nullptr ? item->line : open.line,
             sgmlmsg::Named(sgmlmsg::MissingContent(), open.name));
    }
    // An end without its own tag is reported unless the declaration lets it be omitted; undeclared
    // elements are exempt.
    if (!end && element != nullptr && element->endMin != 'o') {
        Warn(open.line, sgmlmsg::Named(sgmlmsg::UnclosedElement(), open.name));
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
    netOpen_ -= open.net ? 1 : 0;
    open_.pop_back();
    textRecovering_ = false;
}

void CSgmlStructureBuilder::Finish() {
    while (!open_.empty()) {
        CloseElement(nullptr, false);
    }
}

CSgmlStructureBuilder::Trial& CSgmlStructureBuilder::BeginTrial() {
    // A trial that inferred the document element's start tag leaves the
    // document past it even when the trial is dropped, as onsgmls does: a
    // later element that does not fit stays outside it.
    rootTaken_ = rootTaken_ || trial_.rootTaken;
    // Clearing the one trial_ object instead of making a new one lets its vectors keep their
    // memory from item to item.
    trial_.depth = open_.size();
    trial_.topMoved = false;
    trial_.topState = nullptr;
    trial_.rootTaken = rootTaken_;
    trial_.exceptions = exclusions_.size();
    trial_.starts = 0;
    trial_.added.clear();
    trial_.steps.clear();
    return trial_;
}

CSgmlStructureBuilder::Place CSgmlStructureBuilder::Top(const Trial& trial) const {
    Place place;
    const Open* open = nullptr;
    if (!trial.added.empty()) {
        open = &trial.added.back();
    } else if (trial.depth > 0) {
        open = &open_[trial.depth - 1];
    }
    if (open == nullptr) {
        place.document = true;
        place.rootTaken = trial.rootTaken;
        return place;
    }
    place.name = open->name;
    place.element = open->element;
    place.content = open->content;
    // topState replaces the state of the innermost real element still open in the trial; an added
    // element carries its moved state itself.
    place.state = trial.added.empty() && trial.topMoved ? trial.topState : open->state;
    return place;
}

bool CSgmlStructureBuilder::InferTag(Trial& trial) {
    const Place top = Top(trial);
    // Ending is tried before starting: where the model may end here, no start tag is inferred even
    // if more elements could follow.
    if (Finished(top)) {
        if (top.document || !EndOmissible(top)) {
            return false;
        }
        EndInTrial(trial);
        return true;
    }
    // A place that is not finished and is not the document has a content model, so its state is
    // set. required is null at a choice, and the inference stops there.
    const SGML_GROUP* token = top.document ? nullptr : top.state->required;
    const char* required = top.document ? doctype_ : token != nullptr ? token->text : nullptr;
    if (required == nullptr || trial.starts >= kMaxImplied) {
        return false;
    }
    ++trial.starts;
    if (top.document) {
        trial.rootTaken = true;
    } else {
        // The required element uses up its token in the trial's copy of the state; the real stack
        // keeps its own until Commit.
        const ModelState* next = Move(top.element, top.state, token);
        if (!trial.added.empty()) {
            trial.added.back().state = next;
        } else {
            trial.topMoved = true;
            trial.topState = next;
        }
    }
    const CSgmlElement* element = decls_.FindElement(required);
    const Content content = ContentOf(element);
    trial.steps.push_back({required, element, token, 0});
    if (content != Content::kEmpty) {
        // An empty element leaves a step but is not added, since nothing can go inside it. The
        // exceptions of an added element are not on the lists; InExceptions reads them from its
        // declaration.
        trial.added.push_back({required, element, 0,
                               content == Content::kModel ? StartState(element) : nullptr,
                               content});
    }
    return true;
}

void CSgmlStructureBuilder::EndInTrial(Trial& trial) {
    if (!trial.added.empty()) {
        // The step that opened the element stays, so Commit will write both its start and its end.
        trial.steps.push_back({nullptr, nullptr, nullptr, 1});
        trial.added.pop_back();
        return;
    }
    const Open& top = open_[trial.depth - 1];
    // The run holds only while the top is in its recorded state. Once the trial has moved it, it
    // differs from those below and ends alone. An element with exceptions has a run of 1, so
    // taking one entry off the count is enough.
    const size_t ends = trial.topMoved ? 1 : top.run;
    trial.steps.push_back({nullptr, nullptr, nullptr, ends});
    trial.depth -= ends;
    if (top.inclusions) {
        --trial.exceptions;
    }
    trial.topMoved = false;
}

// Must run while the trial still matches the stack. OpenElement and CloseElement do not call
// BeginTrial, so the steps stay intact while they are replayed.
void CSgmlStructureBuilder::Commit(const Trial& trial, const CSgmlTag& item) {
    bool justOpened = false;
    for (const Step& step : trial.steps) {
        if (step.name == nullptr) {
            if (justOpened) {
                // An inferred element that ends before it holds anything.
                Warn(item.line, sgmlmsg::Named(sgmlmsg::MissingContent(), open_.back().name));
            }
            for (size_t i = 0; i < step.ends; ++i) {
                CloseElement(&item, false);
            }
            justOpened = false;
            continue;
        }
        // The start is implied even where the declaration does not let it be omitted; the warning
        // is the sole difference.
        if (step.element == nullptr || step.element->startMin != 'o' ||
            step.element->contentKind == 0) {
            Warn(item.line, sgmlmsg::Named(sgmlmsg::StartTagStructure(), step.name));
        }
        if (open_.empty()) {
            rootTaken_ = true;
        } else if (step.token != nullptr) {
            Open& parent = open_.back();
            // The parent moves by the very token the trial chose, not by name. OpenElement is then
            // called with moves unset, or the parent would move twice.
            parent.state = Move(parent.element, parent.state, step.token);
            UpdateRun();
        }
        OpenElement(item, false, step.name, step.element);
        justOpened = ContentOf(step.element) != Content::kEmpty;
    }
}

// Sets *several but does not clear it, so the caller passes it in as false.
const CSgmlElement* CSgmlStructureBuilder::MissingStart(const Trial& trial, const char* name,
                                                        bool* several) {
    const Place top = Top(trial);
    if (Excluded(trial, name)) {
        return nullptr;
    }
    const CSgmlElement* found = nullptr;
    auto consider = [&](const char* candidate) {
        const CSgmlElement* x = decls_.FindElement(candidate);
        if (x == nullptr || Excluded(trial, candidate) || ContentOf(x) == Content::kAny ||
            x->contentKind != 1) {
            return;
        }
        // The candidate must take the name as its very first element or through an inclusion; one
        // that needs something else before it does not count.
        const bool begins =
            TokenOf(StartState(x)->expected, name) != nullptr || x->inclusions.Contains(name);
        if (!begins || x->exclusions.Contains(name)) {
            return;
        }
        if (found != nullptr) {
            *several = true;
        } else {
            found = x;
        }
    };
    if (top.document) {
        if (!trial.rootTaken && doctype_ != nullptr) {
            consider(doctype_);
        }
    } else if (top.state != nullptr) {
        for (const SGML_GROUP* candidate : top.state->expected.tokens) {
            consider(candidate->text);
        }
    }
    return *several ? nullptr : found;
}

CSgmlStructureBuilder::Content CSgmlStructureBuilder::ContentOf(const CSgmlElement* element) const {
    if (element == nullptr || element->IsAny() ||
        (!element->IsTextOnly() && element->modelNames.Items().empty())) {
        // Undeclared elements, and models whose names are unknown, take
        // anything.
        return Content::kAny;
    }
    // Tested before the text-only case, so an element that meets both conditions counts as empty.
    if (element->contentKind == 0 && element->declared == kSgmlEmpty) {
        return Content::kEmpty;
    }
    if (element->IsTextOnly()) {
        return Content::kText;
    }
    return Content::kModel;
}

bool CSgmlStructureBuilder::Accepts(const Place& place, const char* name) const {
    if (place.document) {
        // The document takes a single element, and none once the document element has begun, even
        // if it was inferred in a trial.
        return !place.rootTaken && (doctype_ == nullptr || name == doctype_);
    }
    switch (place.content) {
        case Content::kModel:
            return TokenOf(place.state->expected, name) != nullptr;
        case Content::kAny:
            return true;
        default:
            return false;
    }
}

bool CSgmlStructureBuilder::AcceptsText(const Place& place) {
    return !place.document && TakesText(place.content, place.state);
}

bool CSgmlStructureBuilder::TakesText(Content content, const ModelState* state) {
    switch (content) {
        case Content::kModel:
            return state->text;
        case Content::kText:
        case Content::kAny:
            return true;
        default:
            return false;
    }
}

bool CSgmlStructureBuilder::Finished(const Place& place) const {
    if (place.document) {
        return place.rootTaken;
    }
    // Only a content model can be incomplete; text, unrestricted and empty content may end at
    // once.
    return place.content != Content::kModel || place.state->canEnd;
}

bool CSgmlStructureBuilder::EndOmissible(const Place& place) {
    return place.element == nullptr || place.element->endMin == 'o';
}

bool CSgmlStructureBuilder::InExceptions(const Trial& trial, const char* name,
                                         CModelindex CSgmlElement::*group) const {
    const std::vector<const CModelindex*>& lists =
        group == &CSgmlElement::exclusions ? exclusions_ : inclusions_;
    // Exceptions reach down through the open elements, so those of all ancestors are searched, not
    // just the innermost. The lists are in opening order and a trial ends the innermost first, so
    // the first trial.exceptions entries are those still in force.
    for (size_t i = 0; i < trial.exceptions; ++i) {
        if (lists[i]->Contains(name)) {
            return true;
        }
    }
    return std::any_of(trial.added.begin(), trial.added.end(), [name, group](const Open& o) {
        return o.element != nullptr && (o.element->*group).Contains(name);
    });
}

bool CSgmlStructureBuilder::Excluded(const Trial& trial, const char* name) const {
    return InExceptions(trial, name, &CSgmlElement::exclusions);
}

bool CSgmlStructureBuilder::Included(const Trial& trial, const char* name) const {
    return InExceptions(trial, name, &CSgmlElement::inclusions);
}

bool CSgmlStructureBuilder::OnOpenStack(const char* name) const {
    return std::any_of(open_.rbegin(), open_.rend(),
                       [name](const Open& o) { return o.name == name; });
}
