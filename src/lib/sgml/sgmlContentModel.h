// Walks a content model (the member lists built by the declaration parser)
// for the names that may come first and the names that may follow a child.
// A member with "?" or "*", and a group whose members may all be left out
// (or one of whose alternatives may), may be left out; "&" groups are taken
// loosely as groups whose members may come in any order and any number.
#pragma once

#include <vector>

#include "lib/sgml/sgmlGroup.h"

namespace sgmlmodel {

using NameSet = std::vector<const char*>;

// Adds the names that may begin the member list; true when the whole list
// may be left out.
bool FirstNames(const SGML_GROUP* list, NameSet& out);

// Adds the names that may follow the model node of a child (model is the
// element's whole model, whose top list has no parent group); true when the
// model may end after it.
bool NamesAfter(const SGML_GROUP* model, const SGML_GROUP* node, NameSet& out);

}  // namespace sgmlmodel
