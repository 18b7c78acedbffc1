// Walks a content model (the member lists built by the declaration parser)
// for the element tokens (name nodes) that may come first and those that may
// follow a child's token, as the transitions of the model's automaton.
// A member with "?" or "*", and a group whose members may all be left out
// (or one of whose alternatives may), may be left out. A member with "+" or
// "*" may begin again once it has come; each pass of a group is a new one,
// and so is each pass of an "&" group, whose members come in any order, each
// once. A place in the model is the token last taken and the members that
// have come of every "&" group around it: each member of the model's "&"
// groups has one bit, numbered in the model's order, and a member past the
// 64th is taken loosely (it may come, or be missing, any number of times).
#pragma once

#include <cstdint>
#include <vector>

#include "lib/sgml/sgmlGroup.h"

namespace sgmlmodel {

using NodeSet = std::vector<const SGML_GROUP*>;

// The tokens that may come next, each with the members of the "&" groups
// around it that have come once it has. A token that the pass going on
// and a later pass of an "&" group around it may both take is there twice;
// the first is the one taken.
struct Transitions {
    NodeSet tokens;
    std::vector<uint64_t> done;
};

// Adds the tokens that may begin the model; true when the whole model may
// be left out.
bool FirstNames(const SGML_GROUP* model, Transitions& out);

// Adds the tokens that may follow the token node of a child (model is the
// element's whole model, whose top list has no parent group); true when the
// model may end after it. done: the "&" members that have come, the node's
// own included.
bool NamesAfter(const SGML_GROUP* model, const SGML_GROUP* node, uint64_t done, Transitions& out);

// The token that must come first in the member list, or null: the first
// member that may not be left out, past members that may, when it is a
// single name or a sequence that itself begins with one (a choice of
// several, or an "&" group, names none). Its start tag is the one an omitted
// tag is inferred as.
const SGML_GROUP* RequiredFirst(const SGML_GROUP* list);

// As RequiredFirst, for what must follow the token node of a child, done
// being the "&" members that have come: past an "&" group once none of its
// members still to come is required.
const SGML_GROUP* RequiredAfter(const SGML_GROUP* model, const SGML_GROUP* node, uint64_t done);

}  // namespace sgmlmodel
