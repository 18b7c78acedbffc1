// Walks a content model (the member lists built by the declaration parser)
// for the element tokens (name nodes) that may come first and those that may
// follow a child's token.
// A member with "?" or "*", and a group whose members may all be left out
// (or one of whose alternatives may), may be left out. The members of an
// "&" group come in any order, each once: which of them have come is known
// for the innermost "&" group around a token, and outer ones are taken
// loosely, their members in any order and any number.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/sgml/sgmlGroup.h"

namespace sgmlmodel {

using NodeSet = std::vector<const SGML_GROUP*>;

// Adds the tokens that may begin the member list; true when the whole list
// may be left out.
bool FirstNames(const SGML_GROUP* list, NodeSet& out);

// Adds the tokens that may follow the token node of a child (model is the
// element's whole model, whose top list has no parent group); true when the
// model may end after it. done: the members (by index, bit 0 the first) of
// the innermost "&" group around the node that have come, its own included.
bool NamesAfter(const SGML_GROUP* model, const SGML_GROUP* node, uint32_t done, NodeSet& out);

// The innermost "&" list around the token node, and in *member the index of
// its member the node lies in; null when the node is in none.
const SGML_GROUP* AndListOf(const SGML_GROUP* model, const SGML_GROUP* node, int* member);

// The token that must come first in the member list, or null: the first
// member that may not be left out, past members that may, when it is a
// single name or a sequence that itself begins with one (a choice of
// several, or an "&" group, names none). Its start tag is the one an omitted
// tag is inferred as.
const SGML_GROUP* RequiredFirst(const SGML_GROUP* list);

// As RequiredFirst, for what must follow the token node of a child.
const SGML_GROUP* RequiredAfter(const SGML_GROUP* model, const SGML_GROUP* node);

}  // namespace sgmlmodel
